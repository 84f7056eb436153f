#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Arms another trigger: any body entering this volume switches on the
// collider of the object `triggerToActivate` (the next step of a climb, say).
// The scene names the collider by its object, as a collider of any shape.
class EdgeClimbTriggerActivate : public Component {
 public:
  static constexpr std::string_view kTypeName = "EdgeClimbTriggerActivate";
  static void Describe(TypeBuilder<EdgeClimbTriggerActivate>& t);

  void OnTriggerEnter(Collider& other) override;

  ObjectRef triggerToActivate;
};

}  // namespace ds
