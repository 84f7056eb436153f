#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/host.h"
#include "platform/navigation/baked_nav_meshes.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_cache.h"
#include "platform/navigation/navigation_settings.h"

class dtCrowd;

namespace ds {

class NavAgent;
class PhysicsWorld;

// The loaded scene's navigation: the mesh, built from its static colliders
// the first time an agent or a query needs it and again whenever those
// colliders change, and the crowd that walks the agents along it, avoiding
// one another, once a frame in game time (so a time scale of 0 holds them).
// Without a mesh (no static colliders, or an agent off the mesh) agents walk
// in straight lines.
class NavigationWorld : public HostService {
 public:
  explicit NavigationWorld(Host& host);
  ~NavigationWorld() override;

  // The mesh, up to date with the scene's static colliders.
  const NavMesh& Mesh();
  // Baked meshes come from `folder` instead of the build's or the installed
  // game's own.
  void ReadBakedFrom(std::filesystem::path folder);
  // From now on each mesh is built (none is read from a bake) and written
  // into `folder` for the build's bake.
  void BakeInto(std::filesystem::path folder);
  // Meshes written for the bake so far, and the first failure to write one.
  int baked() const { return bakedCount_; }
  const std::string& bakeError() const { return bakeError_; }
  // True when the mesh has polygons to walk on.
  bool hasMesh() { return Mesh().polygonCount() > 0; }
  // How many static colliders the current mesh was built from.
  int colliderCount() const { return colliders_; }
  // Rebuilds on the next use even if nothing seems to have changed (a static
  // collider moved, or the settings did).
  void Invalidate() { dirty_ = true; }
  const NavigationSettings& settings() const { return settings_; }
  void SetSettings(const NavigationSettings& settings);

  NavPath FindPath(glm::vec3 from, glm::vec3 to) { return Mesh().FindPath(from, to); }

  // Agents join while they are live; the world moves those on the mesh.
  void Join(NavAgent& agent);
  void Leave(NavAgent& agent);
  // Hands the agent's destination or stop to the crowd now, so that the
  // agent's path is planned on the next frame.
  void Steer(NavAgent& agent);
  // The distance left along the agent's path, or nothing when the crowd is
  // not walking it (the agent then measures the straight line).
  std::optional<float> RemainingOnPath(const NavAgent& agent) const;

 private:
  void Frame();
  void Refresh();
  void Rebuild();
  void Bake(const NavGeometry& geometry, const std::vector<unsigned char>& data);
  bool Place(NavAgent& agent);
  void Unplace(NavAgent& agent);
  void Sync(NavAgent& agent);
  void Halt(NavAgent& agent);
  void WriteBack(NavAgent& agent, float dt);

  Host& host_;
  PhysicsWorld& physics_;
  NavigationSettings settings_;
  NavMesh mesh_;
  NavMeshCache meshes_;  // the meshes of levels played lately
  BakedNavMeshes baked_{BakedNavMeshes::DefaultFolder()};
  bool baking_ = false;  // each mesh built is written into `baked_`'s folder
  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const;
  };
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  std::vector<NavAgent*> agents_;  // in joining order, so that runs repeat
  std::uint64_t seenChanges_ = ~0ull;
  std::uint64_t builtKey_ = 0;
  bool dirty_ = true;
  int colliders_ = 0;
  int bakedCount_ = 0;
  std::string bakeError_;
};

}  // namespace ds
