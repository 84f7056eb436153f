#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace ds {

// An RGBA picture, top row first: a screenshot or a reference image.
struct Picture {
  glm::ivec2 size{0};
  std::vector<std::uint8_t> rgba;
};

// Writes the picture as a PNG; false with the reason when it cannot.
bool SavePng(const std::filesystem::path& file, const Picture& picture, std::string* why);
// Reads a PNG as RGBA; nothing with the reason when it cannot.
std::optional<Picture> LoadPng(const std::filesystem::path& file, std::string* why);

}  // namespace ds
