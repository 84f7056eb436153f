#include "platform/platform_types.h"

namespace ds {

void RegisterPlatformTypes() {}

}  // namespace ds
