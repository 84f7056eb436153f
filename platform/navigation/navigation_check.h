#pragma once

#include <string>
#include <vector>

#include "platform/engine/load_error.h"

namespace ds {

class Host;

// What the content check says about a loaded scene's navigation: whether its
// mesh builds and how many polygons it has, and every agent, spawn point and
// way-point (objects tagged "waypoint", and the places of NavPlaces) that
// stands off it.
struct NavigationReport {
  std::string summary;  // one line for the designer
  std::vector<LoadError> problems;
};

NavigationReport CheckNavigation(Host& host, const std::string& sceneFile);

}  // namespace ds
