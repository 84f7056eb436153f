/*
 * Tests the box cutter by itself, then the fracture component inside a running host. Pieces are
 * axis-aligned boxes given by centre and full size, and three checks together show that they
 * partition the whole: each lies inside it, no two overlap, and the volumes add up. The component
 * tests break a scaled door, then check that it is hidden, that its fragments fly outward, and
 * that they go away after their lifetime in game time.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/engine/host.h"
#include "platform/engine/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/sdk/mesh_fracture.h"
#include "platform/sdk/mesh_fracture_cutter.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

using Piece = MeshFractureCutter::Piece;

// Along each axis the shared length is the lower of the two high ends minus the higher of the two
// low ends: 0..2 and 1..4 share 1. Negative lengths are cut to zero, or gaps on two axes would
// multiply into a positive volume.
float Overlap(const Piece& a, const Piece& b) {
  float volume = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float low =
        std::max(a.center[axis] - a.size[axis] / 2, b.center[axis] - b.size[axis] / 2);
    const float high =
        std::min(a.center[axis] + a.size[axis] / 2, b.center[axis] + b.size[axis] / 2);
    volume *= std::max(high - low, 0.0f);
  }
  return volume;
}

// The slack absorbs rounding in pieces whose faces lie on the faces of the whole.
bool Inside(const Piece& piece, const Piece& whole) {
  for (int axis = 0; axis < 3; ++axis) {
    const float slack = 1e-4f;
    if (piece.center[axis] - piece.size[axis] / 2 <
        whole.center[axis] - whole.size[axis] / 2 - slack)
      return false;
    if (piece.center[axis] + piece.size[axis] / 2 >
        whole.center[axis] + whole.size[axis] / 2 + slack)
      return false;
  }
  return true;
}

TEST(MeshFractureCutterTest, PiecesFillTheBoxExactlyWithoutOverlapping) {
  // Off centre and with three different sides, so mixing up axes or ignoring the centre would
  // show. Its volume is 8.
  const Piece whole{{1.0f, -2.0f, 0.5f}, {4.0f, 1.0f, 2.0f}};
  for (MeshFractureStyle style :
       {MeshFractureStyle::Random, MeshFractureStyle::RectangularRandom}) {
    for (int count : {1, 2, 7, 64}) {
      SCOPED_TRACE(::testing::Message()
                   << EnumNames<MeshFractureStyle>::names[int(style)] << " " << count);
      Random random(count);
      const auto pieces = MeshFractureCutter::Cut(whole, count, style, random);
      ASSERT_EQ(int(pieces.size()), count);
      float volume = 0.0f;
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_TRUE(Inside(pieces[i], whole));
        EXPECT_GT(pieces[i].volume(), 0.0f);
        volume += pieces[i].volume();
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
          EXPECT_LT(Overlap(pieces[i], pieces[j]), 1e-5f) << i << " and " << j;
        }
      }
      // With every piece inside and none overlapping, a matching total leaves no room for a gap.
      EXPECT_NEAR(volume, whole.volume(), 1e-3f);
    }
  }
}

TEST(MeshFractureCutterTest, RectangularCutsKeepPiecesAlikeInSize) {
  // The biggest piece is always halved near its middle, so no piece ends up
  // much smaller than the biggest; random cuts leave slivers.
  const Piece whole{{0, 0, 0}, {3.0f, 2.0f, 1.0f}};
  Random random(3);
  const auto pieces =
      MeshFractureCutter::Cut(whole, 40, MeshFractureStyle::RectangularRandom, random);
  const auto [small, big] =
      std::minmax_element(pieces.begin(), pieces.end(),
                          [](const Piece& a, const Piece& b) { return a.volume() < b.volume(); });
  // This bound fits cuts that leave at least 0.35 of a box on each side. The smallest piece was
  // cut from the biggest box of its time, and no later piece can exceed that box, so the ratio
  // stays within 1 / 0.35, about 2.86.
  EXPECT_LE(big->volume() / small->volume(), 1.0f / 0.35f + 1e-3f);
}

class Fracturing : public ::testing::Test {
 protected:
  Fracturing() {
    target.transform().SetPosition({10.0f, 1.0f, 0.0f});
    target.transform().SetLocalScale({1.0f, 2.0f, 1.0f});
    // With the scale of 1, 2, 1 the box measures 2 x 2 x 1 in the world: x from 9 to 11, y from 0
    // to 2, volume 4.
    target.AddComponent<BoxCollider>().size = {2.0f, 1.0f, 1.0f};
    fracture.targetFragmentCount = 12;
    fracture.fragmentLifetime = 3.0f;
  }

  // Declared first because the members below are initialised in order and take their references
  // from this host's world.
  Host host{QuietOptions()};
  GameObject& target = host.world().CreateObject("Door");
  MeshFracture& fracture = host.world().CreateObject("Fracture").AddComponent<MeshFracture>();
};

TEST_F(Fracturing, ReplacesTheObjectByFragmentsFlyingOutOfItsBounds) {
  const auto fragments = fracture.Fracture(target);
  ASSERT_EQ(fragments.size(), 12u);
  // The target is switched off, not destroyed, so the fixture's reference to it stays usable.
  EXPECT_FALSE(target.activeSelf());
  float volume = 0.0f;
  for (const ObjectRef& ref : fragments) {
    GameObject& f = *ref;
    EXPECT_TRUE(f.activeInHierarchy());
    const auto* box = f.GetComponent<BoxCollider>();
    const auto* body = f.GetComponent<Rigidbody>();
    ASSERT_TRUE(box && body);
    volume += box->size.x * box->size.y * box->size.z;
    // Offset from the door's centre. A positive dot product with the velocity means the fragment
    // moves away from that centre.
    const glm::vec3 out = f.transform().position() - glm::vec3(10.0f, 1.0f, 0.0f);
    EXPECT_GT(glm::dot(body->velocity(), out), 0.0f);
    // The scaled box reaches 1 from its centre in x and in y, so no fragment's centre may lie
    // farther out.
    EXPECT_LE(std::abs(out.x), 1.0f + 1e-4f);
    EXPECT_LE(std::abs(out.y), 1.0f + 1e-4f);
  }
  // The sizes are summed without the fragments' own scale, so they must already include the
  // door's: 2 x 2 x 1 = 4.
  EXPECT_NEAR(volume, 4.0f, 1e-3f);
}

TEST_F(Fracturing, FragmentsGoAfterTheirLifetimeOfGameTime) {
  const auto fragments = fracture.Fracture(target);
  // With game time stopped, five seconds of frames must use up none of the three-second lifetime.
  host.clock().SetTimeScale(0.0f);
  host.RunSeconds(5.0, 50.0f);
  EXPECT_TRUE(fragments.front()->activeSelf());
  host.clock().SetTimeScale(1.0f);
  // 2.9 seconds and then 0.2 more bracket the lifetime of 3.0: still there before it, gone by 3.1.
  host.RunSeconds(2.9, 50.0f);
  EXPECT_TRUE(fragments.front()->activeSelf());
  host.RunSeconds(0.2, 50.0f);
  for (const ObjectRef& f : fragments) EXPECT_FALSE(f->activeSelf());
}

TEST_F(Fracturing, CountsOutsideTheRangeAndMissingTargetsAreHandled) {
  // A count of zero is raised to one fragment instead of giving none.
  fracture.targetFragmentCount = 0;
  EXPECT_EQ(fracture.Fracture(target).size(), 1u);
  // The target is hidden now: a second blast finds nothing to break.
  EXPECT_TRUE(fracture.Fracture(target).empty());
  GameObject& wall = host.world().CreateObject("Wall");
  // Far above the limit, so the count must be cut to kMaxFragments. The wall gets no collider here
  // and still has to break.
  fracture.targetFragmentCount = 100000;
  EXPECT_EQ(fracture.Fracture(wall).size(), std::size_t(MeshFracture::kMaxFragments));
  // No expectation follows: the call only has to return when given no target.
  fracture.Explode(nullptr);
}

}  // namespace
}  // namespace ds::testing
