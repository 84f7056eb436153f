/*
 * Describes the marker to the type builder with no fields or operations.
 */
#include "combat/projectile.h"

namespace ds {

void Projectile::Describe(TypeBuilder<Projectile>&) {}

}  // namespace ds
