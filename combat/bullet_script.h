#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A short-lived bullet object (a shell, a tracer): it destroys itself
// `expiryTime` seconds of game time after its first frame, and does nothing
// else.
class BulletScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "BulletScript";
  static void Describe(TypeBuilder<BulletScript>& t);

  void OnFirstFrame() override;

  float expiryTime = 1.0f;
};

}  // namespace ds
