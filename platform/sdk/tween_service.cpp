/*
 * Animates properties of transforms, rects, images and texts from their present value to a target.
 * Each public starter reduces its property to up to four floats and a closure that writes them,
 * and hands both to Start. A frame task runs Update, which steps the tweens, removes the finished
 * ones and then calls their completion callbacks. Cancel only marks a tween in the shared list;
 * removal is left to Update.
 */
#include "platform/sdk/tween_service.h"

#include <algorithm>
#include <utility>

#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ds {
namespace {

// The unused fourth value is 0 at both ends, so it stays 0 while interpolating and the three-part
// writers ignore it.
std::array<float, 4> Pack(glm::vec3 v) {
  return {v.x, v.y, v.z, 0.0f};
}
std::array<float, 4> Pack(Color c) {
  return {c.r, c.g, c.b, c.a};
}

}  // namespace

TweenService::TweenService(Host& host) : host_(host) {
  host_.AddFrameTask([this] { Update(); });
}

TweenService::Id TweenService::MoveBy(GameObject& object, glm::vec3 offset,
                                      TweenSettings settings) {
  // The closure holds a raw pointer, so Update tests the owner's handle before each step and drops
  // the tween once the object is gone.
  Transform* t = &object.transform();
  // The end point is fixed now: two moves by 5 started together at 0 both head for 5, not 10.
  const glm::vec3 from = t->localPosition();
  return Start(
      object.handle(), Pack(from), Pack(from + offset),
      [t](const Values& v) {
        t->SetLocalPosition({v[0], v[1], v[2]});
      },
      std::move(settings));
}

TweenService::Id TweenService::ScaleTo(GameObject& object, glm::vec3 scale,
                                       TweenSettings settings) {
  Transform* t = &object.transform();
  return Start(
      object.handle(), Pack(t->localScale()), Pack(scale),
      [t](const Values& v) {
        t->SetLocalScale({v[0], v[1], v[2]});
      },
      std::move(settings));
}

TweenService::Id TweenService::AnchoredPositionTo(RectTransform& rect, glm::vec2 position,
                                                  TweenSettings settings) {
  const glm::vec2 from = rect.anchoredPosition;
  return Start(
      rect.handle(), {from.x, from.y}, {position.x, position.y},
      [r = &rect](const Values& v) {
        r->anchoredPosition = {v[0], v[1]};
      },
      std::move(settings));
}

TweenService::Id TweenService::AnchoredXTo(RectTransform& rect, float x, TweenSettings settings) {
  // Only x is written, so this can run beside AnchoredYTo on the same rect.
  return Start(
      rect.handle(), {rect.anchoredPosition.x}, {x},
      [r = &rect](const Values& v) { r->anchoredPosition.x = v[0]; }, std::move(settings));
}

TweenService::Id TweenService::AnchoredYTo(RectTransform& rect, float y, TweenSettings settings) {
  return Start(
      rect.handle(), {rect.anchoredPosition.y}, {y},
      [r = &rect](const Values& v) { r->anchoredPosition.y = v[0]; }, std::move(settings));
}

TweenService::Id TweenService::ScaleTo(RectTransform& rect, glm::vec3 scale,
                                       TweenSettings settings) {
  return Start(
      rect.handle(), Pack(rect.scale), Pack(scale),
      [r = &rect](const Values& v) {
        r->scale = {v[0], v[1], v[2]};
      },
      std::move(settings));
}

// Leaves red, green and blue alone, whereas ColorTo writes alpha as well and would compete with
// this tween.
TweenService::Id TweenService::AlphaTo(Image& image, float alpha, TweenSettings settings) {
  return Start(
      image.handle(), {image.color.a}, {alpha},
      [i = &image](const Values& v) { i->color.a = v[0]; }, std::move(settings));
}

TweenService::Id TweenService::ColorTo(Image& image, Color color, TweenSettings settings) {
  return Start(
      image.handle(), Pack(image.color), Pack(color),
      [i = &image](const Values& v) {
        i->color = {v[0], v[1], v[2], v[3]};
      },
      std::move(settings));
}

TweenService::Id TweenService::FillTo(Image& image, float amount, TweenSettings settings) {
  return Start(
      image.handle(), {image.fillAmount}, {amount},
      [i = &image](const Values& v) { i->SetFillAmount(v[0]); }, std::move(settings));
}

TweenService::Id TweenService::ColorTo(Text& text, Color color, TweenSettings settings) {
  return Start(
      text.handle(), Pack(text.color), Pack(color),
      [t = &text](const Values& v) {
        t->color = {v[0], v[1], v[2], v[3]};
      },
      std::move(settings));
}

// The property stays where the last step left it and onComplete does not run. An unknown id does
// nothing.
void TweenService::Cancel(Id id) {
  for (Tween& tween : tweens_) {
    if (tween.id == id) tween.finished = true;
  }
}

// False right after Cancel, even though the tween stays listed until the next Update.
bool TweenService::IsRunning(Id id) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [id](const Tween& t) { return t.id == id && !t.finished; });
}

std::size_t TweenService::runningCount() const {
  return std::size_t(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.finished; }));
}

TweenService::Id TweenService::Start(Handle owner, Values from, Values to,
                                     std::function<void(const Values&)> write,
                                     TweenSettings settings) {
  Tween tween;
  tween.id = nextId_++;
  tween.owner = owner;
  tween.from = from;
  tween.to = to;
  tween.write = std::move(write);
  tween.settings = std::move(settings);
  tween.startFrame = host_.clock().frameCount();
  tweens_.push_back(std::move(tween));
  // The local tween has been moved from, so the id is read from the stored one.
  return tweens_.back().id;
}

void TweenService::Update() {
  // Callbacks run after every tween has stepped, so a callback that starts or
  // cancels tweens never meets the list half-walked.
  std::vector<std::function<void()>> callbacks;
  for (Tween& tween : tweens_) {
    if (tween.finished) continue;
    // A tween that loses its owner ends without calling onComplete.
    if (!LifeTable::Get().IsAlive(tween.owner)) {
      tween.finished = true;
      continue;
    }
    if (Step(tween)) {
      tween.finished = true;
      if (tween.settings.onComplete) callbacks.push_back(std::move(tween.settings.onComplete));
    }
  }
  // Done before the callbacks, so they already see their own tween as not running and may add new
  // ones to the list.
  std::erase_if(tweens_, [](const Tween& t) { return t.finished; });
  for (auto& callback : callbacks) callback();
}

bool TweenService::Step(Tween& tween) {
  // The frame the tween was made in does not count towards its time.
  if (host_.clock().frameCount() == tween.startFrame) return false;
  const Clock& clock = host_.clock();
  // Real-time tweens use the unscaled step and so keep moving while the time scale is 0.
  tween.elapsed += tween.settings.realTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  const float duration = tween.settings.duration;
  // Written so that a NaN duration jumps too, rather than never ending.
  if (!(duration > 0.0f) || tween.elapsed >= duration) {
    // Writes the target itself, so neither rounding nor the ease's last value leaves it slightly
    // off.
    tween.write(tween.to);
    return true;
  }
  const float eased = Evaluate(tween.settings.ease, float(tween.elapsed / duration));
  Values now{};
  for (std::size_t i = 0; i < now.size(); ++i) {
    // From 10 to 20 with an eased value of 0.25 gives 12.5. Nothing clamps the eased value here,
    // so one above 1 passes the target for a while.
    now[i] = tween.from[i] + (tween.to[i] - tween.from[i]) * eased;
  }
  tween.write(now);
  return false;
}

}  // namespace ds
