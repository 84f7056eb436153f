/*
 * Answers and records gun ownership over two save keys per gun. Reading accepts either key, while
 * marking brings both into line.
 */
#include "armory/gun_table.h"

namespace ds {

const GunKeys& KeysOfGun(int gun) {
  // Built on the first call and kept until exit, so returned references stay valid.
  static const std::array<GunKeys, kGunCount> named = [] {
    std::array<GunKeys, kGunCount> all;
    for (int n = 0; n < kGunCount; ++n) {
      all[n] = {keys::GunUnlocked(n), keys::GunLevel(n), keys::Stability(n),
                keys::Damage(n),      keys::Magazine(n), keys::Range(n)};
    }
    return all;
  }();
  return named.at(static_cast<std::size_t>(gun));  // callers check IsGunNumber first
}

bool IsGunOwned(const PersistentStore& store, int gun) {
  if (!IsGunNumber(gun)) return false;
  if (IsOn(store, KeysOfGun(gun).unlocked)) return true;
  // Gun 0 has no store key, so only its numbered key can make it owned.
  const StringKey* storeKey = kGunTable[gun].storeKey;
  return storeKey != nullptr && IsUnlocked(store, *storeKey);
}

void MarkGunOwned(PersistentStore& store, int gun) {
  if (!IsGunNumber(gun)) return;
  const IntKey& unlocked = KeysOfGun(gun).unlocked;
  // Skipping keys already set avoids needless store writes.
  if (!IsOn(store, unlocked)) Set(store, unlocked, 1);
  const StringKey* storeKey = kGunTable[gun].storeKey;
  if (storeKey != nullptr && !IsUnlocked(store, *storeKey)) Set(store, *storeKey, kUnlocked);
}

}  // namespace ds
