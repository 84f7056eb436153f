#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/navigation_settings.h"

namespace ds {

// Navigation meshes baked when the game is built, one file for each level a
// mission starts on, as a shipped game carries its baked meshes instead of
// making them while the player waits. A file holds the triangles and settings
// it was built from, and is used only for exactly those: a level edited
// since the bake, or a scene the bake never saw, builds its mesh as before.
class BakedNavMeshes {
 public:
  explicit BakedNavMeshes(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The installed game's baked meshes, else those of the build tree.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& folder() const { return folder_; }
  // Detour's data for exactly `geometry` and `settings`, or nothing (no
  // such file, or one that does not read back whole).
  std::optional<std::vector<unsigned char>> Find(const NavGeometry& geometry,
                                                 const NavigationSettings& settings) const;
  // Writes the mesh's file; false with the reason when it cannot.
  bool Write(const NavGeometry& geometry, const NavigationSettings& settings,
             const std::vector<unsigned char>& data, std::string& why) const;

 private:
  // A mesh's file is named by a hash of its header (settings and triangles).
  std::filesystem::path FileOf(const std::string& header) const;

  std::filesystem::path folder_;
};

}  // namespace ds
