#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/navigation/navigation_settings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace ds {

struct NavGeometry;

// A path from one point to another along the mesh: its corners, from the
// start to the end. A partial path ends at the reachable point nearest to
// the destination.
struct NavPath {
  std::vector<glm::vec3> corners;
  bool partial = false;

  float length() const;
};

// A point on the mesh and the polygon it lies on.
struct NavPoint {
  glm::vec3 position{0.0f};
  unsigned int polygon = 0;  // Detour's reference; 0 is none
};

// A navigation mesh built with Recast from level geometry and queried with
// Detour. One tile covers the whole level.
class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds from `geometry`; false (with `error()` saying why) when Recast or
  // Detour refuse it. A level with no walkable surface builds, with no polygons.
  // `built`, when given, receives Detour's data of the mesh (empty when it
  // has no polygons), for `Load`.
  bool Build(const NavGeometry& geometry, const NavigationSettings& settings,
             std::vector<unsigned char>* built = nullptr);
  // The mesh of the data a successful build with `settings` handed back.
  bool Load(const std::vector<unsigned char>& data, const NavigationSettings& settings);

  bool built() const { return built_; }
  int polygonCount() const { return polygons_; }
  const std::string& error() const { return error_; }
  const NavigationSettings& settings() const { return settings_; }

  // The nearest point on the mesh within the agent's reach of `point`: a
  // radius across and a height up or down.
  std::optional<NavPoint> Nearest(glm::vec3 point) const;
  // The nearest point within `halfExtents` of `point`.
  std::optional<NavPoint> Nearest(glm::vec3 point, glm::vec3 halfExtents) const;
  // The path between two points near the mesh; empty corners when either
  // end is off it.
  NavPath FindPath(glm::vec3 from, glm::vec3 to) const;

  dtNavMesh* detourMesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  const dtQueryFilter& filter() const { return *filter_; }

  // How far points may lie from the mesh and still count as on it.
  glm::vec3 reach() const;

 private:
  void Free();
  // Detour's mesh and its query on `data` (Detour's allocation, which the
  // mesh now owns).
  bool Adopt(unsigned char* data, int size);

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  NavigationSettings settings_;
  int polygons_ = 0;
  bool built_ = false;
  std::string error_;
};

}  // namespace ds
