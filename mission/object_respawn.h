#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/template_library.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Keeps one copy of an object in place: whenever its object has no children
// it makes a copy of `PrefebObj` there, as its child. A pickup kept under it
// is back on the frame after it is taken.
class ObjectRespawn : public Component {
 public:
  static constexpr std::string_view kTypeName = "ObjectRespawn";
  static void Describe(TypeBuilder<ObjectRespawn>& t);

  void OnFrame() override;

  TemplateRef PrefebObj;

 private:
  bool warned_ = false;
};

}  // namespace ds
