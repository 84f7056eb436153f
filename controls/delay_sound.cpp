#include "controls/delay_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/object.h"

namespace ds {

void delaySound::Describe(TypeBuilder<delaySound>& t) {
  t.Field("audios", &delaySound::audios).Op("PlaySound", &delaySound::PlaySound);
}

// The repeat runs on game time, so a paused game keeps the sound quiet.
void delaySound::OnFirstFrame() {
  if (AudioSource* own = gameObject().GetComponent<AudioSource>()) audios = own;
  InvokeRepeating("PlaySound", kFirstPlaySeconds, kRepeatSeconds);
}

void delaySound::PlaySound() {
  audios->Play();  // an object without a source logs one line per play, no crash
}

}  // namespace ds
