#include "platform/navigation/baked_nav_meshes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/host.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/collider.h"
#include "tests/standins/quiet_host.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A 30 m yard with a wall along z = 0 and a 2 m doorway at x = 5, shut by a
// door when `shut`.
void BuildYard(Host& host, bool shut) {
  auto box = [&](const char* name, glm::vec3 center, glm::vec3 size) {
    GameObject& object = host.world().CreateObject(name);
    object.transform().SetPosition(center);
    object.AddComponent<BoxCollider>().size = size;
  };
  box("Ground", {0, -0.5f, 0}, {30, 1, 30});
  box("WallW", {-5.5f, 1.5f, 0}, {19, 3, 0.4f});
  box("WallE", {10.5f, 1.5f, 0}, {9, 3, 0.4f});
  if (shut) box("Door", {5, 1.5f, 0}, {2.2f, 3, 0.4f});
}

bool WayThrough(Host& host) {
  return !host.Service<NavigationWorld>().FindPath({0, 0, -8}, {0, 0, 8}).partial;
}

TEST(BakedNavMeshes, AFileServesExactlyTheTrianglesAndSettingsItWasBakedFrom) {
  TempFolder folder;
  const BakedNavMeshes baked(folder.path());
  NavGeometry geometry;
  geometry.AddBox(glm::mat4(1.0f), {0, 0, 0}, {10, 1, 10});
  const NavigationSettings settings;
  const std::vector<unsigned char> data{1, 2, 3, 4, 5};
  std::string why;
  ASSERT_TRUE(baked.Write(geometry, settings, data, why)) << why;
  EXPECT_EQ(baked.Find(geometry, settings), data);

  NavGeometry moved = geometry;
  moved.vertices[0] += 0.001f;
  EXPECT_FALSE(baked.Find(moved, settings)) << "an edited level";
  NavigationSettings finer;
  finer.cellSize = 0.25f;
  EXPECT_FALSE(baked.Find(geometry, finer)) << "other settings";
  EXPECT_FALSE(BakedNavMeshes(folder.path() / "none").Find(geometry, settings)) << "no folder";

  // A file cut short reads as no mesh.
  const std::filesystem::path file = *std::filesystem::directory_iterator(folder.path());
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 2);
  EXPECT_FALSE(baked.Find(geometry, settings));
}

// The bake writes what a level builds, and a host reading the bake loads it
// instead of building: a baked file that holds the shut yard's mesh under
// the open yard's triangles leaves the open yard with no way through.
TEST(BakedNavMeshes, AHostLoadsTheBakedMeshOfItsLevelInsteadOfBuildingIt) {
  TempFolder shutBake, openBake;
  std::vector<unsigned char> shutMesh;
  {
    Host host{QuietOptions()};
    host.Service<NavigationWorld>().BakeInto(shutBake.path());
    BuildYard(host, true);
    host.Frame(kFrame);
    ASSERT_FALSE(WayThrough(host));
    EXPECT_EQ(host.Service<NavigationWorld>().baked(), 1);
    const auto data =
        BakedNavMeshes(shutBake.path())
            .Find(CollectStaticGeometry(host.world()), host.Service<NavigationWorld>().settings());
    ASSERT_TRUE(data);
    shutMesh = *data;
  }
  Host host{QuietOptions()};
  BuildYard(host, false);
  std::string why;
  ASSERT_TRUE(BakedNavMeshes(openBake.path())
                  .Write(CollectStaticGeometry(host.world()),
                         host.Service<NavigationWorld>().settings(), shutMesh, why));
  host.Service<NavigationWorld>().ReadBakedFrom(openBake.path());
  host.Frame(kFrame);
  EXPECT_FALSE(WayThrough(host)) << "the baked mesh, not a build";

  Host fresh{QuietOptions()};
  BuildYard(fresh, false);
  fresh.Service<NavigationWorld>().ReadBakedFrom(shutBake.path());
  fresh.Frame(kFrame);
  EXPECT_TRUE(WayThrough(fresh)) << "another level's bake is not used";
}

}  // namespace
}  // namespace ds::testing
