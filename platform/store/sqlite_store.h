#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace ds {

// One saved value; the index doubles as the kind column in the file.
using StoreValue = std::variant<int, float, std::string>;

// The save file: a SQLite database in WAL mode, written only through prepared
// statements. Every commit is on disk (in the WAL) before it returns; the WAL
// is folded back into the database by a background thread with its own
// connection, so no write on the frame path ever pays for a checkpoint.
class SqliteStore {
 public:
  // A key and the value to save under it.
  struct Change {
    std::string_view key;
    const StoreValue* value;
  };
  using RowVisitor = std::function<void(std::string key, StoreValue value)>;

  // WAL size (in frames) that wakes the checkpointer: SQLite's own default.
  static constexpr int kCheckpointFrames = 1000;

  // Creates the folders (0700) and the file (0600) if missing, then opens it.
  // Returns null and sets `error` if any step fails.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path, std::string& error);

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  // Stops the checkpointer and checkpoints what is left.
  ~SqliteStore();

  // Calls `visit` for every saved key.
  bool ReadAll(const RowVisitor& visit, std::string& error);
  // Saves every change in one transaction, erasing all saved keys first when
  // `erase_all` is set. Nothing is saved if it fails.
  bool Commit(bool erase_all, std::span<const Change> changes, std::string& error);
  // While `full`, the file cannot grow, so writes fail as on a full disk.
  void SimulateFullDisk(bool full);

 private:
  SqliteStore() = default;

  bool Connect(const std::filesystem::path& path, std::string& error);
  bool Configure(std::string& error);
  bool Prepare(std::string& error);
  bool Save(const Change& change, std::string& error);
  bool Run(sqlite3_stmt* statement, std::string& error);
  void RollBack();

  static int OnWalCommit(void* self, sqlite3* db, const char* name, int frames);
  void RequestCheckpoint(int frames);
  void CheckpointLoop();
  void CheckpointPass();
  void StopCheckpointer();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_all_ = nullptr;
  sqlite3_stmt* select_all_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;

  // Used only by the checkpointer thread.
  sqlite3* checkpoint_db_ = nullptr;
  std::thread checkpointer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool checkpoint_wanted_ = false;  // guarded by mutex_
  bool stopping_ = false;           // guarded by mutex_
};

}  // namespace ds
