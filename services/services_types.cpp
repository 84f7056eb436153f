/*
 * Adds the ad controller and the rating component to the one global type registry.
 */
#include "services/services_types.h"

#include "platform/engine/type_registry.h"
#include "services/ads_controller.h"
#include "services/in_app_reviews.h"

namespace ds {

void RegisterServicesTypes() {
  TypeRegistry::Global().Add<AdsController>();
  TypeRegistry::Global().Add<InAppReviews>();
}

}  // namespace ds
