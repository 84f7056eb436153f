#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class NpcAi;

// A beat that guards walk while they have no one to fight: the route's
// active children, in order, are its stops (where they stand when the route
// starts), and each guard in `walkers` walks them at `speed`, waits
// `waitTime` seconds at each and starts again from the first (or turns back
// at the ends with `pingPong`). A guard that spots the player, or is
// provoked, leaves its beat for good. The route lives in the level, so it
// can send guards placed from templates.
class PatrolRoute : public Component {
 public:
  static constexpr std::string_view kTypeName = "PatrolRoute";
  static void Describe(TypeBuilder<PatrolRoute>& t);

  Array<Ref<NpcAi>> walkers;
  float speed = 1.5f;
  float waitTime = 2.0f;
  bool pingPong = false;
  // How near a stop counts as there (flat distance).
  float arriveDistance = 0.6f;

  const std::vector<glm::vec3>& stops() const { return stops_; }
  // The stop after `index` on this route.
  int Next(int index, int& direction) const;

  void OnEnabled() override;

 private:
  std::vector<glm::vec3> stops_;
};

}  // namespace ds
