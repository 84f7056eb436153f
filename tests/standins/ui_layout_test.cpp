/*
 * Checks where UI elements laid out on a 1920 x 1080 canvas land in window pixels, and which
 * button a tap at a given pixel reaches. Each test builds objects in the world of its own host,
 * then asks UiRect or ButtonAt about them through a CanvasMapping. Canvas y grows upwards and
 * screen y downwards, so a positive canvas y is subtracted in the expected values.
 */
#include "platform/render/ui_layout.h"

#include <gtest/gtest.h>

#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

class UiLayout : public ::testing::Test {
 protected:
  // Position and size are in canvas units. With a parent, the position is relative to the parent
  // and takes on its scale.
  GameObject& Element(std::string name, glm::vec2 position, glm::vec2 size,
                      GameObject* parent = nullptr) {
    GameObject& object = host.world().CreateObject(std::move(name));
    if (parent) object.SetParent(parent, false);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
  }
  GameObject& ButtonElement(std::string name, glm::vec2 position, glm::vec2 size) {
    GameObject& object = Element(std::move(name), position, size);
    object.AddComponent<Image>();
    object.AddComponent<Button>();
    return object;
  }

  Host host{QuietOptions()};
  // A 1280 x 720 window shows the 1920 x 1080 canvas at two thirds.
  CanvasMapping canvas{glm::vec2(1280, 720)};
};

TEST_F(UiLayout, PlacesThroughParentsAnchorsAndScalesWithYUp) {
  GameObject& panel = Element("Panel", {300, 150}, {600, 300});
  panel.GetComponent<RectTransform>()->scale = glm::vec3(2.0f);
  // Its 30 units to the right become 30 * 2 * 2/3 = 40 pixels through the panel's scale and the
  // window's.
  GameObject& label = Element("Label", {30, 0}, {100, 50}, &panel);
  // The offset is half the size, so the right and bottom edges lie exactly on the screen's corner.
  GameObject& corner = Element("Corner", {-60, 30}, {120, 60});
  corner.GetComponent<RectTransform>()->anchor = {1, 0};  // the screen's bottom right

  const ScreenRect panelRect = *UiRect(panel, canvas);
  EXPECT_FLOAT_EQ(panelRect.center().x, 640 + 200);
  EXPECT_FLOAT_EQ(panelRect.center().y, 360 - 100);
  EXPECT_FLOAT_EQ(panelRect.size().x, 800);  // 600 canvas units, doubled, at two thirds

  const ScreenRect labelRect = *UiRect(label, canvas);
  EXPECT_FLOAT_EQ(labelRect.center().x, 840 + 40);  // a scaled parent moves its children too
  EXPECT_FLOAT_EQ(labelRect.size().x, 2 * 100 * 2.0f / 3.0f);

  const ScreenRect cornerRect = *UiRect(corner, canvas);
  EXPECT_FLOAT_EQ(cornerRect.max.x, 1280);
  EXPECT_FLOAT_EQ(cornerRect.max.y, 720);

  // A wider window keeps the corner in its corner.
  const ScreenRect wide = *UiRect(corner, CanvasMapping(glm::vec2(2560, 720)));
  EXPECT_FLOAT_EQ(wide.max.x, 2560);

  // A bar the game moves by its transform moves from its anchored place.
  label.transform().SetLocalPosition({0, 60, 0});
  // The 60 units up become 80 pixels, which lifts the centre from 260 to 180.
  EXPECT_FLOAT_EQ(UiRect(label, canvas)->center().y, 360 - 100 - 2 * 60 * 2.0f / 3.0f);

  GameObject& bare = host.world().CreateObject("NoRect");
  EXPECT_FALSE(UiRect(bare, canvas));
}

TEST_F(UiLayout, ATapReachesTheTopmostButtonAndAPanelOverItCatchesTheTap) {
  GameObject& back = ButtonElement("Back", {0, 0}, {600, 300});
  GameObject& front = ButtonElement("Front", {0, 0}, {300, 150});
  GameObject& label = Element("Label", {0, 0}, {300, 150}, &front);
  label.AddComponent<Image>().color.a = 0.0f;  // an invisible label is no panel
  const glm::vec2 centre{640, 360};
  EXPECT_EQ(ButtonAt(host.world(), canvas, centre), &front);
  // Front reaches 100 pixels to each side of the centre and Back 200, so a tap 150 to the right
  // misses Front and hits Back.
  EXPECT_EQ(ButtonAt(host.world(), canvas, centre + glm::vec2(150, 0)), &back);
  EXPECT_EQ(ButtonAt(host.world(), canvas, {5, 5}), nullptr);

  front.SetActive(false);
  EXPECT_EQ(ButtonAt(host.world(), canvas, centre), &back);

  // It fills the canvas, comes after the buttons and has no Button itself, so it hides Back from
  // the tap.
  GameObject& dialog = Element("Dialog", {0, 0}, {1920, 1080});
  dialog.AddComponent<Image>();
  EXPECT_EQ(ButtonAt(host.world(), canvas, centre), nullptr);
}

}  // namespace
}  // namespace ds::testing
