#pragma once

#include <string>

namespace ds {

class DebugLog;
class PersistentStore;

// What a run leaves, as a replay prints and compares it: the whole store
// (every key, its type and value, sorted by key) and a hash of the debug log.
class RunDigest {
 public:
  // One line a key: "Cash int 800", "Name string \"Ann\"".
  static std::string StoreListing(const PersistentStore& store);
  static std::string StoreHash(const PersistentStore& store);
  static std::string LogHash(const DebugLog& log);
};

}  // namespace ds
