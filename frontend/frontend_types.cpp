#include "frontend/frontend_types.h"

#include "platform/engine/type_registry.h"

namespace ds {

void RegisterFrontendTypes() {
  [[maybe_unused]] TypeRegistry& registry = TypeRegistry::Global();
}

}  // namespace ds
