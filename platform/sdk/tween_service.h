#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/color.h"
#include "platform/engine/handle.h"
#include "platform/engine/host.h"
#include "platform/sdk/tween_settings.h"

namespace ds {

class GameObject;
class Image;
class RectTransform;
class Text;

// Animates values of objects and UI elements over time, once a frame on the
// frame loop. The start value is read when the tween is made; the time counts
// from the frame after it was made, and the last step writes the target
// exactly before the callback runs. A tween whose object or component is
// destroyed stops silently, without its callback.
class TweenService : public HostService {
 public:
  using Id = std::uint64_t;

  explicit TweenService(Host& host);

  // Moves the object's local position by `offset`.
  Id MoveBy(GameObject& object, glm::vec3 offset, TweenSettings settings = {});
  Id ScaleTo(GameObject& object, glm::vec3 scale, TweenSettings settings = {});

  Id AnchoredPositionTo(RectTransform& rect, glm::vec2 position, TweenSettings settings = {});
  Id AnchoredXTo(RectTransform& rect, float x, TweenSettings settings = {});
  Id AnchoredYTo(RectTransform& rect, float y, TweenSettings settings = {});
  Id ScaleTo(RectTransform& rect, glm::vec3 scale, TweenSettings settings = {});

  Id AlphaTo(Image& image, float alpha, TweenSettings settings = {});
  Id ColorTo(Image& image, Color color, TweenSettings settings = {});
  // The image's fill amount (a progress bar), kept within [0, 1].
  Id FillTo(Image& image, float amount, TweenSettings settings = {});
  Id ColorTo(Text& text, Color color, TweenSettings settings = {});

  // Stops a tween where it is, without its callback.
  void Cancel(Id id);
  bool IsRunning(Id id) const;
  std::size_t runningCount() const;

 private:
  using Values = std::array<float, 4>;
  struct Tween {
    Id id = 0;
    Handle owner;
    Values from{};
    Values to{};
    std::function<void(const Values&)> write;
    TweenSettings settings;
    double elapsed = 0.0;
    std::int64_t startFrame = 0;
    bool finished = false;
  };

  Id Start(Handle owner, Values from, Values to, std::function<void(const Values&)> write,
           TweenSettings settings);
  void Update();
  // Advances one tween; true when it reached its end this frame.
  bool Step(Tween& tween);

  Host& host_;
  std::vector<Tween> tweens_;
  Id nextId_ = 1;
};

}  // namespace ds
