/*
 * Checks that registering the NPC types again does not throw and that two of them can be found by
 * name.
 */
#include <gtest/gtest.h>

#include "npc/npc_types.h"
#include "platform/engine/type_registry.h"

namespace ds {
namespace {

TEST(NpcTypes, RegisteringTwiceIsHarmless) {
  EXPECT_NO_THROW(RegisterNpcTypes());
  EXPECT_NO_THROW(RegisterNpcTypes());
  EXPECT_NE(TypeRegistry::Global().Find("Hostages"), nullptr);
  EXPECT_NE(TypeRegistry::Global().Find("CamelAi"), nullptr);
}

}  // namespace
}  // namespace ds
