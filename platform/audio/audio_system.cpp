/*
 * Keeps a bounded history of plays and an audio clock derived from the host's real time minus the
 * time spent paused. Each play, stop and pause change is passed on to the watcher, if one is set,
 * after the state here is updated.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

namespace ds {

void AudioSystem::Record(PlayRecord record, const AudioSource* source) {
  record.frame = host_.clock().frameCount();
  // The 8193rd play first drops the oldest 4096, leaving 4097 after the append; erasing in bulk
  // avoids shifting the vector on each play.
  if (plays_.size() >= kKeptPlays) plays_.erase(plays_.begin(), plays_.begin() + kKeptPlays / 2);
  plays_.push_back(std::move(record));
  // The watcher gets a reference into plays_, which a later Record may invalidate, so it must copy
  // what it wants to keep.
  if (watcher_) watcher_->OnPlay(plays_.back(), source);
}

void AudioSystem::NoteStop(const AudioSource& source) {
  if (watcher_) watcher_->OnStop(source);
}

bool AudioSystem::WasPlayed(std::string_view clip) const {
  return std::any_of(plays_.begin(), plays_.end(),
                     [clip](const PlayRecord& play) { return play.clip == clip; });
}

void AudioSystem::SetPaused(bool paused) {
  // A second pause must not move pausedAt_, or the time already spent paused would be lost from
  // the total.
  if (paused == paused_) return;
  const double now = host_.clock().realtime();
  if (paused) {
    pausedAt_ = now;
  } else {
    // Paused at 10 and resumed at 14, the total grows by 4, so audioTime gives 10 at the resume
    // and 16 at real time 20.
    pausedTotal_ += now - pausedAt_;
  }
  paused_ = paused;
  if (watcher_) watcher_->OnPaused(paused);
}

double AudioSystem::audioTime() const {
  const double now = paused_ ? pausedAt_ : host_.clock().realtime();
  return now - pausedTotal_;
}

void AudioSystem::PlayClipAtPoint(std::string clip, glm::vec3 position, float volume) {
  PlayRecord play;
  play.clip = std::move(clip);
  play.position = position;
  play.oneShot = true;
  play.volume = volume;
  Record(std::move(play));
}

}  // namespace ds
