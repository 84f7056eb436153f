/*
 * Checks that camera shakes move a camera, add up, run on game time and leave it where it would
 * have been without them. The fixture places a camera at a known pose, and each camera test starts
 * shakes, runs frames at 50 per second and compares the result with that pose. The final test
 * samples the noise source directly, without a camera.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/host.h"
#include "platform/engine/random.h"
#include "platform/sdk/camera_shake.h"
#include "platform/sdk/camera_shake_noise.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

constexpr float kFrame = 1.0f / 50.0f;

class CameraShaking : public ::testing::Test {
 protected:
  CameraShaking() {
    camera.transform().SetLocalPosition(rest);
    camera.transform().SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
    restRotation = camera.transform().localRotation();
  }

  float Distance() const { return glm::length(camera.transform().localPosition() - rest); }

  Host host{QuietOptions()};
  GameObject& camera = host.world().CreateObject("Main Camera");
  CameraShake& shake = camera.AddComponent<CameraShake>();
  glm::vec3 rest{1.0f, 1.7f, -3.0f};
  glm::quat restRotation;
};

TEST_F(CameraShaking, MovesTheCameraAndPutsItBackWhenTheShakeEnds) {
  shake.ShakeOnce(3.0f, 8.0f, 0.2f, 1.0f);
  float furthest = 0.0f;
  float turned = 0.0f;
  // 65 frames of 0.02 s are 1.3 s, just past the 0.2 + 1.0 s of the shake. The maxima are kept
  // because a single frame may catch the noise near zero.
  for (int i = 0; i < 65; ++i) {
    host.RunFrames(1, kFrame);
    furthest = std::max(furthest, Distance());
    turned = std::max(turned,
                      glm::angle(camera.transform().localRotation() * glm::inverse(restRotation)));
  }
  EXPECT_GT(furthest, 0.05f);
  EXPECT_GT(turned, glm::radians(0.3f));
  EXPECT_EQ(shake.shakeCount(), 0u);
  EXPECT_EQ(camera.transform().localPosition(), rest);
  EXPECT_LT(glm::angle(camera.transform().localRotation() * glm::inverse(restRotation)), 1e-3f);
}

TEST_F(CameraShaking, LastsForTheFadeInPlusTheFadeOutAndBuildsUpGently) {
  shake.ShakeOnce(2.0f, 10.0f, 0.5f, 1.0f);
  // A tenth into the fade-in the shake is at most a tenth as strong.
  float early = 0.0f;
  for (int i = 0; i < 2; ++i) {
    host.RunFrames(1, kFrame);
    early = std::max(early, glm::length(shake.positionOffset()));
  }
  // Two frames are 0.04 s of a 0.5 s fade-in, or 0.08 of it, within the tenth allowed. The root of
  // 3 turns a limit per axis into one for the length of the vector.
  EXPECT_LE(early, 0.1f * 2.0f * 0.15f * std::sqrt(3.0f));

  // Stops at 1.4 s, before the 1.5 s total; the next 0.2 s passes it.
  host.RunSeconds(1.5 - 0.04 - 0.1, 50.0f);
  EXPECT_EQ(shake.shakeCount(), 1u);
  host.RunSeconds(0.2, 50.0f);
  EXPECT_EQ(shake.shakeCount(), 0u);
  EXPECT_EQ(camera.transform().localPosition(), rest);
}

TEST_F(CameraShaking, ShakesAddUp) {
  shake.ShakeOnce(1.0f, 5.0f, 0.0f, 2.0f);
  host.RunSeconds(1.0, 50.0f);
  shake.ShakeOnce(1.0f, 5.0f, 0.0f, 0.5f);
  host.RunFrames(1, kFrame);
  EXPECT_EQ(shake.shakeCount(), 2u);
  // Now at about 1.62 s: the second shake ended at about 1.5 s, the first lasts until 2 s.
  host.RunSeconds(0.6, 50.0f);
  EXPECT_EQ(shake.shakeCount(), 1u);
  host.RunSeconds(0.6, 50.0f);
  EXPECT_EQ(shake.shakeCount(), 0u);
  EXPECT_EQ(camera.transform().localPosition(), rest);
}

TEST_F(CameraShaking, KeepsWhatOtherMoversDoWhileItShakes) {
  shake.ShakeOnce(2.0f, 10.0f, 0.1f, 0.5f);
  host.RunSeconds(0.2, 50.0f);
  // The camera controller walks the camera forwards mid-shake.
  camera.transform().SetLocalPosition(camera.transform().localPosition() +
                                      glm::vec3(0.0f, 0.0f, 5.0f));
  host.RunSeconds(1.0, 50.0f);
  // The shake takes off only its own offset, so the 5 units moved mid-shake stay. The tolerance
  // allows for rounding from adding and removing offsets.
  EXPECT_LT(glm::length(camera.transform().localPosition() - (rest + glm::vec3(0, 0, 5))), 1e-5f);
}

TEST_F(CameraShaking, StopsWithTheGameClockAndOnDisable) {
  shake.ShakeOnce(2.0f, 10.0f, 0.0f, 1.0f);
  host.RunSeconds(0.2, 50.0f);
  host.clock().SetTimeScale(0.0f);
  host.RunSeconds(5.0, 50.0f);
  EXPECT_EQ(shake.shakeCount(), 1u);
  shake.SetEnabled(false);
  // Checked with no frame run in between: disabling drops the shake and restores the position at
  // once.
  EXPECT_EQ(shake.shakeCount(), 0u);
  EXPECT_EQ(camera.transform().localPosition(), rest);
}

TEST_F(CameraShaking, NonsenseParametersGiveAShakeThatEndsAtOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  shake.ShakeOnce(nan, nan, -1.0f, std::numeric_limits<float>::infinity());
  shake.ShakeOnce(1.0f, -5.0f, nan, 0.0f);
  host.RunFrames(2, kFrame);
  EXPECT_EQ(shake.shakeCount(), 0u);
  // Also catches a NaN position, since NaN compares unequal to everything.
  EXPECT_EQ(camera.transform().localPosition(), rest);
}

TEST(CameraShakeNoiseTest, IsSmoothBoundedAndRepeatsWithTheSeed) {
  Random a(7);
  Random b(7);
  const CameraShakeNoise noise(a);
  const CameraShakeNoise same(b);
  float previous = noise.At(-300.0f);
  for (float x = -300.0f; x < 300.0f; x += 0.01f) {
    const float v = noise.At(x);
    ASSERT_LE(std::abs(v), 1.0f);
    // Neighbouring samples are 0.01 apart, so the limit catches jumps, also where x changes sign.
    ASSERT_LT(std::abs(v - previous), 0.1f) << "jump at " << x;
    ASSERT_EQ(v, same.At(x));
    previous = v;
  }
}

}  // namespace
}  // namespace ds::testing
