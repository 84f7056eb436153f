#pragma once

#include <cstddef>
#include <list>
#include <vector>

#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/navigation_settings.h"

namespace ds {

// Navigation meshes already built, as Detour's data, by the geometry and the
// settings they were built from. A retried mission, or the next mission on
// the same chapter's level, loads its mesh instead of building it again:
// Recast builds the same data from the same triangles, so a mesh found here
// is the mesh a build would make. Holds the few most recently used: a
// chapter's level and the variants of its missions, tens of kilobytes each.
class NavMeshCache {
 public:
  explicit NavMeshCache(std::size_t capacity = 8) : capacity_(capacity) {}

  // The data built from exactly `geometry` with `settings`, or nothing.
  const std::vector<unsigned char>* Find(const NavGeometry& geometry,
                                         const NavigationSettings& settings);
  // Keeps `data` (with a capacity of 0, nothing) and returns the data kept.
  const std::vector<unsigned char>* Keep(const NavGeometry& geometry,
                                         const NavigationSettings& settings,
                                         std::vector<unsigned char> data);

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    NavigationSettings settings;
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> data;
  };
  std::list<Entry> entries_;  // the most recently used first
  std::size_t capacity_;
};

}  // namespace ds
