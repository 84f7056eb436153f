#pragma once

namespace ds {

class AudioSource;
struct PlayRecord;

// Hears what the game asks of its audio as it asks it: the play window's
// mixer turns these into sound. The headless host has none.
class AudioWatcher {
 public:
  virtual ~AudioWatcher() = default;

  // A play as recorded. `source` is the source that played it (its pitch,
  // loop and spatial settings apply), or null for a clip at a point.
  virtual void OnPlay(const PlayRecord& play, const AudioSource* source) = 0;
  // The source stopped its clip and its one-shots.
  virtual void OnStop(const AudioSource& source) = 0;
  // Every source paused or resumed at once.
  virtual void OnPaused(bool paused) = 0;
};

}  // namespace ds
