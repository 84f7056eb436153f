#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ds {

class DebugLog;

// The persistent key/value store: every lasting piece of progress lives here.
// A key holds one int, float or string at a time; reads come from memory and
// every write is committed to disk before it returns.
class PersistentStore {
 public:
  // Closing a file store retries whatever could not be saved, and logs one
  // line naming the keys it still could not.
  virtual ~PersistentStore() = default;

  // A store backed by the SQLite file at `path` (created with user-only
  // permissions, folders included). The saved values are read before
  // anything is written, read-only if need be. If the file cannot be read or
  // written the store still serves the game from memory and logs the failure
  // once; later writes retry, and nothing saved is written over before it
  // has been read: once it is, the session's writes go on top of it (an
  // AddInt adds to the saved value).
  static std::unique_ptr<PersistentStore> OpenFile(const std::filesystem::path& path,
                                                   DebugLog& log);
  // A fresh store that lives only in memory (tests, scenarios).
  static std::unique_ptr<PersistentStore> InMemory(DebugLog& log);
  // $XDG_DATA_HOME/dust-strike/save.db, or ~/.local/share/dust-strike/save.db.
  static std::filesystem::path DefaultPath();
  // Why the existing save file at `path` could not take a write (read-only,
  // locked by another program past a second, not a save at all), or nothing.
  // It opens the file, takes the write lock and gives it back: nothing changes.
  static std::optional<std::string> WriteProblem(const std::filesystem::path& path);

  // Reading a missing key, or a key that holds another type, gives `fallback`.
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // Every key with its value, sorted by key (a replay prints the whole store).
  using Entry = std::pair<std::string, std::variant<int, float, std::string>>;
  virtual std::vector<Entry> Entries() const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteAll() = 0;

  // Adds to an int key without overflowing: the result is clamped to the int
  // range. Returns the stored value.
  virtual int AddInt(std::string_view key, int delta) = 0;

  // Empty while every write so far is on disk (always, for a store in
  // memory); otherwise why the last one that failed could not be saved.
  virtual std::string SaveError() const = 0;
};

}  // namespace ds
