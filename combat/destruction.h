#pragma once

#include "combat/breakable_object.h"
#include "platform/fps/hit.h"

namespace ds {

// A breakable prop: falls apart into prepared chunks at once when the player
// shoots it, when damaging projectiles wear it down, when anything knocks it
// faster than `strength`, on a tap when `BreakByClick` is set, or by itself
// after `AutoDestTime`. Once broken its own body is hidden and still.
class destruction : public BreakableObject, public HitReceiver {
 public:
  static constexpr std::string_view kTypeName = "destruction";
  static void Describe(TypeBuilder<destruction>& t);

  void OnCollisionEnter(const Collision& collision) override;
  // Only the player's shots break it; blasts and enemy fire do not.
  void ReceiveHit(const Hit& hit) override;

  float strength = 5.0f;  // the speed of impact above which a knock breaks it

 protected:
  void SwitchOff() override;
};

}  // namespace ds
