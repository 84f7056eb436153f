/*
 * Answers questions about the screen by object path and taps objects on it. Each lookup goes
 * through Shown, so a missing object and a hidden one look the same to callers: no text, no
 * number, no fill, not tappable. The two free functions pull whole numbers out of label texts, and
 * NumberOf builds on the first of them.
 */
#include "app/bot/player_view.h"

#include <charconv>

#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ds::bot {

// Only leading spaces are skipped, and parsing ends at the first character that is no digit. "3 /
// 5" gives 3, while "x3", a blank text or a number too large for an int gives nothing.
std::optional<int> LeadingNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  int value = 0;
  const auto [at, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  return value;
}

std::optional<int> NumberAfterSlash(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  // For "3 / 5" the remainder is " 5", whose space LeadingNumber skips.
  return LeadingNumber(text.substr(slash + 1));
}

const std::string& PlayerView::Scene() const {
  return host_.scenes().activeSceneName();
}

GameObject* PlayerView::Shown(std::string_view path) const {
  GameObject* object = host_.world().FindByPath(path);
  return object && object->activeInHierarchy() ? object : nullptr;
}

std::optional<std::string> PlayerView::TextOf(std::string_view path) const {
  GameObject* object = Shown(path);
  const Text* text = object ? object->GetComponent<Text>() : nullptr;
  if (!text || !text->isActiveAndEnabled()) return std::nullopt;
  return text->text;
}

std::optional<int> PlayerView::NumberOf(std::string_view path) const {
  const std::optional<std::string> text = TextOf(path);
  return text ? LeadingNumber(*text) : std::nullopt;
}

std::optional<float> PlayerView::FillOf(std::string_view path) const {
  GameObject* object = Shown(path);
  const Slider* bar = object ? object->GetComponent<Slider>() : nullptr;
  // An empty range would divide by zero below, so such a bar counts as unreadable.
  if (!bar || bar->maxValue <= bar->minValue) return std::nullopt;
  // A bar from 50 to 150 with value 75 reads (75 - 50) / 100 = 0.25.
  return (bar->value - bar->minValue) / (bar->maxValue - bar->minValue);
}

bool PlayerView::Tappable(std::string_view path) const {
  GameObject* object = Shown(path);
  const Button* button = object ? object->GetComponent<Button>() : nullptr;
  return button && button->isActiveAndEnabled() && button->interactable;
}

// True means only that the object was shown, not that a button there accepted the tap; ask
// Tappable first where that matters.
bool PlayerView::Tap(std::string_view path) {
  GameObject* object = Shown(path);
  if (!object) return false;
  host_.Tap(*object);
  return true;
}

}  // namespace ds::bot
