#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace ds {

namespace {

namespace fs = std::filesystem;

// WITHOUT ROWID keeps a write to one b-tree page, so most commits add a
// single frame to the WAL.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// Rewriting the schema version dirties the header page, which makes a
// one-frame commit for the checkpointer (see CheckpointPass).
constexpr const char* kStampVersion = "PRAGMA user_version=1";

// The other connection holds the write lock for one small commit at a time,
// so a blocked write polls often; after about a second it gives up.
constexpr auto kBusyPoll = std::chrono::microseconds(50);
constexpr int kBusyPolls = 20'000;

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
// creating it 0600 first keeps all three private.
bool CreateUserOnlyFile(const fs::path& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = SystemError("cannot create", path);
    return false;
  }
  ::close(fd);
  return true;
}

int WaitForLock(void* /*unused*/, int polls) {
  if (polls >= kBusyPolls) return 0;
  std::this_thread::sleep_for(kBusyPoll);
  return 1;
}

bool OpenConnection(const fs::path& path, sqlite3*& db, std::string& error) {
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_handler(db, &WaitForLock, nullptr);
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

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path, std::string& error) {
  std::unique_ptr<SqliteStore> store(new SqliteStore);
  if (!CreateFolders(path.parent_path(), error) || !CreateUserOnlyFile(path, error) ||
      !store->Connect(path, error)) {
    return nullptr;
  }
  return store;
}

SqliteStore::~SqliteStore() {
  StopCheckpointer();
  sqlite3_close_v2(checkpoint_db_);
  if (db_ != nullptr) {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
  for (sqlite3_stmt* statement : {upsert_, erase_all_, select_all_, begin_, commit_, rollback_}) {
    sqlite3_finalize(statement);
  }
  sqlite3_close_v2(db_);
}

bool SqliteStore::Connect(const fs::path& path, std::string& error) {
  if (!OpenConnection(path, db_, error)) return false;
  if (!Configure(error) || !Prepare(error)) return false;
  // A connection only finds the WAL on its first read; until then its
  // checkpoints quietly do nothing.
  if (!OpenConnection(path, checkpoint_db_, error) ||
      !Execute(checkpoint_db_, "PRAGMA synchronous=NORMAL", error) ||
      !Execute(checkpoint_db_, "PRAGMA wal_autocheckpoint=0", error) ||
      !Execute(checkpoint_db_, "PRAGMA schema_version", error)) {
    return false;
  }
  sqlite3_wal_hook(db_, &SqliteStore::OnWalCommit, this);
  checkpointer_ = std::thread(&SqliteStore::CheckpointLoop, this);
  return true;
}

// WAL with synchronous=NORMAL: a killed process loses nothing that committed,
// and power loss can lose the last commits but never corrupt the file.
bool SqliteStore::Configure(std::string& error) {
  std::string mode;
  if (!Execute(db_, "PRAGMA journal_mode=WAL", error, &mode)) return false;
  if (mode != "wal") {
    error = "cannot use WAL journal mode (got '" + mode + "')";
    return false;
  }
  return Execute(db_, "PRAGMA synchronous=NORMAL", error) &&
         Execute(db_, "PRAGMA wal_autocheckpoint=0", error) && Execute(db_, kSchema, error) &&
         Execute(db_, kStampVersion, error);
}

bool SqliteStore::Prepare(std::string& error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&upsert_, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)"},
      {&erase_all_, "DELETE FROM kv"},
      {&select_all_, "SELECT key, kind, value FROM kv"},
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

bool SqliteStore::ReadAll(const RowVisitor& visit, std::string& error) {
  int rc;
  while ((rc = sqlite3_step(select_all_)) == SQLITE_ROW) {
    if (auto value = ColumnValue(select_all_, 1)) visit(ColumnText(select_all_, 0), *value);
  }
  const bool ok = rc == SQLITE_DONE;
  if (!ok) error = sqlite3_errmsg(db_);
  sqlite3_reset(select_all_);
  return ok;
}

bool SqliteStore::Commit(bool erase_all, std::span<const Change> changes, std::string& error) {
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

void SqliteStore::SimulateFullDisk(bool full) {
  // The cap never goes below the current size, so 1 means "no room to grow".
  std::string ignored;
  Execute(db_, full ? "PRAGMA max_page_count=1" : "PRAGMA max_page_count=2147483646", ignored);
}

bool SqliteStore::Save(const Change& change, std::string& error) {
  BindText(upsert_, 1, change.key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(change.value->index()));
  BindValue(upsert_, 3, *change.value);
  return Run(upsert_, error);
}

bool SqliteStore::Run(sqlite3_stmt* statement, std::string& error) {
  const bool ok = sqlite3_step(statement) == SQLITE_DONE;
  if (!ok) error = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  return ok;
}

// Some errors (a full disk among them) already roll the transaction back.
void SqliteStore::RollBack() {
  std::string ignored;
  if (!sqlite3_get_autocommit(db_)) Run(rollback_, ignored);
}

int SqliteStore::OnWalCommit(void* self, sqlite3* /*db*/, const char* /*name*/, int frames) {
  static_cast<SqliteStore*>(self)->RequestCheckpoint(frames);
  return SQLITE_OK;
}

void SqliteStore::RequestCheckpoint(int frames) {
  if (frames < kCheckpointFrames) return;
  {
    std::lock_guard lock(mutex_);
    if (checkpoint_wanted_) return;
    checkpoint_wanted_ = true;
  }
  wake_.notify_one();
}

// A request made while a pass runs earns another pass, so the frames at the
// tail of a burst of writes get copied too.
void SqliteStore::CheckpointLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || checkpoint_wanted_; });
    if (stopping_) return;
    checkpoint_wanted_ = false;
    lock.unlock();
    CheckpointPass();
    lock.lock();
  }
}

// PASSIVE never blocks the writer. Once every frame is copied, the next
// commit starts the WAL over, and the first commit into a fresh WAL syncs its
// header: a disk flush. Making that commit here keeps the flush off the
// frame path.
void SqliteStore::CheckpointPass() {
  int frames = 0;
  int copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(checkpoint_db_, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                           &frames, &copied);
  std::string ignored;
  if (rc == SQLITE_OK && frames > 0 && copied == frames) {
    Execute(checkpoint_db_, kStampVersion, ignored);
  }
}

void SqliteStore::StopCheckpointer() {
  if (!checkpointer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  checkpointer_.join();
}

}  // namespace ds
