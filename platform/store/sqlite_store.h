#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ds {

// One saved value; the index doubles as the kind column in the file.
using StoreValue = std::variant<int, float, std::string>;

// The save file: a SQLite database in WAL mode, written only through prepared
// statements. Every commit is on disk (in the WAL) before it returns. A
// background thread with its own connection copies the WAL back into the
// database, disk syncs included, and starts the WAL over once it is copied,
// so no write on the frame path pays for a checkpoint and the WAL stays under
// kWalLimitBytes whatever the writes: only writes that never pause, faster
// than the disk can take them, ever wait for the checkpointer.
class SqliteStore {
 public:
  // A key and the value to save under it.
  struct Change {
    std::string_view key;
    const StoreValue* value;
  };
  using Rows = std::vector<std::pair<std::string, StoreValue>>;
  // What a read found: no file at all, or the file's rows.
  struct Saved {
    bool missing = false;
    Rows rows;
  };

  // A new save has small pages: a commit adds one page and a small header
  // to the WAL, so small pages keep what each write sends to the disk small.
  // An existing save keeps its own page size.
  static constexpr int kNewFilePageSize = 512;
  static constexpr int kFrameHeaderBytes = 24;
  // WAL size that wakes the checkpointer.
  static constexpr std::int64_t kCheckpointBytes = std::int64_t{4} << 20;
  // WAL size at which the WAL is started over even while writes never pause:
  // the checkpointer holds writes back for a moment to do it, and a write
  // that finds the WAL this large waits until it has.
  static constexpr std::int64_t kWalLimitBytes = std::int64_t{6} << 20;
  // How long opening, reading and writing wait for another process's lock.
  static constexpr std::chrono::milliseconds kLockWait{1000};

  // Reads every saved key of the file at `path` without writing to it: not
  // its journal mode, not its schema. A file that cannot be written (read
  // only, or on a full disk) is still read. Returns nothing and sets `error`
  // when the file exists but cannot be read.
  static std::optional<Saved> Read(const std::filesystem::path& path,
                                   std::chrono::milliseconds lock_wait, std::string& error);

  // Opens the file for writing: creates the folders (0700) and the file
  // (0600) if missing, makes it a WAL database with the key table if it is
  // new, and starts the checkpointer. Returns null and sets `error` if any
  // step fails, the file being read-only among them.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path,
                                           std::chrono::milliseconds lock_wait, std::string& error);

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  // Stops the checkpointer and checkpoints what is left.
  ~SqliteStore();

  // Saves every change in one transaction, erasing all saved keys first when
  // `erase_all` is set. Nothing is saved if it fails.
  bool Commit(bool erase_all, std::span<const Change> changes, std::string& error);
  // How long the next commits wait for another process's lock.
  void SetLockWait(std::chrono::milliseconds wait) { lock_wait_.limit = wait; }
  // True when the last commit failed in a way this connection cannot get
  // over (the file became read-only, or was moved or deleted): a new
  // connection may.
  bool NeedsReopen() const { return needs_reopen_; }

  // How long a connection waits for a lock, and since when it has waited.
  struct LockWait {
    std::chrono::milliseconds limit{kLockWait};
    std::chrono::steady_clock::time_point since;
  };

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
  bool CheckpointPass();
  bool StartWalOver(int copied);
  void WaitForWalRestart();
  void StopCheckpointer();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_all_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  LockWait lock_wait_;
  bool needs_reopen_ = false;
  // The sizes above in frames of this file's pages; set before the
  // checkpointer starts.
  int checkpoint_frames_ = 0;
  int limit_frames_ = 0;
  std::atomic<int> wal_frames_ = 0;      // after the last commit
  std::atomic<int> request_frames_ = 0;  // WAL size at which a commit wakes the checkpointer
  int wal_wait_frames_ = 0;              // WAL size at which a write waits (writer only)

  // Held by each commit, and by the checkpointer while it starts the WAL
  // over (the only time it uses db_), so that a write waits for that on a
  // mutex instead of polling SQLite's lock.
  std::mutex write_gate_;

  // Used only by the checkpointer thread.
  sqlite3* checkpoint_db_ = nullptr;
  LockWait checkpoint_lock_wait_;
  std::thread checkpointer_;
  bool checkpointer_started_ = false;  // the connection is fully open
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable restarted_;
  bool checkpoint_wanted_ = false;  // guarded by mutex_
  bool stopping_ = false;           // guarded by mutex_
  int restarts_ = 0;                // guarded by mutex_: times the WAL was started over
  int restarts_at_commit_ = 0;      // guarded by mutex_: as of the last large commit
};

}  // namespace ds
