#include <gtest/gtest.h>

#include "npc/npc_types.h"

namespace ds {
namespace {

TEST(NpcTypes, RegisteringTwiceIsHarmless) {
  RegisterNpcTypes();
  RegisterNpcTypes();
}

}  // namespace
}  // namespace ds
