#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/camera/camera.h"
#include "platform/engine/scene_manager.h"
#include "platform/navigation/nav_agent.h"
#include "platform/standins.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// Finds a component by its object's path. It returns a reference, so it cannot use ASSERT, which
// needs a void function; it throws instead, and the test ends there as failed, with the path in
// the message.
template <class T>
T& At(Host& host, const char* path) {
  GameObject* object = host.world().FindByPath(path);
  EXPECT_NE(object, nullptr) << path;
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) throw std::runtime_error(std::string("no component on ") + path);
  return *component;
}

// data/scenes/StandIns.yaml sets every field of every stand-in component, and
// wires a button to an audio source, so a renamed field or op fails to load.
TEST(StandInScene, LoadsWithEveryFieldSet) {
  // The scene file names components by type, so their types must be known before it loads.
  RegisterStandInTypes();
  Host host{QuietOptions(DS_TEST_DATA_DIR)};
  std::vector<LoadError> errors;
  // A failed load ends the test, since every lookup below needs the scene; the first error, if
  // there is one, is printed with it.
  ASSERT_TRUE(host.scenes().LoadSceneNow("StandIns", &errors))
      << (errors.empty() ? "" : errors.front().ToString());

  const Text& score = At<Text>(host, "Canvas/Score");
  EXPECT_EQ(score.text, "0 / 12");
  EXPECT_EQ(score.color, (Color{1, 0, 0, 0.5f}));
  const Slider& health = At<Slider>(host, "Canvas/Health");
  EXPECT_EQ(health.value, 80.0f);
  EXPECT_EQ(health.minValue, 10.0f);
  EXPECT_EQ(health.maxValue, 200.0f);
  const Image& reload = At<Image>(host, "Canvas/Reload");
  EXPECT_EQ(reload.fillAmount, 0.25f);
  EXPECT_EQ(reload.sprite, "ring");
  EXPECT_EQ(reload.color, (Color{0, 1, 0, 1}));
  const RectTransform& place = At<RectTransform>(host, "Canvas/Reload");
  EXPECT_EQ(place.anchoredPosition, glm::vec2(-40, 25));
  EXPECT_EQ(place.scale, glm::vec3(2, 2, 1));
  // Not const like the others, as the button is switched on and tapped at the end.
  Button& fire = At<Button>(host, "Canvas/Fire");
  EXPECT_FALSE(fire.interactable);

  const AudioSource& shot = At<AudioSource>(host, "Player/Gun");
  EXPECT_EQ(shot.clip, "shot");
  EXPECT_EQ(shot.volume, 0.5f);
  EXPECT_EQ(shot.pitch, 1.25f);
  EXPECT_TRUE(shot.mute);
  EXPECT_TRUE(shot.loop);
  EXPECT_EQ(shot.spatialBlend, 1.0f);
  EXPECT_EQ(shot.minDistance, 2.0f);
  EXPECT_EQ(shot.maxDistance, 80.0f);
  const AudioSource& music = At<AudioSource>(host, "Music");
  EXPECT_TRUE(music.playOnAwake);
  // No frame has been run since the load, so the source must have started while the scene was
  // loading.
  EXPECT_TRUE(music.isPlaying()) << "played on awake";

  EXPECT_EQ(At<Animator>(host, "Player").speed, 1.5f);
  const Camera& eyes = At<Camera>(host, "Player/Eyes");
  EXPECT_EQ(eyes.farClipPlane, 300.0f);
  EXPECT_EQ(eyes.nearClipPlane, 0.1f);
  EXPECT_EQ(eyes.fieldOfView, 45.0f);
  // This also covers the object's tag, because Main passes over cameras that are not tagged
  // MainCamera.
  EXPECT_EQ(Camera::Main(host.world()), &eyes);
  const NavAgent& walker = At<NavAgent>(host, "Enemy");
  EXPECT_EQ(walker.speed, 5.0f);
  EXPECT_EQ(walker.stoppingDistance, 2.0f);
  EXPECT_EQ(walker.acceleration, 12.0f);
  EXPECT_TRUE(walker.isStopped);

  // The scene loads the button switched off, so it is made interactable before the tap.
  fire.interactable = true;
  host.Tap(fire.gameObject());
  // The gun is muted, but muted plays are recorded too, so the record still shows that the call
  // arrived.
  EXPECT_TRUE(host.Service<AudioSystem>().WasPlayed("shot")) << "onClick called Play";
  EXPECT_TRUE(host.Service<AudioSystem>().WasPlayed("click")) << "onClick called PlayOneShot";
}

}  // namespace
}  // namespace ds::testing
