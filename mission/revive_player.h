#pragma once

#include <string_view>

#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace ds {

class Image;
class Text;

// The revive offer on the mission-failed dialog: for five seconds of game
// time, with a shrinking ring, the player may watch a rewarded video to come
// back (the ad controller then calls the mission controller's Revive). Once
// the button has been pressed the offer is not made again in this scene: the
// next failure shows the plain failure box instead. The countdown is never
// reset, so a second failure without a revive finds it run out.
class RevivePlayer : public Component {
 public:
  static constexpr std::string_view kTypeName = "RevivePlayer";
  static void Describe(TypeBuilder<RevivePlayer>& t);

  void OnEnabled() override;
  void OnFrame() override;

  // The revive button.
  void ReviveAd();

  ObjectRef failbox;
  Ref<Text> timer;
  float time = kOfferSeconds;  // seconds left
  Ref<Image> circle;
  bool second = false;  // the offer was taken in this scene

  static constexpr float kOfferSeconds = 5.0f;

 private:
  // No video can play in ad-free mode, and a revive in the grenade tutorial
  // would leave its failure calls to show a second dialog.
  bool OfferAllowed() const;
  void ShowPlainFailure();
};

}  // namespace ds
