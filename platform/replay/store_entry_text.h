#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/store/persistent_store.h"

namespace ds {

// A store key as a recording and a replay's listing write it: the key, its
// type and its value, "Cash int 800", "Volume float 0.5", "Name string Ann".
class StoreEntryText {
 public:
  static std::string Write(const PersistentStore::Entry& entry);
  // From the words "Cash" "int" "800"; nothing with `why` set otherwise.
  static std::optional<PersistentStore::Entry> Read(const std::vector<std::string>& words,
                                                    std::size_t first, std::string& why);
  static void WriteTo(const PersistentStore::Entry& entry, PersistentStore& store);
};

}  // namespace ds
