#include "platform/fps/health_readout.h"

#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/framework_keys.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/slider.h"

namespace ds {
namespace {

// HUD pieces are optional, as the player controller's are.
void SetBar(const Ref<Slider>& bar, float value) {
  if (Slider* slider = bar.Get()) slider->SetValue(value);
}

}  // namespace

void HealthReadout::Describe(TypeBuilder<HealthReadout>& t) {
  t.Field("player", &HealthReadout::player)
      .Field("healthBar", &HealthReadout::healthBar)
      .Field("armorBar", &HealthReadout::armorBar);
}

// The vest is read once, as the player controller reads it when the mission
// starts, so the bars agree with the hit points it gave the player.
void HealthReadout::OnCreated() {
  vest_ = store().GetInt(framework_keys::kReduceDamage) == 1;
  if (!vest_) SetBar(armorBar, 0.0f);
}

// Looked for once: a HUD without a player costs no search every frame.
void HealthReadout::OnFirstFrame() {
  if (!player) player = host().world().FindObjectOfType<FPSPlayer>();
}

void HealthReadout::OnFrame() {
  const FPSPlayer* shown = player.Get();
  if (shown == nullptr || shown->hitPoints == lastHealth_) return;
  Draw(*shown);
}

void HealthReadout::Draw(const FPSPlayer& shown) {
  lastHealth_ = shown.hitPoints;
  const float armour = shown.hitPoints - shown.preArmorHitPoints;
  const Slider* armourShown = armorBar.Get();
  if (vest_ && armourShown != nullptr && armourShown->value > kArmorBarFloor) {
    SetBar(armorBar, armour);
    // A hit through the last of the armour reached the health as well.
    if (armour <= 0.0f) SetBar(healthBar, shown.hitPoints);
    return;
  }
  SetBar(healthBar, shown.hitPoints);
  // The mission's own start fills the armour bar from the hit points; without
  // the vest there is nothing to show.
  if (!vest_) SetBar(armorBar, 0.0f);
}

}  // namespace ds
