#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/load_error.h"

namespace ds {

// The look of the world: material colours, the sun, ambient light and fog,
// from content/settings/rendering.yaml. Missing entries keep these defaults.
struct RenderSettings {
  std::map<std::string, glm::vec3, std::less<>> palette;
  glm::vec3 unknownMaterial{0.8f, 0.75f, 0.65f};  // a group the palette does not name
  glm::vec3 sunDirection{-0.4f, -1.0f, 0.3f};     // the way the light travels
  glm::vec3 sunColor{0.75f, 0.72f, 0.65f};
  glm::vec3 ambient{0.4f, 0.38f, 0.36f};
  glm::vec3 fogColor{0.85f, 0.78f, 0.65f};  // also the sky
  float fogStart = 40.0f;
  float fogEnd = 250.0f;
  float lightRange = 6.0f;  // how far a scene Light (a fire, a marker) reaches

  // The palette's colour for `material`, or null.
  const glm::vec3* Material(std::string_view material) const;
};

// Reads the settings file; a missing file gives the defaults, a bad one adds
// errors naming the file and line and keeps what it could read.
RenderSettings LoadRenderSettings(const std::filesystem::path& file,
                                  std::vector<LoadError>& errors);

}  // namespace ds
