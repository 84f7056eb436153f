#pragma once

#include <string_view>

#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace ds {

class Text;

// The double-reward offer on the mission-complete dialog: a rewarded video
// pays the level's reward once more (the ad controller adds it and calls
// Rewarded2x here), and the dialog then shows twice the reward. No offer is
// made in ad-free mode, where no video plays.
class Revive : public Component {
 public:
  static constexpr std::string_view kTypeName = "Revive";
  static void Describe(TypeBuilder<Revive>& t);

  void OnEnabled() override;

  // The double-reward button.
  void RewardAd();
  // The ad controller has paid the double reward.
  void Rewarded2x();

  ObjectRef Reward2x;
  Ref<Text> RewardText;
};

}  // namespace ds
