/*
 * Makes objects by name by handing each request to the scene manager's template store, keeping no
 * state of its own.
 */
#include "platform/app/resources.h"

#include <vector>

#include "platform/engine/load_error.h"
#include "platform/engine/scene_manager.h"

namespace ds {

GameObject* Resources::Load(std::string_view name, glm::vec3 position, glm::quat rotation,
                            GameObject* parent) {
  return host_.scenes().templates().Instantiate(name, position, rotation, parent);
}

GameObject* Resources::Spawn(std::string_view name) {
  return host_.scenes().templates().Instantiate(name);
}

bool Resources::Exists(std::string_view name) {
  std::vector<LoadError> errors;
  // Problems found on the way land in a local list that is dropped, which keeps the check quiet.
  return host_.scenes().templates().Find(name, errors) != nullptr;
}

}  // namespace ds
