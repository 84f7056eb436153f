#include "platform/store/persistent_store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/debug_log.h"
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

using ValueTable = std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

// Serves every read from memory and saves every write at once. When saving
// fails the game goes on from memory; the keys that could not be saved are
// remembered and go out with the next write that succeeds.
class Store final : public PersistentStore {
 public:
  Store(std::optional<fs::path> path, DebugLog& log) : path_(std::move(path)), log_(log) {
    if (path_) EnsureOpen();
  }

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

  void SetInt(std::string_view key, int value) override { Put(key, value); }
  void SetFloat(std::string_view key, float value) override { Put(key, value); }
  void SetString(std::string_view key, std::string_view value) override {
    Put(key, std::string(value));
  }
  void DeleteAll() override;
  int AddInt(std::string_view key, int delta) override;

 private:
  template <class T>
  const T* Find(std::string_view key) const {
    const auto it = table_.find(key);
    return it == table_.end() ? nullptr : std::get_if<T>(&it->second);
  }

  void Put(std::string_view key, StoreValue value);
  void Save(const std::string& key, const StoreValue& value);
  void Flush(const std::string* key);
  bool EnsureOpen();
  bool LoadSaved(std::string& error);
  void Report(const std::string& line);
  void SimulateFullDisk(bool full) override {
    if (disk_) disk_->SimulateFullDisk(full);
  }

  const std::optional<fs::path> path_;  // none for a store that lives in memory
  DebugLog& log_;
  ValueTable table_;
  std::unique_ptr<SqliteStore> disk_;  // null while the file cannot be opened
  KeySet unsaved_;
  bool erase_unsaved_ = false;  // a DeleteAll that has not reached the file
  bool failing_ = false;        // reported; quiet until a write succeeds
};

void Store::DeleteAll() {
  table_.clear();
  unsaved_.clear();
  if (!path_) return;
  erase_unsaved_ = true;
  Flush(nullptr);
}

int Store::AddInt(std::string_view key, int delta) {
  const std::int64_t sum = std::int64_t{GetInt(key, 0)} + delta;
  const int result = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max()));
  SetInt(key, result);
  return result;
}

void Store::Put(std::string_view key, StoreValue value) {
  auto it = table_.find(key);
  if (it == table_.end()) {
    it = table_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  Save(it->first, it->second);
}

void Store::Save(const std::string& key, const StoreValue& value) {
  if (!path_) return;
  // The common case: nothing is behind, so this one row is the whole commit.
  if (disk_ && unsaved_.empty() && !erase_unsaved_) {
    const SqliteStore::Change change{key, &value};
    std::string error;
    if (disk_->Commit(false, {&change, 1}, error)) return;
    unsaved_.insert(key);
    return Report("save store: could not save \"" + key + "\": " + error);
  }
  unsaved_.insert(key);
  Flush(&key);
}

// Writes everything that is behind in one transaction. `key` names the write
// that triggered it (null for DeleteAll), for the log.
void Store::Flush(const std::string* key) {
  if (!EnsureOpen()) return;
  std::vector<SqliteStore::Change> changes;
  changes.reserve(unsaved_.size());
  for (const std::string& unsaved : unsaved_) {
    const auto it = table_.find(unsaved);
    if (it != table_.end()) changes.push_back({it->first, &it->second});
  }
  std::string error;
  if (!disk_->Commit(erase_unsaved_, changes, error)) {
    return Report(key ? "save store: could not save \"" + *key + "\": " + error
                      : "save store: could not erase saved progress: " + error);
  }
  unsaved_.clear();
  erase_unsaved_ = false;
  failing_ = false;
}

bool Store::EnsureOpen() {
  if (disk_) return true;
  std::string error;
  disk_ = SqliteStore::Open(*path_, error);
  if (disk_ && LoadSaved(error)) return true;
  disk_.reset();
  Report("save store: cannot open " + path_->string() + ": " + error +
         "; progress is kept in memory only");
  return false;
}

// Keys written while the file was out of reach are newer than the saved ones.
bool Store::LoadSaved(std::string& error) {
  if (erase_unsaved_) return true;
  return disk_->ReadAll(
      [this](std::string key, StoreValue value) {
        table_.try_emplace(std::move(key), std::move(value));
      },
      error);
}

void Store::Report(const std::string& line) {
  if (failing_) return;
  failing_ = true;
  log_.Write(line);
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

}  // namespace ds
