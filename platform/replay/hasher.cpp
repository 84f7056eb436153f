/*
 * Keeps one streaming XXH3 state for the object's lifetime; pieces fed to it hash as if they were
 * one run of bytes, so their order counts.
 */
#include "platform/replay/hasher.h"

#include <xxhash.h>

#include <new>

namespace ds {

Hasher::Hasher() : state_(XXH3_createState()) {
  if (!state_) throw std::bad_alloc();
  XXH3_64bits_reset(state_);
}

Hasher::~Hasher() {
  XXH3_freeState(state_);
}

void Hasher::Add(const void* bytes, std::size_t size) {
  // An empty view may carry a null pointer, which is kept from the library.
  if (size > 0) XXH3_64bits_update(state_, bytes, size);
}

void Hasher::AddText(std::string_view text) {
  AddValue(static_cast<std::uint64_t>(text.size()));
  Add(text.data(), text.size());
}

std::uint64_t Hasher::Digest() const {
  return XXH3_64bits_digest(state_);
}

std::string Hasher::Hex() const {
  return Hex(Digest());
}

std::string Hasher::Hex(std::uint64_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(static_cast<std::size_t>(digits), '0');
  // Fills from the right: 0x1f with 4 digits gives "001f".
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    out[static_cast<std::size_t>(i)] = kDigits[value & 0xf];
  return out;
}

}  // namespace ds
