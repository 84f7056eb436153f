/*
 * Adds the four armory components to the global type registry, so that content naming them can be
 * loaded.
 */
#include "armory/armory_types.h"

#include "armory/buy_vest.h"
#include "armory/inventory.h"
#include "armory/upgrade.h"
#include "armory/vehicle_selection.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterArmoryTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<Inventory>();
  registry.Add<Upgrade>();
  registry.Add<BuyVest>();
  registry.Add<VehicleSelection>();
}

}  // namespace ds
