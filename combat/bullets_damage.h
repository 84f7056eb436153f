#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

struct Collision;

// A damaging projectile: whatever breakable it strikes reads `Damage` in the
// same contact, and the projectile is gone at the end of that frame.
class BulletsDamage : public Component {
 public:
  static constexpr std::string_view kTypeName = "BulletsDamage";
  static void Describe(TypeBuilder<BulletsDamage>& t);

  // The projectile that made this contact, if it is one: on the struck
  // collider's object or on its body's.
  static const BulletsDamage* On(const Collision& collision);

  void OnCollisionEnter(const Collision& collision) override;

  int Damage = 34;
};

}  // namespace ds
