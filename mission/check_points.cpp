#include "mission/check_points.h"

#include "core/save_keys.h"
#include "platform/engine/missing_reference.h"
#include "platform/physics/collider.h"

namespace ds {

void CheckPoints::Describe(TypeBuilder<CheckPoints>& t) {
  t.Field("WayPoints", &CheckPoints::WayPoints)
      .Field("Waypoint", &CheckPoints::Waypoint)
      .Field("Arrow", &CheckPoints::Arrow)
      .Field("selectedLevel", &CheckPoints::selectedLevel)
      .Field("currentWayPoint", &CheckPoints::currentWayPoint)
      .Field("length", &CheckPoints::length);
}

void CheckPoints::OnFirstFrame() {
  selectedLevel = Get(store(), keys::SelectedLevel);
  GameObject& group = *WayPoints[selectedLevel];
  group.SetActive(true);
  CollectWaypoints(group);
  length = Waypoint.Length();
  currentWayPoint = 0;
}

// Every active object below the group, parents before children, in the
// order of the hierarchy: the chain is the order the level designer wrote.
void CheckPoints::CollectWaypoints(GameObject& group) {
  Waypoint.clear();
  auto visit = [&](const GameObject& object, auto& self) -> void {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
      GameObject& child = *object.child(i);
      if (!child.activeInHierarchy()) continue;
      Waypoint.push_back(&child);
      self(child, self);
    }
  };
  visit(group, visit);
}

void CheckPoints::OnFrame() {
  if (currentWayPoint >= length) return;
  Transform& arrow = Arrow->transform();
  const glm::vec3 next = Waypoint[currentWayPoint]->transform().position();
  arrow.LookAt({next.x, arrow.position().y, next.z});
}

void CheckPoints::OnTriggerEnter(Collider& other) {
  GameObject& entered = other.gameObject();
  if (!entered.CompareTag(kWaypointTag)) return;
  // It goes at the end of the frame: a second collider of the player reaching
  // it meanwhile must not count it again (and skip the next waypoint).
  if (entered.isPendingDestroy()) return;
  // A next waypoint that cannot be switched on says so; this one still goes.
  if (currentWayPoint < length - 1) {
    gameObject().world().Guarded(*this, "OnTriggerEnter", [&] {
      GameObject& next = *Waypoint[currentWayPoint + 1];
      auto* box = next.GetComponent<BoxCollider>();
      if (box == nullptr) ThrowMissing("'" + next.Path() + "' has no BoxCollider");
      box->SetEnabled(true);
    });
  }
  gameObject().world().Destroy(entered);
  ++currentWayPoint;
}

}  // namespace ds
