#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/engine/fields.h"
#include "platform/engine/load_error.h"

namespace ds {

// How the navigation mesh is made, from content/settings/navigation.yaml.
// Every key is optional; a missing one keeps the default below. Lengths are
// in metres, the slope in degrees.
struct NavigationSettings {
  static constexpr std::string_view kTypeName = "NavigationSettings";

  float agentRadius = 0.4f;    // walls are kept this far from an agent's centre
  float agentHeight = 1.8f;    // the lowest ceiling an agent walks under
  float agentMaxClimb = 0.4f;  // the highest step an agent walks up
  float agentMaxSlope = 45.0f;
  // The grid the mesh is rasterised on: smaller is finer and slower. A level
  // wider than 400 cells is rasterised on coarser ones.
  float cellSize = 0.5f;
  float cellHeight = 0.2f;

  bool operator==(const NavigationSettings&) const = default;

  static void Describe(Fields<NavigationSettings>& f) {
    f.Field("agentRadius", &NavigationSettings::agentRadius)
        .Field("agentHeight", &NavigationSettings::agentHeight)
        .Field("agentMaxClimb", &NavigationSettings::agentMaxClimb)
        .Field("agentMaxSlope", &NavigationSettings::agentMaxSlope)
        .Field("cellSize", &NavigationSettings::cellSize)
        .Field("cellHeight", &NavigationSettings::cellHeight);
  }

  // The settings in `file`. On any error the errors are added and the
  // defaults come back whole.
  static NavigationSettings Read(const std::filesystem::path& file, std::vector<LoadError>& errors);
  // The settings of a content folder: its settings/navigation.yaml when there
  // is one, else the defaults.
  static NavigationSettings ReadContent(const std::filesystem::path& content,
                                        std::vector<LoadError>& errors);
};

}  // namespace ds
