#include "platform/store/persistent_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/engine/debug_log.h"
#include "platform/store/pending_add.h"
#include "platform/store/sqlite_store.h"

namespace ds {

namespace {

namespace fs = std::filesystem;

// Transparent hashing lets reads look keys up by string_view without
// building a std::string each time.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
  }
};

template <class T>
using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;
using KeySet = std::set<std::string, std::less<>>;  // ordered, so logs name keys alike each run

// How long a step waits for another process's lock: opening and closing may
// wait; retries during an outage try once, so that a lock held for minutes
// does not stall every write.
enum class Wait { kPatient, kBrief };

std::chrono::milliseconds LockWait(Wait wait) {
  return wait == Wait::kPatient ? SqliteStore::kLockWait : std::chrono::milliseconds(0);
}

// Serves every read from memory and saves every write at once. When saving
// fails the game goes on from memory; the keys that could not be saved are
// remembered and go out, one at a time, with the next write that can reach
// the file. Until the saved values have been read, the session's writes are
// kept apart from them, so that they can go on top once they are read.
class Store final : public PersistentStore {
 public:
  Store(std::optional<fs::path> path, DebugLog& log) : path_(std::move(path)), log_(log) {
    unread_ = path_.has_value();
    if (path_) Ready(Wait::kPatient);
  }
  ~Store() override;

  int GetInt(std::string_view key, int fallback) const override {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
  }
  float GetFloat(std::string_view key, float fallback) const override {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
  }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
  }
  bool HasKey(std::string_view key) const override { return table_.find(key) != table_.end(); }
  std::vector<Entry> Entries() const override {
    std::vector<Entry> entries(table_.begin(), table_.end());
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.first < b.first; });
    return entries;
  }

  void SetInt(std::string_view key, int value) override { Assign(key, value); }
  void SetFloat(std::string_view key, float value) override { Assign(key, value); }
  void SetString(std::string_view key, std::string_view value) override {
    Assign(key, std::string(value));
  }
  void DeleteAll() override;
  int AddInt(std::string_view key, int delta) override;
  std::string SaveError() const override { return failing_ ? last_error_ : std::string(); }

 private:
  template <class T>
  const T* Find(std::string_view key) const {
    const auto it = table_.find(key);
    return it == table_.end() ? nullptr : std::get_if<T>(&it->second);
  }

  bool Behind() const { return !unsaved_.empty() || erase_pending_; }
  void Assign(std::string_view key, StoreValue value);
  void Put(std::string_view key, StoreValue value);
  void CatchUp(const std::string* newest, Wait wait);
  bool Ready(Wait wait);
  bool ReadSaved(Wait wait);
  bool OpenFile(Wait wait);
  void Merge(SqliteStore::Rows rows);
  bool SaveKey(const std::string& key);
  bool Fail(const std::string& line, const std::string& error);

  const std::optional<fs::path> path_;  // none for a store that lives in memory
  DebugLog& log_;
  KeyMap<StoreValue> table_;
  std::unique_ptr<SqliteStore> disk_;  // null while the file cannot be written
  bool unread_ = false;                // the saved values are not in table_ yet
  KeyMap<PendingAdd> additions_;       // while unread_: keys only ever added to
  bool erased_unread_ = false;         // DeleteAll came before the read
  KeySet unsaved_;
  bool erase_pending_ = false;  // a DeleteAll that has not reached the file
  bool failing_ = false;        // reported; quiet until everything is saved
  std::string last_error_;
};

Store::~Store() {
  if (!path_ || !Behind()) return;
  CatchUp(nullptr, Wait::kPatient);
  if (!Behind()) return;
  std::string what = erase_pending_ ? "the erasure of all saved progress" : "";
  for (const std::string& key : unsaved_) {
    what += (what.empty() ? "\"" : ", \"") + key + "\"";
  }
  log_.Write("save store: closing without saving " + what + ": " + last_error_);
}

void Store::DeleteAll() {
  table_.clear();
  unsaved_.clear();
  additions_.clear();
  if (!path_) return;
  erased_unread_ = unread_;
  erase_pending_ = true;
  CatchUp(nullptr, Wait::kBrief);
}

int Store::AddInt(std::string_view key, int delta) {
  const std::int64_t sum = std::int64_t{GetInt(key, 0)} + delta;
  const int result = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max()));
  // Before the read, an addition to a key the session never set must add to
  // the saved value, not replace it.
  if (unread_ && !erased_unread_) {
    if (const auto it = additions_.find(key); it != additions_.end()) {
      it->second.Then(delta);
    } else if (!HasKey(key)) {
      additions_.emplace(std::string(key), PendingAdd(delta));
    }
  }
  Put(key, result);
  return result;
}

void Store::Assign(std::string_view key, StoreValue value) {
  if (unread_) {
    if (const auto it = additions_.find(key); it != additions_.end()) additions_.erase(it);
  }
  Put(key, std::move(value));
}

void Store::Put(std::string_view key, StoreValue value) {
  auto it = table_.find(key);
  if (it == table_.end()) {
    it = table_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  if (!path_) return;
  // The common case: nothing is behind, so this one row is the whole commit.
  if (disk_ && !Behind()) {
    SaveKey(it->first);
    return;
  }
  unsaved_.insert(it->first);
  CatchUp(&it->first, Wait::kBrief);
}

// Saves everything that is behind: the erasure first, then the newest write,
// then the rest one key at a time, so that whatever fits is saved.
void Store::CatchUp(const std::string* newest, Wait wait) {
  if (!Ready(wait)) return;
  std::string error;
  if (erase_pending_) {
    if (!disk_->Commit(true, {}, error)) {
      Fail("save store: could not erase saved progress: " + error, error);
      if (disk_->NeedsReopen()) disk_.reset();
      return;
    }
    erase_pending_ = false;
  }
  const bool newest_failed = newest != nullptr && unsaved_.contains(*newest) && !SaveKey(*newest);
  for (const std::string& key : std::vector<std::string>(unsaved_.begin(), unsaved_.end())) {
    if (!disk_) return;
    if (!newest_failed || key != *newest) SaveKey(key);
  }
  if (Behind()) return;
  failing_ = false;
  disk_->SetLockWait(LockWait(Wait::kPatient));
}

// True once the saved values are in table_ and the file takes writes.
bool Store::Ready(Wait wait) {
  if (unread_ && !ReadSaved(wait)) return false;
  if (!disk_ && !OpenFile(wait)) return false;
  disk_->SetLockWait(LockWait(wait));
  return true;
}

bool Store::ReadSaved(Wait wait) {
  std::string error;
  std::optional<SqliteStore::Saved> saved = SqliteStore::Read(*path_, LockWait(wait), error);
  if (!saved) {
    return Fail("save store: cannot read " + path_->string() + ": " + error +
                    "; progress is kept in memory until it can be read",
                error);
  }
  // A save that does not exist yet counts as read once this session's file
  // is made: a file that turns up before then is read first.
  if (saved->missing && !disk_ && !OpenFile(wait)) return false;
  Merge(std::move(saved->rows));
  unread_ = false;
  return true;
}

bool Store::OpenFile(Wait wait) {
  std::string error;
  disk_ = SqliteStore::Open(*path_, LockWait(wait), error);
  if (disk_) return true;
  return Fail("save store: cannot open " + path_->string() + ": " + error +
                  "; progress is kept in memory only",
              error);
}

// The session's writes go on top of the saved values: a key it set keeps the
// session's value, a key it only added to gets the additions on top of the
// saved value, and after an erasure nothing saved comes back.
void Store::Merge(SqliteStore::Rows rows) {
  if (!erased_unread_) {
    for (auto& [key, value] : rows) {
      const auto [it, added] = table_.try_emplace(std::move(key), std::move(value));
      if (added) continue;
      const auto addition = additions_.find(it->first);
      if (addition == additions_.end()) continue;
      const int* saved = std::get_if<int>(&value);
      it->second = addition->second.Apply(saved ? *saved : 0);
    }
  }
  additions_.clear();
  erased_unread_ = false;
}

bool Store::SaveKey(const std::string& key) {
  const auto it = table_.find(key);
  const SqliteStore::Change change{it->first, &it->second};
  std::string error;
  if (disk_->Commit(false, {&change, 1}, error)) {
    if (!unsaved_.empty()) unsaved_.erase(key);
    return true;
  }
  unsaved_.insert(key);
  Fail("save store: could not save \"" + key + "\": " + error, error);
  // The rest of this catch-up does not wait for a lock again: closing with
  // many keys behind a held lock would otherwise take a second a key.
  disk_->SetLockWait(LockWait(Wait::kBrief));
  if (disk_->NeedsReopen()) disk_.reset();
  return false;
}

// One line per outage: an outage ends only when everything is saved.
bool Store::Fail(const std::string& line, const std::string& error) {
  last_error_ = error;
  if (!failing_) {
    failing_ = true;
    log_.Write(line);
  }
  return false;
}

fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr && user->pw_dir != nullptr ? fs::path(user->pw_dir) : fs::path();
}

}  // namespace

std::unique_ptr<PersistentStore> PersistentStore::OpenFile(const fs::path& path, DebugLog& log) {
  return std::make_unique<Store>(path, log);
}

std::unique_ptr<PersistentStore> PersistentStore::InMemory(DebugLog& log) {
  return std::make_unique<Store>(std::nullopt, log);
}

// A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
fs::path PersistentStore::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const fs::path data = xdg != nullptr && fs::path(xdg).is_absolute()
                            ? fs::path(xdg)
                            : HomeFolder() / ".local" / "share";
  return data / "dust-strike" / "save.db";
}

std::optional<std::string> PersistentStore::WriteProblem(const fs::path& file) {
  sqlite3* db = nullptr;
  std::optional<std::string> problem;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    problem = db ? sqlite3_errmsg(db) : "cannot open it";
  } else if (sqlite3_db_readonly(db, "main") == 1) {
    problem = "it is read-only";
  } else {
    sqlite3_busy_timeout(db, 1000);
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master; BEGIN IMMEDIATE; ROLLBACK;", nullptr,
                     nullptr, nullptr) != SQLITE_OK) {
      problem = sqlite3_errmsg(db);
    }
  }
  sqlite3_close_v2(db);
  return problem;
}

}  // namespace ds
