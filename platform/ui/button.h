#pragma once

#include "platform/engine/component.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A UI button. A tap on its object, or the Click operation (scenarios,
// scene events), raises onClick; a greyed-out or hidden button does nothing.
class Button : public Component {
 public:
  static constexpr std::string_view kTypeName = "Button";
  static void Describe(TypeBuilder<Button>& t);

  void Click();
  void OnTapped() override { Click(); }

  bool interactable = true;
  SceneEvent onClick;
};

}  // namespace ds
