/*
 * A scene request or a fatal projectile contact schedules Crushing by name after kBreakDelay,
 * rather than calling it directly.
 */
#include "combat/door.h"

namespace ds {

void Door::Describe(TypeBuilder<Door>& t) {
  DescribeBreakable(t);
  t.Op("DoorDestroy", &Door::DoorDestroy);
}

void Door::DoorDestroy() {
  Health = 0;
  Invoke("Crushing", kBreakDelay);
}

void Door::OnCollisionEnter(const Collision& collision) {
  if (TakeProjectile(collision)) Invoke("Crushing", kBreakDelay);
}

}  // namespace ds
