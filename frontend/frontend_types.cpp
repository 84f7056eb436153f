#include "frontend/frontend_types.h"

#include "frontend/json_data.h"
#include "frontend/main_menus.h"
#include "frontend/privacy_policy.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterFrontendTypes() {
  [[maybe_unused]] TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<PrivacyPolicy>();
  registry.Add<MainMenus>();
  registry.Add<JSONData>();
}

}  // namespace ds
