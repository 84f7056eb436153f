#include "services/services_types.h"

#include "platform/engine/type_registry.h"
#include "services/ads_controller.h"

namespace ds {

void RegisterServicesTypes() {
  TypeRegistry::Global().Add<AdsController>();
}

}  // namespace ds
