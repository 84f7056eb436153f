#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

struct XXH3_state_s;

namespace ds {

// A 64-bit XXH3 digest of bytes fed in pieces: content folders, the world
// after a frame, the debug log.
class Hasher {
 public:
  Hasher();
  ~Hasher();
  Hasher(const Hasher&) = delete;
  Hasher& operator=(const Hasher&) = delete;

  void Add(const void* bytes, std::size_t size);
  // A text with its length first, so that "ab" + "c" and "a" + "bc" differ.
  void AddText(std::string_view text);
  template <class T>
  void AddValue(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Add(&value, sizeof value);
  }

  std::uint64_t Digest() const;
  // The digest as 16 hexadecimal digits.
  std::string Hex() const;
  static std::string Hex(std::uint64_t value, int digits = 16);

 private:
  XXH3_state_s* state_;
};

}  // namespace ds
