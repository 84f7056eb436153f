/*
 * Reads a route's stops from its active children, points the walkers back at the route and works
 * out which stop follows which.
 */
#include "platform/fps/patrol_route.h"

#include "platform/engine/object.h"
#include "platform/fps/npc_ai.h"

namespace ds {

void PatrolRoute::Describe(TypeBuilder<PatrolRoute>& t) {
  t.Field("walkers", &PatrolRoute::walkers)
      .Field("speed", &PatrolRoute::speed)
      .Field("waitTime", &PatrolRoute::waitTime)
      .Field("pingPong", &PatrolRoute::pingPong)
      .Field("arriveDistance", &PatrolRoute::arriveDistance);
}

void PatrolRoute::OnEnabled() {
  stops_.clear();
  const GameObject& route = gameObject();
  for (std::size_t i = 0; i < route.childCount(); ++i) {
    const GameObject* stop = route.child(i);
    if (stop->activeSelf()) stops_.push_back(stop->transform().position());
  }
  for (const Ref<NpcAi>& walker : walkers) {
    if (NpcAi* ai = walker.Get()) ai->patrol = this;
  }
}

int PatrolRoute::Next(int index, int& direction) const {
  const int count = int(stops_.size());
  if (count < 2) return 0;
  if (!pingPong) return (index + 1) % count;
  // With three stops, going up from index 2 would give 3, so the direction flips and 1 comes next.
  // The caller has to keep direction between calls for the walk back to continue.
  if (index + direction < 0 || index + direction >= count) direction = -direction;
  return index + direction;
}

}  // namespace ds
