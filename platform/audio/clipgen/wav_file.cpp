#include "platform/audio/clipgen/wav_file.h"

#include <fstream>
#include <string_view>

namespace ds::clipgen {

namespace {

// WAVE's fields are little-endian whatever the machine is.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

void Tag(std::ofstream& out, std::string_view tag) {
  out.write(tag.data(), 4);
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& pcm,
              int sampleRate) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  Tag(out, "RIFF");
  Put(out, 36 + dataBytes, 4);
  Tag(out, "WAVE");
  Tag(out, "fmt ");
  Put(out, 16, 4);  // the format chunk's size
  Put(out, 1, 2);   // PCM
  Put(out, 1, 2);   // mono
  Put(out, static_cast<std::uint32_t>(sampleRate), 4);
  Put(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);  // bytes a second
  Put(out, 2, 2);                                           // bytes a frame
  Put(out, 16, 2);                                          // bits a sample
  Tag(out, "data");
  Put(out, dataBytes, 4);
  for (std::int16_t s : pcm) Put(out, static_cast<std::uint16_t>(s), 2);
  return static_cast<bool>(out);
}

}  // namespace ds::clipgen
