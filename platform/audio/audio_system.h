#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/audio_watcher.h"
#include "platform/engine/host.h"

namespace ds {

// One sound that started playing, kept so tests and scenarios can see it.
struct PlayRecord {
  std::string clip;
  std::string source;  // path of the object whose source played it; empty for PlayClipAtPoint
  glm::vec3 position{0.0f};
  bool oneShot = false;
  std::int64_t frame = 0;
  float volume = 1.0f;  // 0 for a muted source
};

// The host's audio: global pause and the record of every play.
class AudioSystem : public HostService {
 public:
  // There are no real clips, so none has a length: every non-looping play
  // counts as playing for this much audio time.
  static constexpr double kStandInClipSeconds = 1.0;

  explicit AudioSystem(Host& host) : host_(host) {}

  // Keeps the play, stamped with the current frame, and tells the watcher;
  // `source` is the source that played it, null for a clip at a point.
  void Record(PlayRecord record, const AudioSource* source = nullptr);
  // A source stopped what it played (its clip and its one-shots).
  void NoteStop(const AudioSource& source);
  // The mixer that follows the plays; null for none (the headless host).
  void Watch(AudioWatcher* watcher) { watcher_ = watcher; }
  // The latest plays, oldest first: past kKeptPlays the older half goes, so
  // a long session's record stays small.
  static constexpr std::size_t kKeptPlays = 8192;
  const std::vector<PlayRecord>& plays() const { return plays_; }
  bool WasPlayed(std::string_view clip) const;

  // Pauses or resumes every audio source at once (the pause menu). Plays
  // asked for while paused are still recorded; their sounds start on resume.
  bool paused() const { return paused_; }
  void SetPaused(bool paused);

  // Real time that passed while not paused. Clips play against this clock:
  // they run on through a time scale of 0 but stand still while paused, and
  // go on from where they were when audio resumes.
  double audioTime() const;

  // A one-shot clip at a point in the world, with no source object.
  void PlayClipAtPoint(std::string clip, glm::vec3 position, float volume = 1.0f);

 private:
  Host& host_;
  AudioWatcher* watcher_ = nullptr;
  std::vector<PlayRecord> plays_;
  bool paused_ = false;
  double pausedAt_ = 0.0;     // real time of the current pause
  double pausedTotal_ = 0.0;  // real time spent in earlier pauses
};

}  // namespace ds
