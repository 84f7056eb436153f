/*
 * Checks which camera counts as the main one as cameras are added, hidden and shown again.
 * Camera::Main is asked afresh after each change, so the answer must follow the current state of
 * the world.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

class MainCamera : public ::testing::Test {
 protected:
  Camera& AddCamera(const char* name, const char* tag) {
    GameObject& o = host.world().CreateObject(name);
    o.SetTag(tag);
    return o.AddComponent<Camera>();
  }

  Host host{QuietOptions()};
};

TEST_F(MainCamera, IsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(host.world()), nullptr) << "no cameras";

  AddCamera("Minimap", "Untagged");
  EXPECT_EQ(Camera::Main(host.world()), nullptr) << "untagged cameras are not main";

  Camera& hidden = AddCamera("Intro", "MainCamera");
  // Two ways of not being live: this camera sits on an inactive object, the next is itself
  // disabled on an active one.
  hidden.gameObject().SetActive(false);
  Camera& disabled = AddCamera("Death", "MainCamera");
  disabled.SetEnabled(false);
  EXPECT_EQ(Camera::Main(host.world()), nullptr) << "neither is live";

  // An object tagged MainCamera may carry a disabled camera before the live one.
  Camera& player = AddCamera("Player", "MainCamera");
  player.SetEnabled(false);
  Camera& eyes = player.gameObject().AddComponent<Camera>();
  Camera& later = AddCamera("Overview", "MainCamera");
  EXPECT_EQ(Camera::Main(host.world()), &eyes);

  player.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(host.world()), &later);
  hidden.gameObject().SetActive(true);
  // Intro was created before Overview, so it wins as soon as it is shown, even though Overview was
  // live first.
  EXPECT_EQ(Camera::Main(host.world()), &hidden) << "scene order decides";
}

}  // namespace
}  // namespace ds::testing
