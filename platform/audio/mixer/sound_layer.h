#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_watcher.h"
#include "platform/audio/mixer/spatial_mix.h"
#include "platform/engine/handle.h"
#include "platform/window/play_layer.h"
#include "platform/window/sdl_subsystems.h"

namespace ds {

class ClipBank;
class Host;

// One sound the mixer started, as it started it.
struct StartedSound {
  std::string clip;
  std::string file;  // the generated file that plays; the fallback's for an unknown clip
  int channel = -1;
  float volume = 1.0f;  // the play's volume times the distance's gain; 0 when muted
  float pan = 0.0f;     // -1 left .. 1 right
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;
  std::int64_t frame = 0;
};

struct SoundOptions {
  // The generated sounds and their manifest.
  std::filesystem::path folder;
  int channels = 32;
};

// The game's sound through SDL2_mixer. It hears every play, stop and pause
// of the host's AudioSystem as the game asks for it, and after each frame
// follows the sources and the listener (the main camera) so that placed
// sounds keep their side and loudness as things move. Without an audio
// device the game plays on silent.
class SoundLayer : public PlayLayer, public AudioWatcher {
 public:
  SoundLayer(Host& host, SoundOptions options);
  ~SoundLayer() override;
  SoundLayer(const SoundLayer&) = delete;
  SoundLayer& operator=(const SoundLayer&) = delete;

  // The generated sounds beside the installed executable, else the build's.
  static std::filesystem::path DefaultFolder();

  void AfterFrame() override;

  void OnPlay(const PlayRecord& play, const AudioSource* source) override;
  void OnStop(const AudioSource& source) override;
  void OnPaused(bool paused) override;

  bool open() const { return open_; }
  // The latest sounds started, oldest first; past kKeptStarts the older half
  // goes.
  static constexpr std::size_t kKeptStarts = 8192;
  const std::vector<StartedSound>& started() const { return started_; }

 private:
  // What plays on a channel, kept to follow its source and the listener.
  struct Voice {
    const AudioSource* source = nullptr;  // read only while `handle` lives
    Handle handle;
    bool oneShot = false;
    glm::vec3 position{0.0f};
    float volume = 1.0f;
    SpatialSettings spatial;
    std::size_t order = 0;  // its place among the sounds started
  };

  int FreeChannel();
  void StopChannel(int channel);
  // Sets the channel's volume and panning; returns where it placed it.
  Placement Place(int channel, Voice& voice);
  std::optional<Listener> CurrentListener() const;

  Host& host_;
  SdlSubsystems sdl_;  // held until the mixer and its chunks are gone
  bool open_ = false;
  std::unique_ptr<ClipBank> bank_;
  std::vector<std::optional<Voice>> voices_;  // by channel
  std::vector<StartedSound> started_;
  std::size_t startedCount_ = 0;  // every sound started, for the voices' order
};

}  // namespace ds
