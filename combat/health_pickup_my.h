#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class Button;
class FPSPlayer;
class Text;

// The player's medkit pouch, on the player object: shows how many medkits
// the save holds ("TotalMedKits", earned with every third headshot kill) and
// heals the player when the HUD's medic button is pressed.
class HealthPickupMy : public Component {
 public:
  static constexpr std::string_view kTypeName = "HealthPickupMy";
  static void Describe(TypeBuilder<HealthPickupMy>& t);

  // The medic button's click.
  void UseMedickit();
  void UpdateMedicKitCountTxt(int MedicKits);
  // A headshot cycle has just put one more medkit in the save.
  void MedkitAwarded();

  void OnFirstFrame() override;

  float healthToAdd = 25.0f;
  std::string pickupSound;
  std::string fullSound;
  Ref<Text> MedicKitCountTxt;
  Ref<Button> MedicUseBtn;
  Color NormalColor;
  Color HighlightColor;
  int TotalMedKits = 0;  // the count last read from the save
  Ref<FPSPlayer> PlayerComponent;

  // The medic button's attention animation, reached by its registered name.
  static constexpr std::string_view kAnimatorType = "UIAnimator";

 private:
  void ShowMedkitsReady();
  void ShowNoMedkits();
  void SetAttentionAnimation(bool on);
  void Play(const std::string& clip);
};

}  // namespace ds
