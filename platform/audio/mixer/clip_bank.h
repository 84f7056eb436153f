#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/audio/mixer/sound_manifest.h"

struct Mix_Chunk;

namespace ds {

class DebugLog;

// The generated sounds as SDL_mixer chunks, loaded the first time a clip
// plays so that start-up reads nothing but the manifest. SDL_mixer has no
// pitch, so a clip at another pitch is resampled once into a chunk of its
// own (faster and higher, or slower and lower, as a tape would) and kept.
class ClipBank {
 public:
  // Pitches closer than this share a chunk.
  static constexpr float kPitchStep = 0.01f;

  ClipBank(SoundManifest manifest, DebugLog& log);
  ~ClipBank();
  ClipBank(const ClipBank&) = delete;
  ClipBank& operator=(const ClipBank&) = delete;

  struct Found {
    Mix_Chunk* chunk = nullptr;  // null when not even the fallback loads
    std::string file;            // the file's name, for the record
    float pitch = 1.0f;          // the pitch the chunk plays at
  };
  // The clip's chunk at `pitch`; the fallback, logged once a clip, for a
  // clip the manifest does not name.
  Found Chunk(const std::string& clip, float pitch);

 private:
  Mix_Chunk* Load(const std::filesystem::path& file);
  Mix_Chunk* Pitched(const std::filesystem::path& file, Mix_Chunk* original, int steps);

  SoundManifest manifest_;
  DebugLog& log_;
  std::map<std::filesystem::path, Mix_Chunk*> loaded_;
  std::map<std::pair<std::filesystem::path, int>, Mix_Chunk*> pitched_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace ds
