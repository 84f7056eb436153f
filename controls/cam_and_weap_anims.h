#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// The values the camera and weapon animation clips drive (a bob, a recoil
// kick) for the camera controller to read. It does nothing itself.
class CamAndWeapAnims : public Component {
 public:
  static constexpr std::string_view kTypeName = "CamAndWeapAnims";
  static void Describe(TypeBuilder<CamAndWeapAnims>& t);

  glm::vec3 camPosAnim{0.0f};
  glm::vec3 camAngleAnim{0.0f};
  glm::vec3 weapPosAnim{0.0f};
  glm::vec3 weapAngleAnim{0.0f};
};

}  // namespace ds
