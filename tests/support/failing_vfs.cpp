/*
 * Puts a thin layer between SQLite and its default VFS that passes calls on, except where it has
 * to refuse or alter one. The callbacks find their FailingVfs through the VFS's pAppData, or
 * through the pointer Open stores in each file handle. Read and Write ask it at every call, so a
 * switch flipped by a test also reaches files already open, while the read-only switch counts only
 * at opening. One mutex guards the switches.
 */
#include "tests/support/failing_vfs.h"

#include <cstddef>
#include <stdexcept>

namespace ds::testing {

namespace {

// Our file handle, with the real VFS's handle right behind it in the same
// allocation (SQLite allocates szOsFile bytes for us).
struct ShimFile {
  // Must stay first: SQLite knows just a sqlite3_file*, and Shim casts that pointer to the whole
  // struct.
  sqlite3_file base;
  sqlite3_file* real;
  FailingVfs* owner;
};

ShimFile* Shim(sqlite3_file* file) {
  return reinterpret_cast<ShimFile*>(file);
}
sqlite3_file* Real(sqlite3_file* file) {
  return Shim(file)->real;
}
FailingVfs* Owner(sqlite3_vfs* vfs) {
  return static_cast<FailingVfs*>(vfs->pAppData);
}

int Close(sqlite3_file* file) {
  return Real(file)->pMethods->xClose(Real(file));
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  if (Shim(file)->owner->ReadsFail()) return SQLITE_IOERR_READ;
  return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}

// Charges only the bytes past the current end. In a file of 4096 bytes, writing 4096 at offset
// 2048 ends at 6144 and costs 2048; at offset 0 it costs nothing. The charge is taken before the
// real write and is not given back if that fails or the file is truncated later.
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  sqlite3_file* real = Real(file);
  sqlite3_int64 size = 0;
  if (const int rc = real->pMethods->xFileSize(real, &size); rc != SQLITE_OK) return rc;
  const sqlite3_int64 end = offset + amount;
  if (!Shim(file)->owner->MayWrite(end > size ? end - size : 0)) return SQLITE_FULL;
  return real->pMethods->xWrite(real, buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
  return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
  return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
  return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
  return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
  return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
  Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int delete_flag) {
  return Real(file)->pMethods->xShmUnmap(Real(file), delete_flag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  // Memory-mapped reads would bypass Read, so none are offered.
  (void)file;
  (void)offset;
  (void)amount;
  *out = nullptr;
  return SQLITE_OK;
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

// The entries are positional, in the order of sqlite3_io_methods. Version 3 tells SQLite that the
// shared-memory and fetch entries are present.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  FailingVfs* owner = Owner(vfs);
  ShimFile* shim = Shim(file);
  shim->base.pMethods = nullptr;
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  shim->owner = owner;
  // Only the main database is demoted; journals and WAL files keep their flags. CREATE goes along
  // with READWRITE, as SQLite allows it only together with that, so a missing database fails to
  // open instead of being made.
  if ((flags & SQLITE_OPEN_MAIN_DB) != 0 && owner->OpensReadOnly()) {
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  int real_flags = 0;
  const int rc = owner->real()->xOpen(owner->real(), name, shim->real, flags, &real_flags);
  if (out_flags != nullptr) *out_flags = real_flags;
  // SQLite closes a handle whose methods are set, even when opening failed.
  if (shim->real->pMethods != nullptr) shim->base.pMethods = &kMethods;
  return rc;
}

// The real VFS is passed as the first argument here and below, not ours, because its functions may
// read their own fields from it.
int Delete(sqlite3_vfs* vfs, const char* name, int sync_dir) {
  return Owner(vfs)->real()->xDelete(Owner(vfs)->real(), name, sync_dir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return Owner(vfs)->real()->xAccess(Owner(vfs)->real(), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return Owner(vfs)->real()->xFullPathname(Owner(vfs)->real(), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
  return Owner(vfs)->real()->xDlOpen(Owner(vfs)->real(), name);
}
void DlError(sqlite3_vfs* vfs, int size, char* out) {
  Owner(vfs)->real()->xDlError(Owner(vfs)->real(), size, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
  return Owner(vfs)->real()->xDlSym(Owner(vfs)->real(), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) {
  Owner(vfs)->real()->xDlClose(Owner(vfs)->real(), handle);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
  return Owner(vfs)->real()->xRandomness(Owner(vfs)->real(), size, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) {
  return Owner(vfs)->real()->xSleep(Owner(vfs)->real(), micros);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
  return Owner(vfs)->real()->xCurrentTime(Owner(vfs)->real(), out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
  return Owner(vfs)->real()->xGetLastError(Owner(vfs)->real(), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return Owner(vfs)->real()->xCurrentTimeInt64(Owner(vfs)->real(), out);
}

}  // namespace

// The default is looked up before this VFS is registered; afterwards the lookup would find this
// one and calls would go round forever. Version 2 is required for xCurrentTimeInt64. A throw
// leaves SQLite's list of VFSes unchanged.
FailingVfs::FailingVfs() : real_(sqlite3_vfs_find(nullptr)) {
  if (real_ == nullptr || real_->iVersion < 2) throw std::runtime_error("no default SQLite VFS");
  vfs_.iVersion = 2;
  vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "ds-failing";
  vfs_.pAppData = this;
  vfs_.xOpen = Open;
  vfs_.xDelete = Delete;
  vfs_.xAccess = Access;
  vfs_.xFullPathname = FullPathname;
  vfs_.xDlOpen = DlOpen;
  vfs_.xDlError = DlError;
  vfs_.xDlSym = DlSym;
  vfs_.xDlClose = DlClose;
  vfs_.xRandomness = Randomness;
  vfs_.xSleep = Sleep;
  vfs_.xCurrentTime = CurrentTime;
  vfs_.xGetLastError = GetLastError;
  vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
  // Comes last, as other threads can open files through the VFS once it is registered; the 1 makes
  // it the default.
  sqlite3_vfs_register(&vfs_, 1);
}

// Connections opened meanwhile must be closed first, since they keep pointers to vfs_ and to this
// object.
FailingVfs::~FailingVfs() {
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(real_, 1);
}

// Replaces what was left of the budget rather than adding to it.
void FailingVfs::SetGrowthBudget(std::optional<std::int64_t> bytes) {
  std::lock_guard lock(mutex_);
  budget_ = bytes;
}

void FailingVfs::FailReads(bool fail) {
  std::lock_guard lock(mutex_);
  fail_reads_ = fail;
}

void FailingVfs::OpenReadOnly(bool read_only) {
  std::lock_guard lock(mutex_);
  read_only_ = read_only;
}

// The check and the deduction share one lock, so two threads can't spend the same bytes. From a
// budget of 100, a growth of 60 leaves 40; another 60 is refused whole and still leaves 40.
bool FailingVfs::MayWrite(std::int64_t growth) {
  std::lock_guard lock(mutex_);
  if (!budget_ || growth == 0) return true;
  if (growth > *budget_) return false;
  *budget_ -= growth;
  return true;
}

bool FailingVfs::ReadsFail() {
  std::lock_guard lock(mutex_);
  return fail_reads_;
}

bool FailingVfs::OpensReadOnly() {
  std::lock_guard lock(mutex_);
  return read_only_;
}

}  // namespace ds::testing
