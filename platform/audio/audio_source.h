#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

class AudioSystem;

// A sound emitter on an object. Every play is recorded in the AudioSystem.
// Without real clips, a non-looping play lasts AudioSystem::kStandInClipSeconds
// of audio time; a looping one lasts until Stop. While audio is paused the
// source reports not playing, and its clips stand still.
class AudioSource : public Component {
 public:
  static constexpr std::string_view kTypeName = "AudioSource";
  static void Describe(TypeBuilder<AudioSource>& t);

  // Starts `clip` from the beginning. A source without a clip plays nothing.
  void Play();
  // Stops the clip and any one-shots.
  void Stop();
  // Plays another clip over the current one, once, ignoring `loop`.
  void PlayOneShot(std::string oneShotClip);
  bool isPlaying() const;

  void OnEnabled() override;
  // A disabled source falls silent, as real ones do.
  void OnDisabled() override { Stop(); }

  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;
  float spatialBlend = 0.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

 private:
  AudioSystem& audio() const;
  // Refuses (with a log line) to play on a disabled or hidden source.
  bool CanPlay(std::string_view what) const;
  void Record(const std::string& playedClip, bool oneShot);

  // Audio times at which the clip and the latest one-shot end; a looping
  // clip never does. Negative means not playing.
  double clipEnd_ = -1.0;
  double oneShotEnd_ = -1.0;
};

}  // namespace ds
