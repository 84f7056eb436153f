/*
 * Covers the clamping rules of sliders and images and the conditions under which a button raises
 * its click. Each test adds one component to an object in a fresh host. Results are compared
 * exactly, because clamping gives back either the input or a limit, with no rounding.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/host.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class Ui : public ::testing::Test {
 protected:
  Host host{QuietOptions()};
  // Must stay below host, since its initialiser creates the object in that host's world.
  GameObject& object = host.world().CreateObject("Canvas");
};

struct SliderCase {
  const char* what;
  float min, max, start, set, expected;
};

TEST_F(Ui, SliderSetValueClampsIntoItsRange) {
  const SliderCase cases[] = {
      {"inside", 0, 100, 5, 42, 42},
      {"below", 0, 100, 5, -3, 0},
      {"above", 0, 100, 5, 250, 100},
      {"negative range", -10, -2, -5, 0, -2},
      {"at the edge", 0, 100, 5, 100, 100},
      {"infinite", 0, 100, 5, kInf, 100},
      {"reversed range holds the minimum", 10, 0, 5, 3, 10},
      {"NaN leaves the value", 0, 100, 5, kNaN, 5},
  };
  auto& slider = object.AddComponent<Slider>();
  // One slider serves all cases, so each case sets the range and the start again; otherwise the
  // NaN case would see the value of the case before it.
  for (const SliderCase& c : cases) {
    slider.minValue = c.min;
    slider.maxValue = c.max;
    slider.value = c.start;
    slider.SetValue(c.set);
    EXPECT_EQ(slider.value, c.expected) << c.what;
  }
}

TEST_F(Ui, ImageFillAmountClampsIntoZeroToOne) {
  // The order matters here: the NaN case expects the 0.25 left by the pair before it.
  const std::pair<float, float> cases[] = {
      {0.25f, 0.25f}, {kNaN, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {-kInf, 0.0f},
  };
  auto& image = object.AddComponent<Image>();
  EXPECT_EQ(image.fillAmount, 1.0f) << "a new image is full";
  for (auto [set, expected] : cases) {
    image.SetFillAmount(set);
    EXPECT_EQ(image.fillAmount, expected) << "set " << set;
  }
}

TEST_F(Ui, ButtonRaisesOnClickOnlyWhileInteractableAndShown) {
  auto& button = object.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  button.Click();
  host.Tap(object);
  EXPECT_EQ(clicks, 2) << "the operation and a tap both click";

  button.interactable = false;
  button.Click();
  host.Tap(object);
  EXPECT_EQ(clicks, 2) << "greyed out";

  button.interactable = true;
  button.SetEnabled(false);
  button.Click();
  EXPECT_EQ(clicks, 2) << "disabled";

  button.SetEnabled(true);
  object.SetActive(false);
  button.Click();
  EXPECT_EQ(clicks, 2) << "hidden";

  object.SetActive(true);
  button.Click();
  // The count goes up by just one, so the clicks made while the button was off were dropped and
  // not held back.
  EXPECT_EQ(clicks, 3) << "shown again";
}

}  // namespace
}  // namespace ds::testing
