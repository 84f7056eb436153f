#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

namespace ds {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// WITHOUT ROWID keeps a write to one b-tree page, so most commits add a
// single frame to the WAL.
constexpr const char* kSchema =
    "CREATE TABLE kv("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kHasTable =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'kv'";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM kv";

// Rewriting the schema version dirties the header page, which makes a
// one-frame commit for the checkpointer (see StartWalOver).
constexpr const char* kStampVersion = "PRAGMA user_version=1";

// Once the WAL has started over, the next commit cuts its file back to this
// size, so a burst of writes leaves no lasting large file behind.
constexpr sqlite3_int64 kWalFileLimit = SqliteStore::kCheckpointBytes;

// The other connection holds the write lock for one small commit at a time,
// so a blocked write polls often.
constexpr auto kBusyPoll = std::chrono::microseconds(50);

// How long writes must pause before the checkpointer copies what is left.
constexpr auto kQuietWait = std::chrono::milliseconds(50);

constexpr int kIntKind = 0;
constexpr int kFloatKind = 1;
constexpr int kStringKind = 2;
static_assert(std::is_same_v<std::variant_alternative_t<kIntKind, StoreValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloatKind, StoreValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kStringKind, StoreValue>, std::string>);

std::string SystemError(std::string_view what, const fs::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Creates each missing folder with user-only access; existing ones are left
// as the user set them.
bool CreateFolders(const fs::path& folder, std::string& error) {
  std::error_code ignored;
  if (folder.empty() || fs::is_directory(folder, ignored)) return true;
  if (!CreateFolders(folder.parent_path(), error)) return false;
  if (::mkdir(folder.c_str(), 0700) == 0) return true;
  if (errno != EEXIST) {
    error = SystemError("cannot create folder", folder);
    return false;
  }
  if (fs::is_directory(folder, ignored)) return true;  // made by someone else meanwhile
  error = folder.string() + " is not a folder";
  return false;
}

// SQLite gives its -wal and -shm files the mode of the database file, so
// creating it 0600 first keeps all three private. An existing file is left
// alone: it may be read-only, and it is read before anything is written.
bool CreateUserOnlyFile(const fs::path& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno == EEXIST) return true;
  error = SystemError("cannot create", path);
  return false;
}

int WaitForLock(void* context, int polls) {
  auto& wait = *static_cast<SqliteStore::LockWait*>(context);
  const auto now = Clock::now();
  if (polls == 0) wait.since = now;
  if (now - wait.since >= wait.limit) return 0;
  std::this_thread::sleep_for(kBusyPoll);
  return 1;
}

bool OpenConnection(const std::string& name, int flags, SqliteStore::LockWait* wait, sqlite3*& db,
                    std::string& error) {
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc == SQLITE_OK) {
    if (wait != nullptr) sqlite3_busy_handler(db, &WaitForLock, wait);
    return true;
  }
  error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_close_v2(db);
  db = nullptr;
  return false;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

// Runs one fixed statement to the end; `first` receives the first column of
// the first row when given.
bool Execute(sqlite3* db, const char* sql, std::string& error, std::string* first = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      if (first == nullptr) continue;
      *first = ColumnText(statement, 0);
      first = nullptr;
    }
  }
  const bool ok = rc == SQLITE_DONE;
  if (!ok) error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return ok;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would bind as NULL.
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* statement, int index, const StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, index, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(statement, index, *f);
  } else {
    BindText(statement, index, std::get<std::string>(value));
  }
}

// SQLite stores NaN as NULL, so a NULL float is read back as NaN.
float ColumnFloat(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  return static_cast<float>(sqlite3_column_double(statement, column));
}

// Rows of an unknown kind (written by a later version) are skipped.
std::optional<StoreValue> ColumnValue(sqlite3_stmt* statement, int kind_column) {
  const int value_column = kind_column + 1;
  switch (sqlite3_column_int(statement, kind_column)) {
    case kIntKind:
      return StoreValue(std::in_place_index<kIntKind>, sqlite3_column_int(statement, value_column));
    case kFloatKind:
      return StoreValue(std::in_place_index<kFloatKind>, ColumnFloat(statement, value_column));
    case kStringKind:
      return StoreValue(std::in_place_index<kStringKind>, ColumnText(statement, value_column));
    default:
      return std::nullopt;
  }
}

bool HasTable(sqlite3* db, std::string& error, bool& has) {
  std::string count;
  if (!Execute(db, kHasTable, error, &count)) return false;
  has = count != "0";
  return true;
}

// Reads every row through a read-only connection. `rc` receives SQLite's
// error code when it fails.
std::optional<SqliteStore::Rows> ReadRows(const std::string& name, int flags,
                                          SqliteStore::LockWait* wait, std::string& error,
                                          int& rc) {
  sqlite3* db = nullptr;
  rc = SQLITE_CANTOPEN;
  if (!OpenConnection(name, flags, wait, db, error)) return std::nullopt;
  std::optional<SqliteStore::Rows> rows;
  bool has = false;
  sqlite3_stmt* select = nullptr;
  if (HasTable(db, error, has) && !has) {
    rows.emplace();
  } else if (has && sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr) == SQLITE_OK) {
    SqliteStore::Rows found;
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
      if (auto value = ColumnValue(select, 1)) found.emplace_back(ColumnText(select, 0), *value);
    }
    if (step == SQLITE_DONE) rows = std::move(found);
  }
  if (!rows) {
    rc = sqlite3_errcode(db);
    if (has) error = sqlite3_errmsg(db);
  }
  sqlite3_finalize(select);
  sqlite3_close_v2(db);
  return rows;
}

// True when no journal beside the file holds anything the file lacks.
bool NothingBeside(const fs::path& path) {
  std::error_code ec;
  const fs::path wal = path.string() + "-wal";
  const bool no_wal = !fs::exists(wal, ec) || fs::file_size(wal, ec) == 0;
  return !ec && no_wal && !fs::exists(path.string() + "-journal", ec) && !ec;
}

// A file name as a URI path: the characters a URI gives meaning to are
// escaped.
std::string UriPath(const fs::path& path) {
  std::string uri;
  for (const char c : fs::absolute(path).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri;
}

bool IsLockError(int rc) {
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// Reads the file alone, with no locks, -shm or WAL: only for a save with
// nothing beside it.
std::optional<SqliteStore::Saved> ReadAsItStands(const fs::path& path, std::string& error) {
  int rc = SQLITE_OK;
  auto rows = ReadRows("file:" + UriPath(path) + "?immutable=1",
                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr, error, rc);
  if (!rows) return std::nullopt;
  return SqliteStore::Saved{.missing = false, .rows = std::move(*rows)};
}

}  // namespace

std::optional<SqliteStore::Saved> SqliteStore::Read(const fs::path& path,
                                                    std::chrono::milliseconds lock_wait,
                                                    std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return Saved{.missing = true, .rows = {}};
  if (ec) {
    error = "cannot reach " + path.string() + ": " + ec.message();
    return std::nullopt;
  }
  // A WAL reader makes a -shm file beside the save with the save's own mode:
  // for a save that cannot be written, one that would keep blocking writes
  // after the save is made writable again. A save with no journal beside it
  // holds everything by itself, and is read as it stands.
  const bool nothing_beside = NothingBeside(path);
  if (nothing_beside && ::access(path.c_str(), W_OK) != 0) return ReadAsItStands(path, error);
  LockWait wait{.limit = lock_wait, .since = {}};
  int rc = SQLITE_OK;
  if (auto rows = ReadRows(path.string(), SQLITE_OPEN_READONLY, &wait, error, rc)) {
    return Saved{.missing = false, .rows = std::move(*rows)};
  }
  // Nor can a full disk give the -shm file. Never after a lock: a writer may
  // be halfway through.
  if (IsLockError(rc) || !nothing_beside) return std::nullopt;
  std::string ignored;
  return ReadAsItStands(path, ignored);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path,
                                               std::chrono::milliseconds lock_wait,
                                               std::string& error) {
  std::unique_ptr<SqliteStore> store(new SqliteStore);
  store->lock_wait_.limit = lock_wait;
  if (!CreateFolders(path.parent_path(), error) || !CreateUserOnlyFile(path, error) ||
      !store->Connect(path, error)) {
    return nullptr;
  }
  return store;
}

SqliteStore::~SqliteStore() {
  StopCheckpointer();
  sqlite3_close_v2(checkpoint_db_);
  // A connection that never finished opening leaves the file as it found it.
  if (checkpointer_started_) {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
  for (sqlite3_stmt* statement : {upsert_, erase_all_, begin_, commit_, rollback_}) {
    sqlite3_finalize(statement);
  }
  sqlite3_close_v2(db_);
}

bool SqliteStore::Connect(const fs::path& path, std::string& error) {
  if (!OpenConnection(path.string(), SQLITE_OPEN_READWRITE, &lock_wait_, db_, error)) return false;
  // SQLite falls back to reading a file it may not write.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file is read-only";
    return false;
  }
  if (!Configure(error) || !Prepare(error)) return false;
  // A connection only finds the WAL on its first read; until then its
  // checkpoints quietly do nothing.
  if (!OpenConnection(path.string(), SQLITE_OPEN_READWRITE, &checkpoint_lock_wait_, checkpoint_db_,
                      error) ||
      !Execute(checkpoint_db_, "PRAGMA synchronous=NORMAL", error) ||
      !Execute(checkpoint_db_, "PRAGMA wal_autocheckpoint=0", error) ||
      !Execute(checkpoint_db_,
               ("PRAGMA journal_size_limit=" + std::to_string(kWalFileLimit)).c_str(), error) ||
      !Execute(checkpoint_db_, "PRAGMA schema_version", error)) {
    return false;
  }
  sqlite3_wal_hook(db_, &SqliteStore::OnWalCommit, this);
  checkpointer_ = std::thread(&SqliteStore::CheckpointLoop, this);
  checkpointer_started_ = true;
  return true;
}

// WAL with synchronous=NORMAL: a killed process loses nothing that committed,
// and power loss can lose the last commits but never corrupt the file. On a
// save that already exists none of this writes to it.
bool SqliteStore::Configure(std::string& error) {
  bool has = false;
  if (!HasTable(db_, error, has)) return false;
  // The page size can change only before the first write.
  if (!has &&
      !Execute(db_, ("PRAGMA page_size=" + std::to_string(kNewFilePageSize)).c_str(), error)) {
    return false;
  }
  std::string mode;
  if (!Execute(db_, "PRAGMA journal_mode=WAL", error, &mode)) return false;
  if (mode != "wal") {
    error = "cannot use WAL journal mode (got '" + mode + "')";
    return false;
  }
  std::string page_size;
  if (!Execute(db_, "PRAGMA synchronous=NORMAL", error) ||
      !Execute(db_, "PRAGMA wal_autocheckpoint=0", error) ||
      !Execute(db_, ("PRAGMA journal_size_limit=" + std::to_string(kWalFileLimit)).c_str(),
               error) ||
      !Execute(db_, "PRAGMA page_size", error, &page_size)) {
    return false;
  }
  int page_bytes = 4096;
  std::from_chars(page_size.data(), page_size.data() + page_size.size(), page_bytes);
  const std::int64_t frame_bytes = page_bytes + kFrameHeaderBytes;
  checkpoint_frames_ = static_cast<int>(kCheckpointBytes / frame_bytes);
  limit_frames_ = static_cast<int>(kWalLimitBytes / frame_bytes);
  wal_wait_frames_ = limit_frames_;
  request_frames_ = checkpoint_frames_;
  if (has) return true;
  if (!Execute(db_, "BEGIN IMMEDIATE", error)) return false;
  if (Execute(db_, kSchema, error) && Execute(db_, kStampVersion, error) &&
      Execute(db_, "COMMIT", error)) {
    return true;
  }
  std::string ignored;
  if (!sqlite3_get_autocommit(db_)) Execute(db_, "ROLLBACK", ignored);
  return false;
}

bool SqliteStore::Prepare(std::string& error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&upsert_, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)"},
      {&erase_all_, "DELETE FROM kv"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [statement, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
        SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

bool SqliteStore::Commit(bool erase_all, std::span<const Change> changes, std::string& error) {
  const int frames = wal_frames_.load(std::memory_order_relaxed);
  if (frames < limit_frames_) {
    wal_wait_frames_ = limit_frames_;
  } else if (frames >= wal_wait_frames_) {
    WaitForWalRestart();
  }
  std::lock_guard gate(write_gate_);
  // A lone statement is its own transaction.
  if (!erase_all && changes.size() == 1) return Save(changes.front(), error);
  if (!Run(begin_, error)) return false;
  bool ok = !erase_all || Run(erase_all_, error);
  for (auto change = changes.begin(); ok && change != changes.end(); ++change) {
    ok = Save(*change, error);
  }
  if (ok) ok = Run(commit_, error);
  if (!ok) RollBack();
  return ok;
}

bool SqliteStore::Save(const Change& change, std::string& error) {
  BindText(upsert_, 1, change.key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(change.value->index()));
  BindValue(upsert_, 3, *change.value);
  return Run(upsert_, error);
}

bool SqliteStore::Run(sqlite3_stmt* statement, std::string& error) {
  const int rc = sqlite3_step(statement);
  const bool ok = rc == SQLITE_DONE;
  if (!ok) {
    error = sqlite3_errmsg(db_);
    needs_reopen_ = sqlite3_errcode(db_) == SQLITE_READONLY;
  }
  sqlite3_reset(statement);
  return ok;
}

// Some errors (a full disk among them) already roll the transaction back.
void SqliteStore::RollBack() {
  std::string ignored;
  if (!sqlite3_get_autocommit(db_)) Run(rollback_, ignored);
}

int SqliteStore::OnWalCommit(void* self, sqlite3* /*db*/, const char* /*name*/, int frames) {
  auto* store = static_cast<SqliteStore*>(self);
  store->wal_frames_.store(frames, std::memory_order_relaxed);
  store->RequestCheckpoint(frames);
  return SQLITE_OK;
}

// Only writes that never pause get here: they fill the WAL faster than the
// checkpointer can copy it to the disk. If it cannot start the WAL over
// (another process keeps reading an old snapshot), writes go on, and wait
// again only after another limit's worth of frames.
void SqliteStore::WaitForWalRestart() {
  std::unique_lock lock(mutex_);
  const bool restarted = restarted_.wait_for(
      lock, kLockWait, [this] { return stopping_ || restarts_ != restarts_at_commit_; });
  wal_wait_frames_ = restarted ? limit_frames_ : wal_frames_.load() + limit_frames_;
}

// No restart can come between a commit and this call: the commit still holds
// the gate.
void SqliteStore::RequestCheckpoint(int frames) {
  if (frames < request_frames_.load(std::memory_order_relaxed)) return;
  {
    std::lock_guard lock(mutex_);
    restarts_at_commit_ = restarts_;
    if (checkpoint_wanted_) return;
    checkpoint_wanted_ = true;
  }
  wake_.notify_one();
}

// Each pass shares SQLite's locks with the writer for a moment, so passes
// are few: one when the WAL passes its checkpoint size, then one for each
// further step of growth while writes go on, and one for the frames left
// behind once writes pause.
void SqliteStore::CheckpointLoop() {
  std::unique_lock lock(mutex_);
  bool behind = false;
  for (;;) {
    const auto asked = [this] { return stopping_ || checkpoint_wanted_; };
    if (!behind) {
      wake_.wait(lock, asked);
    } else {
      const int frames = wal_frames_.load(std::memory_order_relaxed);
      if (!wake_.wait_for(lock, kQuietWait, asked) &&
          wal_frames_.load(std::memory_order_relaxed) != frames) {
        continue;  // not quiet yet
      }
    }
    if (stopping_) return;
    checkpoint_wanted_ = false;
    lock.unlock();
    behind = !CheckpointPass();
    const int frames = wal_frames_.load(std::memory_order_relaxed);
    request_frames_.store(
        behind ? std::min(frames + checkpoint_frames_ / 2, limit_frames_) : checkpoint_frames_,
        std::memory_order_relaxed);
    lock.lock();
  }
}

// PASSIVE copies the bulk of the WAL, disk syncs included, without holding
// any write back. When it has copied everything, or when writes never pause
// and the WAL has reached its limit, the WAL is started over. Returns false
// when frames are left behind; a pass that fails (a full disk) waits for the
// next commit to ask again.
bool SqliteStore::CheckpointPass() {
  int frames = 0;
  int copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(checkpoint_db_, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                           &frames, &copied);
  if (rc != SQLITE_OK) return true;
  if (frames == 0) return true;
  const bool full = wal_frames_.load(std::memory_order_relaxed) >= limit_frames_;
  if (copied < frames && !full) return false;
  return StartWalOver(full ? 0 : frames);
}

// Once every frame is copied, the next commit starts the WAL over, and the
// first commit into a fresh WAL syncs its header: a disk flush. Making that
// commit here keeps the flush off the frame path; writes wait at the gate
// meanwhile. When `copied` frames are all copied and no write came since,
// that flush is all the gate holds; otherwise (the WAL at its limit, copied
// 0) the frames that came in since the pass are copied first, with the two
// flushes a copy takes. The commit goes through the writing connection (the
// gate keeps the two threads apart): a commit from another connection would
// make it drop its page cache and read its pages back on the next write.
bool SqliteStore::StartWalOver(int copied) {
  std::lock_guard gate(write_gate_);
  if (copied > 0 && wal_frames_.load(std::memory_order_relaxed) != copied) return false;
  int frames = 0;
  int now_copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(checkpoint_db_, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                           &frames, &now_copied);
  // Another process reading an old snapshot keeps the WAL alive for now.
  if (rc != SQLITE_OK || now_copied != frames) return false;
  std::string ignored;
  if (!Execute(db_, kStampVersion, ignored)) return false;
  {
    std::lock_guard lock(mutex_);
    ++restarts_;
  }
  restarted_.notify_all();
  return true;
}

void SqliteStore::StopCheckpointer() {
  if (!checkpointer_started_) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  checkpointer_.join();
}

}  // namespace ds
