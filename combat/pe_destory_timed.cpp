/*
 * Gives the type builder an empty description: nothing to set or call.
 */
#include "combat/pe_destory_timed.h"

namespace ds {

void PEDestoryTimed::Describe(TypeBuilder<PEDestoryTimed>&) {}

}  // namespace ds
