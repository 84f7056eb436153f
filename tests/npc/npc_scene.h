/*
 * Gives NPC tests a quiet host, a player to move about and helpers that run time forward. The
 * constructor registers the platform and NPC types before any member of a derived fixture is
 * built, so such members can add components in their own initialisers.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "npc/npc_types.h"
#include "platform/animation/animator.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/platform_types.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {

// An open field with the player, tagged "Player", standing at the origin.
class NpcScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  NpcScene() {
    RegisterPlatformTypes();
    RegisterNpcTypes();
    player.SetTag("Player");
  }

  World& world() { return host.world(); }
  void RunSeconds(double seconds) { host.RunSeconds(seconds, 60.0f); }
  void Frame() { host.Frame(kFrame); }
  // Level distance from `object` to the player.
  float ToPlayer(const GameObject& object) const {
    return glm::distance(object.transform().position(), player.transform().position());
  }
  void MovePlayer(glm::vec3 to) { player.transform().SetPosition(to); }

  Host host{QuietOptions()};
  // Must stay below host, whose world it is created in.
  GameObject& player = host.world().CreateObject("Player");
};

}  // namespace ds::testing
