#include "armory/armory_types.h"

#include "armory/inventory.h"
#include "armory/upgrade.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterArmoryTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<Inventory>();
  registry.Add<Upgrade>();
}

}  // namespace ds
