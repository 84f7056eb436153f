/*
 * Adds the six front end component types to the global registry. Fields and operations are listed
 * in a class's own Describe, so only the type is named here.
 */
#include "frontend/frontend_types.h"

#include "frontend/chapter_selection.h"
#include "frontend/json_data.h"
#include "frontend/level_selection.h"
#include "frontend/loading.h"
#include "frontend/main_menus.h"
#include "frontend/privacy_policy.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterFrontendTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<PrivacyPolicy>();
  registry.Add<MainMenus>();
  registry.Add<JSONData>();
  registry.Add<ChapterSelection>();
  registry.Add<Level_Selection>();
  registry.Add<Loading>();
}

}  // namespace ds
