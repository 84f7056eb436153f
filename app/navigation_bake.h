#pragma once

#include <filesystem>
#include <ostream>

namespace ds {

class Host;

// Enters chapter `chapter`'s level `level` as the level selection does: the
// mission scene loaded, its objective's Start tapped, and the first frames
// of the level's own content run (its navigation mesh made). False when the
// mission does not start.
bool EnterMission(Host& host, int chapter, int level);

// Bakes the navigation mesh of every level a mission of the campaign starts
// on: for each chapter and level, the mission scene loaded on a fresh host,
// its objective's Start tapped, and each mesh the level builds written into
// `out` (emptied of older meshes first). Says what it wrote; the exit code
// is non-zero when a mission does not start or a file cannot be written.
int BakeNavigation(const std::filesystem::path& content, const std::filesystem::path& out,
                   std::ostream& report);

}  // namespace ds
