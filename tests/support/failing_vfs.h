#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>

namespace ds::testing {

// Makes SQLite's files misbehave as a failing device would, for the tests of
// the save store: while it lives it wraps the default VFS and is the default
// itself, so every connection opened meanwhile goes through it.
// - A full disk: files may grow by a budget of bytes in all; a write that
//   would grow them further fails with SQLITE_FULL. Writes inside a file's
//   current size still succeed, as they do on a real full disk.
// - Read errors: every read fails with SQLITE_IOERR_READ.
// - A read-only save: databases opened meanwhile open read-only, as a file
//   the user may not write does.
// Safe to use from several threads (the store's checkpointer writes too).
class FailingVfs {
 public:
  FailingVfs();
  ~FailingVfs();
  FailingVfs(const FailingVfs&) = delete;
  FailingVfs& operator=(const FailingVfs&) = delete;

  // No value: the disk has room. 0: it is full.
  void SetGrowthBudget(std::optional<std::int64_t> bytes);
  void FillDisk() { SetGrowthBudget(0); }
  void FreeDisk() { SetGrowthBudget(std::nullopt); }
  void FailReads(bool fail);
  void OpenReadOnly(bool read_only);

  // Used by the shim's callbacks.
  bool MayWrite(std::int64_t growth);
  bool ReadsFail();
  bool OpensReadOnly();
  sqlite3_vfs* real() const { return real_; }

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  std::mutex mutex_;
  std::optional<std::int64_t> budget_;  // guarded by mutex_
  bool fail_reads_ = false;             // guarded by mutex_
  bool read_only_ = false;              // guarded by mutex_
};

}  // namespace ds::testing
