/*
 * Keeps built meshes in a list ordered by last use. A hit needs equal settings and identical
 * vertex and triangle arrays, compared in full.
 */
#include "platform/navigation/nav_mesh_cache.h"

#include <utility>

namespace ds {

const std::vector<unsigned char>* NavMeshCache::Find(const NavGeometry& geometry,
                                                     const NavigationSettings& settings) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->settings == settings && it->vertices == geometry.vertices &&
        it->triangles == geometry.triangles) {
      // Relinks the entry without copying it, so pointers to its data stay valid until a later
      // Keep evicts it from the back.
      entries_.splice(entries_.begin(), entries_, it);
      return &entries_.front().data;
    }
  }
  return nullptr;
}

const std::vector<unsigned char>* NavMeshCache::Keep(const NavGeometry& geometry,
                                                     const NavigationSettings& settings,
                                                     std::vector<unsigned char> data) {
  if (capacity_ == 0) return nullptr;
  if (entries_.size() >= capacity_) entries_.pop_back();
  entries_.push_front({settings, geometry.vertices, geometry.triangles, std::move(data)});
  return &entries_.front().data;
}

}  // namespace ds
