#pragma once

#include <functional>
#include <string_view>

namespace ds {

class GameObject;

// Implemented by components that send agents to places set in the scene
// (spawn points, way-points), so that the content check can make sure each
// place is on the navigation mesh.
class NavPlaces {
 public:
  virtual ~NavPlaces() = default;
  // Every place, with the field that holds it.
  virtual void ForEachNavPlace(
      const std::function<void(std::string_view field, const GameObject& place)>& visit) const = 0;
};

}  // namespace ds
