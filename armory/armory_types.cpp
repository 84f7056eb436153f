#include "armory/armory_types.h"

#include "platform/engine/type_registry.h"

namespace ds {

void RegisterArmoryTypes() {
  [[maybe_unused]] TypeRegistry& registry = TypeRegistry::Global();
}

}  // namespace ds
