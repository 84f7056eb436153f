#include "combat/health_pickup_my.h"

#include "core/save_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/named_calls.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ds {

void HealthPickupMy::Describe(TypeBuilder<HealthPickupMy>& t) {
  t.Field("healthToAdd", &HealthPickupMy::healthToAdd)
      .Field("pickupSound", &HealthPickupMy::pickupSound)
      .Field("fullSound", &HealthPickupMy::fullSound)
      .Field("MedicKitCountTxt", &HealthPickupMy::MedicKitCountTxt)
      .Field("MedicUseBtn", &HealthPickupMy::MedicUseBtn)
      .Field("NormalColor", &HealthPickupMy::NormalColor)
      .Field("HighlightColor", &HealthPickupMy::HighlightColor)
      .Field("TotalMedKits", &HealthPickupMy::TotalMedKits)
      .Field("PlayerComponent", &HealthPickupMy::PlayerComponent)
      .Op("UseMedickit", &HealthPickupMy::UseMedickit)
      .Op("UpdateMedicKitCountTxt", &HealthPickupMy::UpdateMedicKitCountTxt);
}

void HealthPickupMy::OnFirstFrame() {
  PlayerComponent = gameObject().GetComponent<FPSPlayer>();
  if (!Has(store(), keys::TotalMedKits)) Set(store(), keys::TotalMedKits, 0);
  TotalMedKits = Get(store(), keys::TotalMedKits);
  UpdateMedicKitCountTxt(TotalMedKits);
  if (TotalMedKits > 0) ShowMedkitsReady();
}

void HealthPickupMy::UseMedickit() {
  if (Get(store(), keys::TotalMedKits) < 1) return;
  if (!PlayerComponent) PlayerComponent = gameObject().GetComponent<FPSPlayer>();
  FPSPlayer& player = *PlayerComponent;
  if (player.hitPoints >= player.maximumHitPoints) {
    Play(fullSound);
    return;
  }
  // A player below 1 hit point is beyond healing; the medkit is used all the same.
  player.HealPlayer(healthToAdd, false);
  Play(pickupSound);
  TotalMedKits = Add(store(), keys::TotalMedKits, -1);
  UpdateMedicKitCountTxt(TotalMedKits);
  if (TotalMedKits == 0) ShowNoMedkits();
}

void HealthPickupMy::UpdateMedicKitCountTxt(int MedicKits) {
  MedicKitCountTxt->text = std::to_string(MedicKits);
}

void HealthPickupMy::MedkitAwarded() {
  TotalMedKits = Get(store(), keys::TotalMedKits);
  UpdateMedicKitCountTxt(TotalMedKits);
  ShowMedkitsReady();
}

void HealthPickupMy::ShowMedkitsReady() {
  MedicUseBtn->interactable = true;
  // Switched off and on again, the animation plays from its start.
  SetAttentionAnimation(false);
  SetAttentionAnimation(true);
  MedicKitCountTxt->color = HighlightColor;
}

void HealthPickupMy::ShowNoMedkits() {
  MedicUseBtn->interactable = false;
  SetAttentionAnimation(false);
  if (auto* image = MedicUseBtn->gameObject().GetComponent<Image>()) image->color = NormalColor;
  MedicKitCountTxt->color = NormalColor;
}

// A button without the animation simply has none to play.
void HealthPickupMy::SetAttentionAnimation(bool on) {
  if (Component* animator = FindComponentNamed(MedicUseBtn->gameObject(), kAnimatorType)) {
    animator->SetEnabled(on);
  }
}

// Heard at the player at three quarters of full volume (the audio layer plays
// every clip at a point at full range and normal pitch).
void HealthPickupMy::Play(const std::string& clip) {
  if (clip.empty()) return;
  host().Service<AudioSystem>().PlayClipAtPoint(clip, transform().position(), 0.75f);
}

}  // namespace ds
