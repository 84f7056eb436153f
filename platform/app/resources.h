#pragma once

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/host.h"

namespace ds {

class GameObject;

// Objects loaded by name at run time. Every such resource is an object
// template (<content>/templates/<name>.yaml).
class Resources : public HostService {
 public:
  explicit Resources(Host& host) : host_(host) {}

  // A new copy of the template in the world, placed in world space (also
  // under `parent`). A missing or broken template logs a line and gives nullptr.
  GameObject* Load(std::string_view name, glm::vec3 position = glm::vec3(0.0f),
                   glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                   GameObject* parent = nullptr);
  // A new copy at the scene root where the template itself places it. A
  // missing or broken template logs a line and gives nullptr.
  GameObject* Spawn(std::string_view name);
  // True when the template exists and checks out; logs nothing.
  bool Exists(std::string_view name);

 private:
  Host& host_;
};

}  // namespace ds
