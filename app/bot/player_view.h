#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ds {
class GameObject;
class Host;
}  // namespace ds

namespace ds::bot {

// The screen as the player sees it: which scene is up, which objects are
// shown, what their texts and bars say; and the one thing a finger does on
// it, a tap on a shown object. It reads no game component.
class PlayerView {
 public:
  explicit PlayerView(Host& host) : host_(host) {}

  Host& host() const { return host_; }
  const std::string& Scene() const;
  // The object at `path` when it is shown (active in the hierarchy).
  GameObject* Shown(std::string_view path) const;
  bool IsShown(std::string_view path) const { return Shown(path) != nullptr; }
  // The text of a shown `Text` at `path`.
  std::optional<std::string> TextOf(std::string_view path) const;
  // The leading number of that text ("3 / 5" reads 3, "1200" reads 1200).
  std::optional<int> NumberOf(std::string_view path) const;
  // How full a shown `Slider` is, from 0 to 1.
  std::optional<float> FillOf(std::string_view path) const;
  // Whether a shown button at `path` takes taps.
  bool Tappable(std::string_view path) const;
  // Taps the object when it is shown; says whether it did.
  bool Tap(std::string_view path);

 private:
  Host& host_;
};

// The leading whole number of a text, if it starts with one.
std::optional<int> LeadingNumber(std::string_view text);
// The number after the '/' of "3 / 5".
std::optional<int> NumberAfterSlash(std::string_view text);

}  // namespace ds::bot
