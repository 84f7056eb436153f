/*
 * Checks two parts of an enemy against a simulated clock: the remover that destroys the body some
 * time after it is switched on, and the map marker that keeps an icon above its character.
 */
#include "platform/fps/body_remover.h"

#include <gtest/gtest.h>

#include "platform/engine/object_ref.h"
#include "platform/engine/world.h"
#include "platform/fps/map_marker.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

class Bodies : public ::testing::Test {
 protected:
  Host host{QuietOptions()};
  GameObject& enemy = host.world().CreateObject("Enemy");
  BodyRemover& remover = enemy.AddComponent<BodyRemover>();
  // Turns false once the enemy is destroyed, where the plain reference above would dangle.
  ObjectRef body{&enemy};
};

TEST_F(Bodies, ALivingEnemyIsNeverRemoved) {
  host.RunSeconds(60.0);
  EXPECT_TRUE(body);
}

TEST_F(Bodies, ASwitchedOnRemoverTakesTheBodyAfterItsStayTimeInGameTime) {
  // The stay time counts from On(), so these 5 s do not use it up.
  host.RunSeconds(5.0);
  remover.On(3.0f);
  host.clock().SetTimeScale(0.5f);
  host.RunSeconds(5.8);
  EXPECT_TRUE(body) << "2.9 s of game time";
  // Another 0.2 s of game time makes 3.1 s, past the 3 s stay.
  host.RunSeconds(0.4);
  EXPECT_FALSE(body);
}

TEST_F(Bodies, SwitchingOffBeforeTheStayTimeKeepsTheBody) {
  remover.On(3.0f);
  host.RunSeconds(2.0);
  remover.Off();
  host.RunSeconds(5.0);
  EXPECT_TRUE(body);
}

TEST(MapMarkerTest, TheIconFollowsItsCharacterAndHidesWhenSwitchedOff) {
  Host host{QuietOptions()};
  GameObject& icon = host.world().CreateObject("Icon");
  GameObject& enemy = host.world().CreateObject("Enemy");
  // Kept inactive until the marker's fields are set, so that it starts with its icon and height in
  // place.
  enemy.SetActive(false);
  auto& marker = enemy.AddComponent<MapMarker>();
  marker.marker = &icon;
  marker.height = 10.0f;
  enemy.SetActive(true);

  enemy.transform().SetPosition({3, 0, 4});
  enemy.transform().LookAt({4, 5, 4});  // facing +x, tilted up
  host.RunFrames(1);
  EXPECT_EQ(icon.transform().position(), glm::vec3(3, 10, 4));
  EXPECT_NEAR(icon.transform().forward().x, 1.0f, 1e-5f) << "the heading only";
  EXPECT_NEAR(icon.transform().forward().y, 0.0f, 1e-5f);

  marker.SetEnabled(false);
  EXPECT_FALSE(icon.activeSelf());
  marker.SetEnabled(true);
  EXPECT_TRUE(icon.activeSelf());
}

}  // namespace
}  // namespace ds::testing
