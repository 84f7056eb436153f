/*
 * Binds the names "intensity" and "color" to the light's members.
 */
#include "platform/render/light.h"

namespace ds {

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("intensity", &Light::intensity).Field("color", &Light::color);
}

}  // namespace ds
