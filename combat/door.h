#pragma once

#include "combat/breakable_object.h"

namespace ds {

// A door or barricade that falls apart into prepared chunks: worn down by
// damaging projectiles, broken by a tap when `BreakByClick` is set, on request
// from a scene event (`DoorDestroy`) or by itself after `AutoDestTime`.
class Door : public BreakableObject {
 public:
  static constexpr std::string_view kTypeName = "Door";
  static void Describe(TypeBuilder<Door>& t);

  // Breaks the door shortly, whatever health it has left.
  void DoorDestroy();

  // Every fatal contact until the collider goes off breaks it again shortly
  // after, so the door breaks a moment after the last of a burst.
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace ds
