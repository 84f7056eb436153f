/*
 * Reports whether a loaded scene's navigation mesh builds and which places agents use lie off it.
 * CheckNavigation brings the mesh up to date, returns early when there are no static colliders or
 * no mesh, and otherwise walks the object tree and then the NavPlaces components. PlaceCheck turns
 * each miss into a LoadError in the shared report.
 */
#include "platform/navigation/navigation_check.h"

#include <cstdio>

#include "platform/engine/host.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/fps/npc_spawner.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_places.h"
#include "platform/navigation/navigation_world.h"
#include "platform/scenario/counted.h"

namespace ds {

namespace {

constexpr const char* kWaypointTag = "waypoint";

std::string Where(glm::vec3 p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

// Visits a parent before its children, depth first.
template <class F>
void ForEachObject(GameObject& object, F&& visit) {
  visit(object);
  for (std::size_t i = 0; i < object.childCount(); ++i) ForEachObject(*object.child(i), visit);
}

class PlaceCheck {
 public:
  PlaceCheck(const NavMesh& mesh, const std::string& file, NavigationReport& report)
      : mesh_(mesh), file_(file), report_(report) {}

  void Check(const GameObject& place, std::string_view what, std::string field = {}) {
    const glm::vec3 at = place.transform().position();
    // FindPath snaps its ends with the same reach, so a place that passes can serve as either end
    // of a path.
    if (mesh_.Nearest(at)) return;
    LoadError e;
    e.file = file_;
    e.objectPath = place.Path();
    e.field = std::move(field);
    e.message = std::string(what) + " at " + Where(at) + " is off the navigation mesh";
    report_.problems.push_back(std::move(e));
  }

 private:
  const NavMesh& mesh_;
  const std::string& file_;
  NavigationReport& report_;
};

// Whether anything in the scene would walk: agents, spawners or places.
bool HasWalkers(const World& world) {
  return !world.FindObjectsOfType<NavAgent>(true).empty() ||
         !world.FindObjectsOfType<NpcSpawner>(true).empty() ||
         !world.FindObjectsOfType<NavPlaces>(true).empty();
}

}  // namespace

NavigationReport CheckNavigation(Host& host, const std::string& sceneFile) {
  NavigationReport report;
  NavigationWorld& navigation = host.Service<NavigationWorld>();
  // Mesh() refreshes stale geometry, so it has to come before the collider count is read.
  const NavMesh& mesh = navigation.Mesh();
  World& world = host.world();
  // Tested before built(), because a level without colliders also fails to build, and here that is
  // a summary rather than a problem.
  if (navigation.colliderCount() == 0) {
    report.summary = HasWalkers(world) ? "no static colliders: agents walk in straight lines"
                                       : "no static colliders";
    return report;
  }
  if (!mesh.built()) {
    LoadError e;
    e.file = sceneFile;
    e.message = "the navigation mesh does not build: " + mesh.error();
    report.problems.push_back(std::move(e));
    report.summary = "navigation mesh does not build";
    return report;
  }
  // A mesh of 0 polygons gets this far as well; each place checked below is then a problem.
  report.summary = "navigation mesh of " + Counted(mesh.polygonCount(), "polygon") + " from " +
                   Counted(navigation.colliderCount(), "static collider");

  PlaceCheck check(mesh, sceneFile, report);
  // An object that is both a way-point and an agent is checked twice and can give two problems.
  for (std::size_t i = 0; i < world.rootCount(); ++i) {
    ForEachObject(*world.root(i), [&](const GameObject& o) {
      if (o.CompareTag(kWaypointTag)) check.Check(o, "a way-point");
      if (o.GetComponent<NavAgent>()) check.Check(o, "an agent");
    });
  }
  for (const NavPlaces* places : world.FindObjectsOfType<NavPlaces>(true)) {
    places->ForEachNavPlace([&](std::string_view field, const GameObject& place) {
      check.Check(place, "a place an agent is sent to", std::string(field));
    });
  }
  return report;
}

}  // namespace ds
