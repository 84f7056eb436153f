/*
 * Registers the combat types twice and passes if neither call fails.
 */
#include <gtest/gtest.h>

#include "combat/combat_types.h"

namespace ds {
namespace {

TEST(CombatTypes, RegisteringTwiceIsHarmless) {
  RegisterCombatTypes();
  RegisterCombatTypes();
}

}  // namespace
}  // namespace ds
