#include <gtest/gtest.h>

#include "platform/fps/input_state.h"
#include "tests/fps_player/player_body.h"
#include "tests/fps_player/player_rig.h"

namespace ds::testing {
namespace {

TEST(RedZone, InsideTheObjectNamedTheRedZoneOnly) {
  Host host{QuietOptions()};
  MissionRecord mission;
  mission.Install(host.Service<MissionHooks>());
  AddBox(host.world(), "Ground", {0, -0.5f, 0}, {200, 1, 200});
  AddBox(host.world(), "TheRedZone", {0, 1, 10}, {6, 2, 4}, true);  // z 8 to 12
  AddBox(host.world(), "OtherZone", {0, 1, 20}, {6, 2, 4}, true);   // z 18 to 22
  GameObject& player = host.world().CreateObject("Player");
  AddPlayerBody(player, {0, 0, 0}).walkSpeed = 4.0f;
  AddPlayer(player);
  InputRecord& input = host.Service<InputState>().record;

  input.moveY = 1.0f;
  host.RunSeconds(1.5);  // feet at z 6, capsule up to 6.5
  EXPECT_FALSE(mission.inRedZone);
  host.RunSeconds(1.0);  // z 10
  EXPECT_TRUE(mission.inRedZone);
  host.RunSeconds(2.0);  // z 18: left the red zone, inside the other one
  EXPECT_FALSE(mission.inRedZone);

  mission.inRedZone = true;
  host.RunSeconds(1.5);  // z 24: leaves the other zone
  EXPECT_TRUE(mission.inRedZone) << "other volumes do not touch the flag";
}

}  // namespace
}  // namespace ds::testing
