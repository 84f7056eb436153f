#include "platform/render/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/platform_types.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/window/game_window.h"
#include "platform/window/play_loop.h"

namespace ds {
namespace {

// The frame read back, with points asked in canvas units around the centre
// (y up), as the scene places things.
struct Frame {
  glm::ivec2 size;
  std::vector<std::uint8_t> rgba;
  CanvasMapping canvas{glm::vec2(1.0f)};

  glm::ivec2 Pixel(glm::vec2 canvasPoint) const {
    const glm::vec2 screen{size.x * 0.5f + canvasPoint.x * canvas.scale(),
                           size.y * 0.5f - canvasPoint.y * canvas.scale()};
    return glm::ivec2(glm::floor(screen));
  }
  glm::ivec4 At(glm::ivec2 p) const {
    const std::size_t i = (static_cast<std::size_t>(p.y) * size.x + p.x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  glm::ivec4 AtCanvas(glm::vec2 canvasPoint) const { return At(Pixel(canvasPoint)); }
  // Pixels in a canvas rectangle that are not the black background.
  int Lit(glm::vec2 min, glm::vec2 max) const {
    const glm::ivec2 a = Pixel({min.x, max.y});
    const glm::ivec2 b = Pixel({max.x, min.y});
    int lit = 0;
    for (int y = std::max(a.y, 0); y <= std::min(b.y, size.y - 1); ++y) {
      for (int x = std::max(a.x, 0); x <= std::min(b.x, size.x - 1); ++x) {
        const glm::ivec4 c = At({x, y});
        if (c.x + c.y + c.z > 30) ++lit;
      }
    }
    return lit;
  }
};

GameObject& Element(Host& host, const std::string& name, glm::vec2 position, glm::vec2 size,
                    GameObject* parent = nullptr) {
  GameObject& object = host.world().CreateObject(name, parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

Image& Paint(GameObject& object, Color color, const std::string& sprite = "") {
  auto& image = object.AddComponent<Image>();
  image.color = color;
  image.sprite = sprite;
  return image;
}

// The fixture: a corner badge anchored top right, a panel at half scale, a
// half-filled bar, a quarter-full slider, a greyed button and a text.
void BuildFixture(Host& host) {
  GameObject& corner = Element(host, "Corner", {-100, -100}, {200, 200});
  corner.GetComponent<RectTransform>()->anchor = {1.0f, 1.0f};
  Paint(corner, {1, 0, 0, 1});

  GameObject& panel = Element(host, "Panel", {-500, 0}, {400, 300});
  panel.GetComponent<RectTransform>()->scale = {0.5f, 0.5f, 1.0f};
  Paint(Element(host, "Fill", {0, 0}, {400, 300}, &panel), {0, 1, 0, 1});

  Paint(Element(host, "Bar", {500, 200}, {400, 100}), {0, 0, 1, 1}, "loading bar").fillAmount =
      0.5f;

  auto& slider = Element(host, "Slider", {500, -100}, {400, 40}).AddComponent<Slider>();
  slider.value = 2.5f;
  slider.minValue = 0.0f;
  slider.maxValue = 10.0f;

  GameObject& button = Element(host, "Button", {-500, -250}, {300, 100});
  Paint(button, {1, 0, 0, 1});
  button.AddComponent<Button>().interactable = false;

  auto& text = Element(host, "Label", {0, -400}, {600, 120}).AddComponent<Text>();
  text.text = "Dust Strike";
}

Frame DrawFixture(glm::ivec2 size) {
  RegisterPlatformTypes();
  Host host;
  BuildFixture(host);
  GameWindow window(
      WindowOptions{.width = size.x, .height = size.y, .hidden = true, .vsync = false});
  PlayLoop loop(host, window);
  loop.Emplace<UiRenderer>(host);
  loop.Draw();
  return Frame{window.pixelSize(), window.ReadPixels(),
               CanvasMapping(glm::vec2(window.pixelSize()))};
}

class UiRendererTest : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(UiRendererTest, DrawsEachElementWhereItsRectTransformPutsItAtAnyWindowSize) {
  const Frame frame = DrawFixture(GetParam());
  const glm::vec2 extent = frame.canvas.canvasExtent() * 0.5f;
  const glm::ivec4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  const glm::ivec4 black{0, 0, 0, 255};

  // The corner badge stays in the top right corner, whatever the window's shape.
  EXPECT_EQ(frame.AtCanvas({extent.x - 100, extent.y - 100}), red);
  EXPECT_EQ(frame.AtCanvas({extent.x - 100, extent.y - 230}), black);
  // The panel's scale halves its child: 200 x 150 around (-500, 0).
  EXPECT_EQ(frame.AtCanvas({-500 + 90, 60}), green);
  EXPECT_EQ(frame.AtCanvas({-500 + 130, 0}), black);
  EXPECT_EQ(frame.AtCanvas({-500, 100}), black);
  // The bar is filled from the left to half its width.
  EXPECT_EQ(frame.AtCanvas({500 - 150, 200}), blue);
  EXPECT_EQ(frame.AtCanvas({500 - 10, 200}), blue);
  EXPECT_EQ(frame.AtCanvas({500 + 50, 200}), black);
  // The slider shows a quarter of its bar filled.
  EXPECT_GT(frame.AtCanvas({500 - 150, -100}).y, 200);
  EXPECT_LT(frame.AtCanvas({500 + 50, -100}).y, 30);
  // A button that cannot be pressed is grey, not red.
  const glm::ivec4 greyed = frame.AtCanvas({-500, -250});
  EXPECT_LT(std::abs(greyed.x - greyed.y), 40);
  EXPECT_GT(greyed.x, 20);
  // The text draws inside its rectangle and nowhere around it.
  EXPECT_GT(frame.Lit({-300, -460}, {300, -340}), 50);
  EXPECT_EQ(frame.Lit({-400, -520}, {400, -470}), 0);
  EXPECT_EQ(frame.Lit({-400, -330}, {400, -300}), 0);
  EXPECT_EQ(frame.Lit({-400, -460}, {-310, -340}), 0);
  EXPECT_EQ(frame.Lit({310, -460}, {400, -340}), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, UiRendererTest,
                         ::testing::Values(glm::ivec2(480, 270), glm::ivec2(960, 540),
                                           glm::ivec2(640, 480)));

TEST(UiRendererTest, FadesAndSlidesShowFromTheFieldsOfEachFrame) {
  RegisterPlatformTypes();
  Host host;
  GameObject& element = Element(host, "Element", {0, 0}, {200, 200});
  Image& image = Paint(element, {1, 1, 1, 1});
  GameWindow window(WindowOptions{.width = 480, .height = 270, .hidden = true, .vsync = false});
  PlayLoop loop(host, window);
  loop.Emplace<UiRenderer>(host);
  const auto centre = [&] {
    loop.Draw();
    Frame frame{window.pixelSize(), window.ReadPixels(),
                CanvasMapping(glm::vec2(window.pixelSize()))};
    return frame.AtCanvas({0, 0});
  };
  EXPECT_EQ(centre().x, 255);
  image.color.a = 0.5f;
  EXPECT_NEAR(centre().x, 128, 2);
  element.GetComponent<RectTransform>()->anchoredPosition = {400, 0};
  EXPECT_EQ(centre().x, 0);
}

// A word too wide for its rectangle at the height's size shrinks onto one
// line rather than breaking in two, one half above the other.
TEST(UiRendererTest, AFittedWordShrinksRatherThanBreaks) {
  RegisterPlatformTypes();
  Host host;
  Element(host, "Label", {0, 0}, {200, 300}).AddComponent<Text>().text = "Shotgun";
  GameWindow window(WindowOptions{.width = 960, .height = 540, .hidden = true, .vsync = false});
  PlayLoop loop(host, window);
  loop.Emplace<UiRenderer>(host);
  loop.Draw();
  const Frame frame{window.pixelSize(), window.ReadPixels(),
                    CanvasMapping(glm::vec2(window.pixelSize()))};
  EXPECT_GT(frame.Lit({-100, -40}, {100, 40}), 50);
  EXPECT_EQ(frame.Lit({-100, 50}, {100, 150}), 0);
  EXPECT_EQ(frame.Lit({-100, -150}, {100, -50}), 0);
}

}  // namespace
}  // namespace ds
