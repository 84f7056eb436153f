/*
 * Switches the offer on or off as the component is enabled, asks for the video on a press, and
 * redraws the reward text when the payout call comes back.
 */
#include "mission/revive.h"

#include <string>

#include "core/game_manager.h"
#include "core/int_math.h"
#include "core/save_keys.h"
#include "platform/engine/clock.h"
#include "platform/engine/host.h"
#include "platform/ui/text.h"
#include "services/ads_controller.h"

namespace ds {

void Revive::Describe(TypeBuilder<Revive>& t) {
  t.Field("Reward2x", &Revive::Reward2x)
      .Field("RewardText", &Revive::RewardText)
      .Op("RewardAd", &Revive::RewardAd)
      .Op("Rewarded2x", &Revive::Rewarded2x);
}

void Revive::OnEnabled() {
  if (IsOn(store(), keys::removeads)) {
    Reward2x->SetActive(false);
    return;
  }
  // Game time is put back to normal speed only when the offer is made; the ad-free return above
  // leaves the scale as it is.
  host().clock().SetTimeScale(1.0f);
  Reward2x->SetActive(true);
}

// The placement is marked after the ask, whose reset would clear it.
void Revive::RewardAd() {
  if (AdsController* ads = AdsController::Instance(host())) ads->Call_Rewarded_Menu();
  Set(store(), keys::reward2x, 1);
}

void Revive::Rewarded2x() {
  Reward2x->SetActive(false);
  const int reward = GameManager::Statics(host()).reward;
  // Only the text changes here. The sum saturates instead of overflowing, so a reward of 300 shows
  // as 600 and a huge one stops at the limit.
  RewardText->text = std::to_string(SaturatingAdd(reward, reward));
}

}  // namespace ds
