/*
 * Turns a clip name and a pitch into a chunk the mixer can play. Chunk picks the file from the
 * manifest or the fallback, Load reads it once, and Pitched makes a resampled copy for a pitch
 * step other than the clip's own. Both caches own their chunks and free them only in the
 * destructor, so a returned pointer stays valid as long as the bank does. The bank has to go
 * before the audio device closes.
 */
#include "platform/audio/mixer/clip_bank.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/debug_log.h"

namespace ds {

namespace {

constexpr float kLowestPitch = 0.1f;
constexpr float kHighestPitch = 4.0f;

// Linear interpolation between neighbouring frames of 16-bit samples: at
// these pitches and this sample rate it is as good as the ear needs.
Mix_Chunk* Resample(const Mix_Chunk& original, int channels, float pitch) {
  const auto* in = reinterpret_cast<const Sint16*>(original.abuf);
  const std::size_t inFrames =
      original.alen / (sizeof(Sint16) * static_cast<std::size_t>(channels));
  // Interpolation needs two neighbouring frames; with fewer, `inFrames - 2` below would wrap round
  // to a huge index.
  if (inFrames < 2) return nullptr;
  // A higher pitch means fewer frames: 22050 become 11025 at pitch 2 and 44100 at pitch 0.5.
  const auto outFrames =
      std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(inFrames) / pitch));
  const std::size_t bytes = outFrames * static_cast<std::size_t>(channels) * sizeof(Sint16);
  auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
  auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (!out || !chunk) {
    SDL_free(out);
    SDL_free(chunk);
    return nullptr;
  }
  for (std::size_t frame = 0; frame < outFrames; ++frame) {
    const double at = static_cast<double>(frame) * pitch;
    // Both caps keep the reads inside the clip and hold its last frame at the end. With 10 frames
    // at pitch 0.5, output frame 19 falls at 9.5, so left is 8, t is 1 and the result is input
    // frame 9.
    const std::size_t left = std::min(static_cast<std::size_t>(at), inFrames - 2);
    const double t = std::min(at - static_cast<double>(left), 1.0);
    for (int c = 0; c < channels; ++c) {
      const double a = in[left * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
      const double b =
          in[(left + 1) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
      out[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          static_cast<Sint16>(std::lround(a + (b - a) * t));
    }
  }
  // Mix_FreeChunk frees a chunk marked allocated with SDL_free, as made here.
  chunk->allocated = 1;
  chunk->abuf = reinterpret_cast<Uint8*>(out);
  chunk->alen = static_cast<Uint32>(bytes);
  chunk->volume = MIX_MAX_VOLUME;
  return chunk;
}

}  // namespace

ClipBank::ClipBank(SoundManifest manifest, DebugLog& log)
    : manifest_(std::move(manifest)), log_(log) {}

ClipBank::~ClipBank() {
  for (auto& [key, chunk] : pitched_) Mix_FreeChunk(chunk);
  for (auto& [file, chunk] : loaded_) Mix_FreeChunk(chunk);
}

ClipBank::Found ClipBank::Chunk(const std::string& clip, float pitch) {
  const auto named = manifest_.files.find(clip);
  const std::filesystem::path* file = nullptr;
  if (named != manifest_.files.end()) {
    file = &named->second;
  } else {
    if (reported_.insert(clip).second) {
      log_.Write("No sound was made for clip '" + clip + "': it plays the fallback");
    }
    if (!manifest_.fallback) return {};
    file = &*manifest_.fallback;
  }
  Mix_Chunk* original = Load(*file);
  if (!original) return {};
  // The pitch is clamped, then counted in whole steps, so 1.234 becomes 123 steps and plays at
  // 1.23. The integer also serves as the cache key. The lower clamp keeps it at 10 or more, so
  // Resample never divides by zero.
  const int steps =
      static_cast<int>(std::lround(std::clamp(pitch, kLowestPitch, kHighestPitch) / kPitchStep));
  const float played = static_cast<float>(steps) * kPitchStep;
  if (steps == static_cast<int>(std::lround(1.0f / kPitchStep))) {
    return {original, file->filename().string(), 1.0f};
  }
  // Without a resampled copy the original plays, and the pitch reported is 1 to match what is
  // heard.
  Mix_Chunk* chunk = Pitched(*file, original, steps);
  return chunk ? Found{chunk, file->filename().string(), played}
               : Found{original, file->filename().string(), 1.0f};
}

Mix_Chunk* ClipBank::Load(const std::filesystem::path& file) {
  const auto known = loaded_.find(file);
  if (known != loaded_.end()) return known->second;
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) log_.Write("Cannot load sound " + file.string() + ": " + Mix_GetError());
  loaded_.emplace(file, chunk);  // a file that failed is not tried again
  return chunk;
}

Mix_Chunk* ClipBank::Pitched(const std::filesystem::path& file, Mix_Chunk* original, int steps) {
  const auto key = std::make_pair(file, steps);
  const auto known = pitched_.find(key);
  if (known != pitched_.end()) return known->second;
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  Mix_Chunk* chunk = nullptr;
  // The mixer opens 16-bit audio; on another format the pitch is not kept.
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS) {
    chunk = Resample(*original, channels, static_cast<float>(steps) * kPitchStep);
  }
  // Only a success is kept, so a failed resample is tried again at the next request, unlike a
  // failed load.
  if (chunk) pitched_.emplace(key, chunk);
  return chunk;
}

}  // namespace ds
