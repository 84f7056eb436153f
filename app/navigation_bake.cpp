/*
 * Plays the opening of every campaign mission on a headless host so that its navigation meshes get
 * built and written to a folder. BakeNavigation clears old meshes, then walks the chapters and
 * levels, giving each a fresh host and starting it through EnterMission. The first failure ends
 * the bake and leaves the meshes written so far.
 */
#include "app/navigation_bake.h"

#include <string>
#include <system_error>

#include "core/game_manager.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/navigation/navigation_world.h"
#include "platform/scenario/exit_code.h"

namespace ds {

namespace {

// One frame at 60 frames per second, in seconds.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kChapters = 3;
constexpr int kLevels = 10;

}  // namespace

bool EnterMission(Host& host, int chapter, int level) {
  // Level and chapter are set before the load, so they are already in place when the scene's
  // components wake. Levels count from 0 and chapters from 1.
  host.store().SetInt("SelectedLevel", level);
  GameManager::Statics(host).Mode = chapter;
  // Chapter 1 has its own scene; 2 and 3 share the other one.
  if (!host.scenes().LoadSceneNow(chapter == 1 ? "GamePlay" : "Sandstorm")) return false;
  host.Frame(kFrame);  // the objective dialog's first frame
  GameObject* begin = host.world().FindByPath("Dialogs/Objective/Start");
  if (!begin) return false;
  host.Tap(*begin);
  host.RunFrames(2, kFrame);  // the level's content switched on and its mesh made
  return true;
}

int BakeNavigation(const std::filesystem::path& content, const std::filesystem::path& out,
                   std::ostream& report) {
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  // Only files ending in .navmesh are removed, so other files in the folder survive. If it cannot
  // be opened, the error_code form gives an end iterator and the loop is skipped.
  for (const auto& entry : std::filesystem::directory_iterator(out, ec)) {
    if (entry.path().extension() == ".navmesh") std::filesystem::remove(entry.path(), ec);
  }
  int written = 0;
  for (int chapter = 1; chapter <= kChapters; ++chapter) {
    for (int level = 0; level < kLevels; ++level) {
      // A new host per level keeps the store and world of one mission from reaching the next; 3
      // chapters of 10 levels make 30 hosts.
      Host host(HostOptions{.contentDir = content, .echoLog = false});
      NavigationWorld& navigation = host.Service<NavigationWorld>();
      // The target folder is set before the mission starts, since the mesh is built during the
      // frames EnterMission runs.
      navigation.BakeInto(out);
      if (!EnterMission(host, chapter, level)) {
        report << "chapter " << chapter << " level " << level << " does not start\n";
        return kExitFailed;
      }
      if (!navigation.bakeError().empty()) {
        report << navigation.bakeError() << "\n";
        return kExitFailed;
      }
      written += navigation.baked();
    }
  }
  // Levels on one map share their meshes: later writes of one mesh replace
  // the same file.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(out, ec)) {
    // The comparison adds 1 or 0. If two levels write the same mesh, the build count rises by 2
    // but this one by 1.
    files += entry.path().extension() == ".navmesh";
  }
  report << "baked " << files << " navigation meshes (" << written << " built) into "
         << out.string() << "\n";
  return kExitOk;
}

}  // namespace ds
