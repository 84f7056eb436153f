#include "platform/platform_types.h"

#include "platform/standins.h"

namespace ds {

void RegisterPlatformTypes() {
  RegisterStandInTypes();
}

}  // namespace ds
