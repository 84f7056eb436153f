#include "controls/animated_dailog_level.h"

#include "platform/audio/audio_source.h"

namespace ds {

void AnimatedDailogLevel::Describe(TypeBuilder<AnimatedDailogLevel>& t) {
  DescribeDialog(t);
}

void AnimatedDailogLevel::OnLastLineShown() {
  // Stopped at every tick, not once: something may start the sound again.
  if (auto* typingSound = gameObject().GetComponent<AudioSource>()) typingSound->Stop();
}

}  // namespace ds
