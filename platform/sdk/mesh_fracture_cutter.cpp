/*
 * Divides a box by cutting one piece in two until the requested number is reached. Each round of
 * Cut has Pick choose a piece and Split replace it by two in the same list, so the list grows by
 * exactly one. The draws come from the caller's Random, so changing their order changes the pieces
 * that a given random sequence yields.
 */
#include "platform/sdk/mesh_fracture_cutter.h"

#include <algorithm>

#include "platform/engine/random.h"

namespace ds {

std::vector<MeshFractureCutter::Piece> MeshFractureCutter::Cut(const Piece& whole, int count,
                                                               MeshFractureStyle style,
                                                               Random& random) {
  std::vector<Piece> pieces{whole};
  // A count of 1 or less returns the box uncut.
  while (int(pieces.size()) < count) {
    const std::size_t index = Pick(pieces, style, random);
    const glm::vec3 size = pieces[index].size;
    if (style == MeshFractureStyle::RectangularRandom) {
      const int longest = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
      Split(pieces, index, longest, random.Range(0.35f, 0.65f));
    } else {
      // The integer range must leave out its upper end, since the axes are 0, 1 and 2.
      Split(pieces, index, random.Range(0, 3), random.Range(0.2f, 0.8f));
    }
  }
  return pieces;
}

std::size_t MeshFractureCutter::Pick(const std::vector<Piece>& pieces, MeshFractureStyle style,
                                     Random& random) {
  if (style == MeshFractureStyle::Random) return std::size_t(random.Range(0, int(pieces.size())));
  return std::size_t(
      std::max_element(pieces.begin(), pieces.end(),
                       [](const Piece& a, const Piece& b) { return a.volume() < b.volume(); }) -
      pieces.begin());
}

void MeshFractureCutter::Split(std::vector<Piece>& pieces, std::size_t index, int axis,
                               float fraction) {
  const Piece whole = pieces[index];
  const float length = whole.size[axis];
  const float low = whole.center[axis] - length / 2.0f;
  Piece first = whole;
  Piece second = whole;
  // Length 10 centred on 0 with fraction 0.3 starts at -5 and gives sizes 3 and 7 with centres
  // -3.5 and 1.5.
  first.size[axis] = length * fraction;
  second.size[axis] = length - first.size[axis];
  first.center[axis] = low + first.size[axis] / 2.0f;
  second.center[axis] = low + first.size[axis] + second.size[axis] / 2.0f;
  pieces[index] = first;
  pieces.push_back(second);
}

}  // namespace ds
