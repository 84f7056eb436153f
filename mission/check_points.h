#pragma once

#include <string_view>

#include "platform/engine/array.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/world.h"

namespace ds {

// The guidance arrow, on the player: it turns the HUD's `Arrow` (about the
// vertical only) towards the next waypoint of the level's chain, and each
// waypoint the player walks into (tagged "waypoint") goes, switching on the
// next one's box collider. Past the last waypoint the arrow stands still.
class CheckPoints : public Component {
 public:
  static constexpr std::string_view kTypeName = "CheckPoints";
  static void Describe(TypeBuilder<CheckPoints>& t);

  static constexpr std::string_view kWaypointTag = "waypoint";

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

  Array<ObjectRef> WayPoints;  // one waypoint group per level index
  Array<ObjectRef> Waypoint;   // the chain of this level, built on the first frame
  ObjectRef Arrow;
  int selectedLevel = 0;
  int currentWayPoint = 0;
  int length = 0;

 private:
  void CollectWaypoints(GameObject& group);
};

}  // namespace ds
