#pragma once

#include <string>
#include <string_view>

#include "platform/store/persistent_store.h"

namespace ds {

// One key of the save store: its name and what a reader sees while the key is
// absent. The game's keys are all named in save_keys.h; code reads and writes
// through these descriptors so that no key is spelled twice.
template <class T>
struct SaveKey {
  std::string name;
  T fallback{};
};

using IntKey = SaveKey<int>;
using FloatKey = SaveKey<float>;
using StringKey = SaveKey<std::string>;

// The value the owned-item keys hold once an item is owned.
inline constexpr std::string_view kUnlocked = "unlocked";

// Every read passes the key's own default, so "reads with an explicit 0" and
// plain reads agree by construction.
inline int Get(const PersistentStore& store, const IntKey& key) {
  return store.GetInt(key.name, key.fallback);
}
inline float Get(const PersistentStore& store, const FloatKey& key) {
  return store.GetFloat(key.name, key.fallback);
}
inline std::string Get(const PersistentStore& store, const StringKey& key) {
  return store.GetString(key.name, key.fallback);
}

inline void Set(PersistentStore& store, const IntKey& key, int value) {
  store.SetInt(key.name, value);
}
inline void Set(PersistentStore& store, const FloatKey& key, float value) {
  store.SetFloat(key.name, value);
}
inline void Set(PersistentStore& store, const StringKey& key, std::string_view value) {
  store.SetString(key.name, value);
}

template <class T>
bool Has(const PersistentStore& store, const SaveKey<T>& key) {
  return store.HasKey(key.name);
}

// Flags are 0/1 and the game tests them with "== 1".
inline bool IsOn(const PersistentStore& store, const IntKey& key) {
  return Get(store, key) == 1;
}

// Owned-item keys hold the string "unlocked".
inline bool IsUnlocked(const PersistentStore& store, const StringKey& key) {
  return Get(store, key) == kUnlocked;
}

// Adds `delta` to an int key, clamped to the int range; returns the new value.
inline int Add(PersistentStore& store, const IntKey& key, int delta) {
  return store.AddInt(key.name, delta);
}

}  // namespace ds
