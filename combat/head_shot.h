#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"
#include "platform/fps/hit.h"

namespace ds {

class AudioSource;

// Makes a scene object answer the player's bullets: a sound and a short
// flash of an image on screen.
class HeadShot : public Component, public HitReceiver {
 public:
  static constexpr std::string_view kTypeName = "HeadShot";
  static void Describe(TypeBuilder<HeadShot>& t);

  // How long the image stays, in game seconds.
  static constexpr double kImageSeconds = 1.5;

  void DoDamage();
  Sequence ShowImage();
  // Only the player's shots count; blasts do not.
  void ReceiveHit(const Hit& hit) override;

  Ref<AudioSource> headshot;
  ObjectRef HeadshotImage;
  std::string HeadshotAnimation;  // kept for the scenes; nothing plays it
};

}  // namespace ds
