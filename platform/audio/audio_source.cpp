/*
 * Tells whether a source is playing by comparing two stored end times with the AudioSystem's audio
 * clock, so nothing has to count down each frame. Play and PlayOneShot first ask CanPlay, then set
 * their end time and hand a PlayRecord to the system; Stop resets both times and notifies it. That
 * clock stands still during a pause, so the end times need no change on resume.
 */
#include "platform/audio/audio_source.h"

#include <limits>

#include "platform/audio/audio_system.h"
#include "platform/engine/debug_log.h"

namespace ds {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("mute", &AudioSource::mute)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("PlayOneShot", &AudioSource::PlayOneShot);
}

void AudioSource::OnEnabled() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  // The empty clip is tested first, so a source with no clip returns without the log line CanPlay
  // would write.
  if (clip.empty() || !CanPlay("Play")) return;
  const double now = audio().audioTime();
  // At audio time 3.0 a single play ends at 4.0. Infinity keeps a loop ahead of any clock value
  // until Stop.
  clipEnd_ =
      loop ? std::numeric_limits<double>::infinity() : now + AudioSystem::kStandInClipSeconds;
  Record(clip, false);
}

void AudioSource::Stop() {
  // Only a source that played since its last stop has sounds to stop.
  const bool played = clipEnd_ >= 0.0 || oneShotEnd_ >= 0.0;
  clipEnd_ = -1.0;
  oneShotEnd_ = -1.0;
  // End times are not cleared when they pass, so a Stop after a clip ran out still notifies once,
  // and a second Stop does not.
  if (played) audio().NoteStop(*this);
}

void AudioSource::PlayOneShot(std::string oneShotClip) {
  if (oneShotClip.empty() || !CanPlay("PlayOneShot")) return;
  // A newer one-shot overwrites the older end time; as they all last equally long, the latest one
  // ends last.
  oneShotEnd_ = audio().audioTime() + AudioSystem::kStandInClipSeconds;
  Record(oneShotClip, true);
}

bool AudioSource::isPlaying() const {
  if (clipEnd_ < 0.0 && oneShotEnd_ < 0.0) return false;
  const AudioSystem& system = audio();
  if (system.paused()) return false;
  const double now = system.audioTime();
  return now < clipEnd_ || now < oneShotEnd_;
}

AudioSystem& AudioSource::audio() const {
  return host().Service<AudioSystem>();
}

bool AudioSource::CanPlay(std::string_view what) const {
  if (isActiveAndEnabled()) return true;
  log().Write("Cannot " + std::string(what) + " on disabled audio source '" + gameObject().Path() +
              "'");
  return false;
}

void AudioSource::Record(const std::string& playedClip, bool oneShot) {
  PlayRecord play;
  play.clip = playedClip;
  play.source = gameObject().Path();
  play.position = transform().position();
  play.oneShot = oneShot;
  // Mute is applied at the moment of the play; changing it later leaves the record as it was.
  play.volume = mute ? 0.0f : volume;
  audio().Record(std::move(play), this);
}

}  // namespace ds
