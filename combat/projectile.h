#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A marker that scenes may put on projectile objects; it has no fields and
// does nothing.
class Projectile : public Component {
 public:
  static constexpr std::string_view kTypeName = "Projectile";
  static void Describe(TypeBuilder<Projectile>& t);
};

}  // namespace ds
