#pragma once

namespace ds {

class Host;

// Per-mission flags shared by the mission controller, the damage code and the
// player controller. One set per host (see GameStatics):
//   StaticVariables& flags = StaticVariables::Of(host());
//   flags.isLastEnemy = true;
struct StaticVariables {
  bool isLastEnemy = false;  // the level's kill target has been reached
  bool InRedZone = false;    // the player stands inside "TheRedZone"
  bool isGrenadeTutorialActive = false;
  int HeadShotCounts = 0;  // headshots this mission

  // A new mission: clears everything but the grenade tutorial flag, which the
  // mission controller sets again itself for the tutorial level.
  void Reset();

  static StaticVariables& Of(Host& host);
};

}  // namespace ds
