#pragma once

#include <functional>

#include "platform/engine/host.h"

namespace ds {

// What the shooter framework needs of the running mission, and nothing more.
// The game's mission controller installs these when it starts; tests install
// their own. Unset hooks do nothing and unset flags read false.
class MissionHooks : public HostService {
 public:
  explicit MissionHooks(Host&) {}

  // The player died or was left with fewer than 2 hit points.
  std::function<void()> levelFailed;
  // A wave enemy died that reports no death of its own (see below).
  std::function<void()> updateKills;
  // The NPC's own health reports its death to the mission (the game's
  // damage component does): the wave manager then leaves it out of its
  // kill reports, so that each kill counts once. Asked as the NPC appears.
  std::function<bool(const GameObject& npc)> reportsOwnDeath;
  // The last tutorial grenade was thrown: check the outcome after `delay`
  // seconds of game time.
  std::function<void(double delay)> scheduleGrenadeCheck;
  // The grenade tutorial is running (no "TotalGrenade" writes meanwhile).
  std::function<bool()> grenadeTutorialActive;
  // The player entered or left the object named "TheRedZone".
  std::function<void(bool inside)> setInRedZone;
  // The game's test mode: the player controller makes the player invulnerable.
  std::function<bool()> testMode;
  // The mission's headshot count, which the player controller's medic panel
  // resets once a medkit has been awarded for it.
  std::function<int()> headShotCount;
  std::function<void(int)> setHeadShotCount;
  // The player pressed pause or main menu; the mission owns pausing and its
  // dialog, so the framework only asks.
  std::function<void()> requestPause;

  void LevelFailed() const {
    if (levelFailed) levelFailed();
  }
  void UpdateKills() const {
    if (updateKills) updateKills();
  }
  bool ReportsOwnDeath(const GameObject& npc) const {
    return reportsOwnDeath && reportsOwnDeath(npc);
  }
  void ScheduleGrenadeCheck(double delay) const {
    if (scheduleGrenadeCheck) scheduleGrenadeCheck(delay);
  }
  bool GrenadeTutorialActive() const { return grenadeTutorialActive && grenadeTutorialActive(); }
  void SetInRedZone(bool inside) const {
    if (setInRedZone) setInRedZone(inside);
  }
  bool TestMode() const { return testMode && testMode(); }
  int HeadShotCount() const { return headShotCount ? headShotCount() : 0; }
  void SetHeadShotCount(int count) const {
    if (setHeadShotCount) setHeadShotCount(count);
  }
  void RequestPause() const {
    if (requestPause) requestPause();
  }
};

}  // namespace ds
