/*
 * Reduces the end state of a run to text or a hash; the store's hash is taken over its printed
 * listing, so stores that list alike hash alike.
 */
#include "platform/replay/run_digest.h"

#include <variant>

#include "platform/engine/debug_log.h"
#include "platform/replay/hasher.h"
#include "platform/replay/store_entry_text.h"
#include "platform/store/persistent_store.h"

namespace ds {

std::string RunDigest::StoreListing(const PersistentStore& store) {
  std::string out;
  for (const PersistentStore::Entry& entry : store.Entries()) {
    // The last entry ends with a newline too.
    out += StoreEntryText::Write(entry) + "\n";
  }
  return out;
}

std::string RunDigest::StoreHash(const PersistentStore& store) {
  Hasher hasher;
  hasher.AddText(StoreListing(store));
  return hasher.Hex();
}

std::string RunDigest::LogHash(const DebugLog& log) {
  Hasher hasher;
  for (const std::string& line : log.Lines()) hasher.AddText(line);
  return hasher.Hex();
}

}  // namespace ds
