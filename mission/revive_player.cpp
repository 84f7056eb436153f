#include "mission/revive_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/save_keys.h"
#include "core/static_variables.h"
#include "platform/engine/clock.h"
#include "platform/engine/host.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ads_controller.h"

namespace ds {

namespace {
// The ring empties in the offer's five seconds.
constexpr float kRingPerSecond = 1.0f / RevivePlayer::kOfferSeconds;
}  // namespace

void RevivePlayer::Describe(TypeBuilder<RevivePlayer>& t) {
  t.Field("failbox", &RevivePlayer::failbox)
      .Field("timer", &RevivePlayer::timer)
      .Field("time", &RevivePlayer::time)
      .Field("circle", &RevivePlayer::circle)
      .Field("second", &RevivePlayer::second)
      .Op("ReviveAd", &RevivePlayer::ReviveAd);
}

void RevivePlayer::OnEnabled() {
  if (second) {
    host().clock().SetTimeScale(1.0f);
    ShowPlainFailure();
  } else if (!OfferAllowed()) {
    ShowPlainFailure();
  }
}

void RevivePlayer::OnFrame() {
  const float step = Component::time().deltaTime();
  time = std::clamp(time - step, 0.0f, kOfferSeconds);
  // The default rounding mode: halves to even, so 2.5 seconds left shows 2.
  timer->text = std::to_string(static_cast<int>(std::nearbyint(time)));
  circle->fillAmount = std::max(0.0f, circle->fillAmount - step * kRingPerSecond);
  if (time <= 0.0f) gameObject().SetActive(false);
}

// The placement is marked after the ask, whose reset would clear it.
void RevivePlayer::ReviveAd() {
  second = true;
  if (AdsController* ads = AdsController::Instance(host())) ads->Call_Rewarded_Menu();
  Set(store(), keys::revive, 1);
}

bool RevivePlayer::OfferAllowed() const {
  return !IsOn(store(), keys::removeads) && !StaticVariables::Of(host()).isGrenadeTutorialActive;
}

void RevivePlayer::ShowPlainFailure() {
  gameObject().SetActive(false);
  failbox->SetActive(true);
}

}  // namespace ds
