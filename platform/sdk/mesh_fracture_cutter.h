#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/sdk/mesh_fracture_style.h"

namespace ds {

class Random;

// Cuts a box into smaller boxes that fill it exactly, by repeated straight
// cuts, so the pieces never overlap and nothing is lost.
class MeshFractureCutter {
 public:
  struct Piece {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float volume() const { return size.x * size.y * size.z; }
  };

  // `count` pieces (at least one) of the box `whole`.
  static std::vector<Piece> Cut(const Piece& whole, int count, MeshFractureStyle style,
                                Random& random);

 private:
  static std::size_t Pick(const std::vector<Piece>& pieces, MeshFractureStyle style,
                          Random& random);
  static void Split(std::vector<Piece>& pieces, std::size_t index, int axis, float fraction);
};

}  // namespace ds
