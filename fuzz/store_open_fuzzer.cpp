// Save files: whatever bytes the player's save holds, opening it gives a
// working store (from memory if need be), never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "platform/engine/debug_log.h"
#include "platform/store/persistent_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path file = ds::fuzz::Folder() / "save.db";
  std::error_code ignored;
  for (const char* extra : {"-wal", "-shm"}) fs::remove(fs::path(file.string() + extra), ignored);
  ds::fuzz::WriteInput("save.db", data, size);
  ds::DebugLog log;
  log.SetEcho(false);
  {
    auto store = ds::PersistentStore::OpenFile(file, log);
    store->GetInt("Cash");
    store->GetString("PlayerName");
    store->HasKey("Level");
    // The sum must not overflow, whatever the file held.
    store->AddInt("Cash", 10);
    store->SetString("PlayerName", "fuzz");
    if (store->GetString("PlayerName") != "fuzz") __builtin_trap();
  }
  return 0;
}
