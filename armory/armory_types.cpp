#include "armory/armory_types.h"

#include "armory/buy_vest.h"
#include "armory/vehicle_selection.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterArmoryTypes() {
  [[maybe_unused]] TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<BuyVest>();
  registry.Add<VehicleSelection>();
}

}  // namespace ds
