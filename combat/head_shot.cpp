#include "combat/head_shot.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"

namespace ds {

void HeadShot::Describe(TypeBuilder<HeadShot>& t) {
  t.Field("headshot", &HeadShot::headshot)
      .Field("HeadshotImage", &HeadShot::HeadshotImage)
      .Field("HeadshotAnimation", &HeadShot::HeadshotAnimation)
      .Op("DoDamage", &HeadShot::DoDamage)
      .Op("ShowImage", &HeadShot::ShowImage);
}

// Called from the weapon's own callback: a missing piece here is this
// component's line in the log, not the weapon's.
void HeadShot::ReceiveHit(const Hit& hit) {
  if (!hit.fromPlayer || hit.explosion) return;
  gameObject().world().Guarded(*this, "DoDamage", [&] { DoDamage(); });
}

// Every shot starts its own flash.
void HeadShot::DoDamage() {
  headshot->Play();
  StartSequence(ShowImage(), "ShowImage");
}

Sequence HeadShot::ShowImage() {
  HeadshotImage->SetActive(true);
  co_await WaitSeconds(kImageSeconds);
  HeadshotImage->SetActive(false);
}

}  // namespace ds
