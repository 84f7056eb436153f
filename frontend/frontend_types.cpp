#include "frontend/frontend_types.h"

#include "frontend/chapter_selection.h"
#include "frontend/level_selection.h"
#include "frontend/loading.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterFrontendTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<ChapterSelection>();
  registry.Add<Level_Selection>();
  registry.Add<Loading>();
}

}  // namespace ds
