#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace ds::clipgen {

// Writes mono 16-bit PCM as a RIFF WAVE file. False when it cannot.
bool WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& pcm,
              int sampleRate);

}  // namespace ds::clipgen
