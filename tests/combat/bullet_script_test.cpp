#include <gtest/gtest.h>

#include "combat/bullet_script.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// A spent bullet goes `expiryTime` seconds of game time after its first
// frame, even when it is hidden meanwhile; a paused world keeps it.
TEST(BulletScript, DestroysItsObjectAfterItsExpiryTimeInGameTime) {
  Host host{QuietOptions()};
  GameObject& shell = host.world().CreateObject("Shell");
  shell.AddComponent<BulletScript>().expiryTime = 2.0f;
  const ObjectRef ref(&shell);
  host.RunSeconds(1.0);
  shell.SetActive(false);
  host.clock().SetPauseHold(true);
  host.RunSeconds(5.0);
  EXPECT_TRUE(ref.Get() != nullptr) << "paused";
  host.clock().SetPauseHold(false);
  host.RunSeconds(0.9);
  EXPECT_TRUE(ref.Get() != nullptr);
  host.RunSeconds(0.2);
  EXPECT_TRUE(ref.Get() == nullptr);
}

}  // namespace
}  // namespace ds::testing
