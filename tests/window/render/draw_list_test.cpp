/*
 * Builds small worlds of game objects and checks what is collected from them for drawing: unit
 * shapes with their model matrix and colour, and point lights. A fixture test adds objects to the
 * host's world, calls Collect() and reads the list it returns; the same list serves the next call.
 * The expected positions come from putting a corner of the unit shape through the model matrix.
 * The camera test checks the view and projection by taking world points to the screen, and the
 * last test reads the shipped settings file instead of the fixture's palette.
 */
#include "platform/render/gl/draw_list.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/game_types.h"
#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/gl/render_settings.h"
#include "platform/render/gl/world_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace ds::testing {
namespace {

// The palette holds just the two colours the constructor gives it, so an expected colour can be
// read off there and does not move with the shipped settings.
class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() {
    RegisterGameTypes();
    settings_.palette["Adobe"] = {0.8f, 0.6f, 0.4f};
    settings_.palette["Gunmetal"] = {0.2f, 0.2f, 0.2f};
  }

  World& world() { return host_.world(); }
  // Collects the world as it stands at this moment. The result is a reference to the fixture's one
  // list, so a second call also changes what an earlier reference shows.
  const DrawList& Collect() {
    CollectDrawList(world(), settings_, list_);
    return list_;
  }

  Host host_;
  RenderSettings settings_;
  DrawList list_;
};

// The wall names no material and neither does its parent: the colour comes from \"Adobe\", two
// levels up, whose name is a palette entry.
TEST_F(DrawListTest, AWallIsItsBoxColliderInTheColourOfItsGroup) {
  GameObject& group = world().CreateObject("Adobe");
  GameObject& house = world().CreateObject("HouseW0", &group);
  GameObject& wall = world().CreateObject("WallN", &house);
  wall.transform().SetPosition({2, 1.5f, 3});
  wall.AddComponent<BoxCollider>().size = {8, 3, 0.3f};
  wall.AddComponent<MeshRenderer>();

  const DrawList& list = Collect();
  ASSERT_EQ(list.Of(UnitShape::kBox).size(), 1u);
  const ShapeInstance& box = list.Of(UnitShape::kBox)[0];
  EXPECT_EQ(box.color, glm::vec4(0.8f, 0.6f, 0.4f, 1.0f));
  // The unit box reaches from -0.5 to 0.5, so this corner scaled by the size {8, 3, 0.3} is (4,
  // 1.5, 0.15), and moved by the wall's position (2, 1.5, 3) it lands on (6, 3, 3.15).
  EXPECT_EQ(glm::vec3(box.model * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)), glm::vec3(6, 3, 3.15f));
}

TEST_F(DrawListTest, OnlyLiveRenderersAndSolidShapesDraw) {
  struct Case {
    const char* what;
    bool rendererOn;
    bool objectActive;
    bool trigger;
    std::size_t boxes;
  };
  // Each row after the first changes one condition of the drawn case, so a failing row points at
  // the condition that was missed.
  for (const Case& c :
       {Case{"drawn", true, true, false, 1}, Case{"renderer off", false, true, false, 0},
        Case{"object hidden", true, false, false, 0},
        Case{"a trigger volume", true, true, true, 0}}) {
    SCOPED_TRACE(c.what);
    GameObject& object = world().CreateObject(c.what);
    object.AddComponent<BoxCollider>().isTrigger = c.trigger;
    object.AddComponent<MeshRenderer>().SetEnabled(c.rendererOn);
    object.SetActive(c.objectActive);
    EXPECT_EQ(Collect().Of(UnitShape::kBox).size(), c.boxes);
    // The object has to be gone before the next row, or the box of the first row would be counted
    // again where none is expected.
    world().Destroy(object);
    world().DestroyPending();
  }
}

TEST_F(DrawListTest, ARendererWithoutCollidersDrawsTheShapeItNamesInItsMaterial) {
  GameObject& gun = world().CreateObject("Gun");
  auto& renderer = gun.AddComponent<MeshRenderer>();
  renderer.shape = "box";
  renderer.size = {0.9f, 0.2f, 0.1f};
  renderer.material = "Gunmetal";
  const DrawList& list = Collect();
  ASSERT_EQ(list.Of(UnitShape::kBox).size(), 1u);
  EXPECT_EQ(list.Of(UnitShape::kBox)[0].color, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
  // With no collider the renderer's own size scales the unit box, and the object stands at the
  // origin, so the corner is half the size: 0.9 / 2 = 0.45, 0.2 / 2 = 0.1, 0.1 / 2 = 0.05.
  EXPECT_EQ(glm::vec3(list.Of(UnitShape::kBox)[0].model * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)),
            glm::vec3(0.45f, 0.1f, 0.05f));
}

// The \"bones\" renderer sits on Body, which has no collider; the shapes come from the HitBox
// objects beside it under the same model. The fragment has no renderer anywhere, only a collider
// and a rigidbody.
TEST_F(DrawListTest, ABodyIsItsHitBoxBonesAndAFragmentDrawsWithoutARenderer) {
  GameObject& model = world().CreateObject("Model");
  world().CreateObject("Body", &model).AddComponent<MeshRenderer>().shape = "bones";
  GameObject& hips = world().CreateObject("Hips", &model);
  hips.SetTag("HitBox");
  hips.AddComponent<BoxCollider>();
  hips.AddComponent<Rigidbody>().isKinematic = true;
  GameObject& leg = world().CreateObject("LegL", &hips);
  leg.SetTag("HitBox");
  auto& capsule = leg.AddComponent<CapsuleCollider>();
  capsule.radius = 0.1f;
  capsule.height = 0.9f;
  GameObject& fragment = world().CreateObject("Door Fragment");
  fragment.AddComponent<BoxCollider>();
  fragment.AddComponent<Rigidbody>().useGravity = false;

  const DrawList& list = Collect();
  // The hips carry a rigidbody like the fragment; drawn once as a bone and once more as a loose
  // body, they would make this three.
  EXPECT_EQ(list.Of(UnitShape::kBox).size(), 2u);       // the hips and the fragment
  EXPECT_EQ(list.Of(UnitShape::kCylinder).size(), 1u);  // the leg's shaft
  EXPECT_EQ(list.Of(UnitShape::kSphere).size(), 2u);    // and its two ends
}

TEST_F(DrawListTest, LitSceneLightsBecomePointLights) {
  GameObject& fire = world().CreateObject("Fire");
  fire.transform().SetPosition({1, 2, 3});
  auto& light = fire.AddComponent<Light>();
  light.intensity = 2.0f;
  light.color = {1.0f, 0.5f, 0.0f, 1.0f};
  // A light of no intensity must be left out of the list, not added as a black one.
  world().CreateObject("Flash").AddComponent<Light>().intensity = 0.0f;
  const DrawList& list = Collect();
  ASSERT_EQ(list.lights.size(), 1u);
  EXPECT_EQ(list.lights[0].position, glm::vec3(1, 2, 3));
  // The intensity is multiplied into the colour: 2 * (1, 0.5, 0) gives (2, 1, 0), and alpha is
  // dropped.
  EXPECT_EQ(list.lights[0].color, glm::vec3(2.0f, 1.0f, 0.0f));
}

TEST_F(DrawListTest, TheCameraLooksAlongItsForwardWithRightOnTheRight) {
  GameObject& eye = world().CreateObject("Camera");
  eye.transform().SetPosition({10, 1, 0});
  // Away from the origin and turned, so that a view matrix which forgot the position or the
  // rotation would fail. With forward on +x, right is on -z.
  eye.transform().SetLocalEulerAngles({0, 90, 0});  // facing +x
  auto& camera = eye.AddComponent<Camera>();
  const glm::mat4 viewProjection = WorldRenderer::ViewProjection(camera, 16.0f / 9.0f);
  // Divides by w to get normalised device coordinates: the screen runs from -1 to 1, with x
  // growing to the right and y upwards.
  const auto screen = [&](glm::vec3 p) {
    const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
    return glm::vec3(clip) / clip.w;
  };
  const glm::vec3 ahead = screen(eye.transform().position() + eye.transform().forward() * 5.0f);
  EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
  EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
  // Depth strictly between -1 and 1 puts the point between the near and far planes.
  EXPECT_GT(ahead.z, -1.0f);
  EXPECT_LT(ahead.z, 1.0f);
  EXPECT_GT(screen(eye.transform().position() + eye.transform().forward() * 5.0f +
                   eye.transform().right())
                .x,
            0.1f);
  // Five metres ahead and one up, so it must land in the upper half.
  EXPECT_GT(screen(eye.transform().position() + glm::vec3(5, 1, 0)).y, 0.1f);
  // Behind the camera is clipped.
  const glm::vec4 behind =
      viewProjection *
      glm::vec4(eye.transform().position() - eye.transform().forward() * 5.0f, 1.0f);
  // The sign of w is tested and not the screen position, because after the division a point
  // straight behind falls on the screen's centre just like one straight ahead.
  EXPECT_LT(behind.w, 0.0f);
}

TEST(RenderSettingsTest, TheShippedSettingsReadCleanAndNameTheScenesGroups) {
  std::vector<LoadError> errors;
  const RenderSettings settings = LoadRenderSettings(
      std::filesystem::path(DS_CONTENT_DIR) / "settings" / "rendering.yaml", errors);
  EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
  // These are looked up as materials because a group's name gives its colour to the objects below
  // it, as in the wall test.
  for (const char* group : {"Sand", "Street", "Stone", "Brick", "Adobe", "Wood", "Canvas",
                            "Concrete", "Container", "Steel", "Gunmetal"}) {
    EXPECT_NE(settings.Material(group), nullptr) << group;
  }
}

}  // namespace
}  // namespace ds::testing
