/*
 * Keeps the current value of named axes, buttons and sticks, and turns button changes into press
 * and release flags by stamping each change with a frame number. Setters create an entry on first
 * use and tell the watcher only of a real difference; getters look names up without adding them.
 * The frame task moves lastClosedFrame_ on, and ChangeFrame reads it to pick the stamp.
 */
#include "platform/fps/input_source.h"

#include "platform/engine/host.h"

namespace ds {

InputSource::InputSource(Host& host) : host_(host), lastClosedFrame_(host.clock().frameCount()) {
  // Frame tasks run right after the every-frame calls: a change after this
  // point can no longer be seen by this frame's readers.
  host.AddFrameTask([this] { lastClosedFrame_ = host_.clock().frameCount(); });
}

void InputSource::SetAxis(std::string_view name, float value) {
  SetAxis(name, value, value);
}

void InputSource::SetAxis(std::string_view name, float processed, float raw) {
  auto it = axes_.try_emplace(std::string(name)).first;
  // The watcher runs before the new value is stored, so a callback that reads this source still
  // gets the old one.
  if (watcher_ && (it->second.processed != processed || it->second.raw != raw)) {
    watcher_({.kind = Change::Kind::kAxis, .name = name, .processed = processed, .raw = raw});
  }
  it->second = {processed, raw};
}

void InputSource::SetButton(std::string_view name, bool held) {
  Button& button = buttons_.try_emplace(std::string(name)).first->second;
  // Repeating the same state must not renew the stamp, or a held button would count as pressed
  // again in each frame that sets it.
  if (button.held == held) return;
  if (watcher_) watcher_({.kind = Change::Kind::kButton, .name = name, .on = held});
  button.held = held;
  (held ? button.downFrame : button.upFrame) = ChangeFrame();
}

void InputSource::SetStickPressed(std::string_view name, bool pressed) {
  if (watcher_ && IsStickPressed(name) != pressed) {
    watcher_({.kind = Change::Kind::kStick, .name = name, .on = pressed});
  }
  sticks_.insert_or_assign(std::string(name), pressed);
}

float InputSource::GetAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second.processed;
}

float InputSource::GetAxisRaw(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second.raw;
}

bool InputSource::GetButton(std::string_view name) const {
  const Button* button = FindButton(name);
  return button && button->held;
}

bool InputSource::GetButtonDown(std::string_view name) const {
  const Button* button = FindButton(name);
  return button && button->downFrame == host_.clock().frameCount();
}

bool InputSource::GetButtonUp(std::string_view name) const {
  const Button* button = FindButton(name);
  return button && button->upFrame == host_.clock().frameCount();
}

bool InputSource::IsStickPressed(std::string_view name) const {
  auto it = sticks_.find(name);
  return it != sticks_.end() && it->second;
}

std::int64_t InputSource::ChangeFrame() const {
  const std::int64_t now = host_.clock().frameCount();
  // With frame 7 still open a change is stamped 7; once its frame task has run, the stamp is 8, so
  // frame 8's readers see the press.
  return lastClosedFrame_ == now ? now + 1 : now;
}

const InputSource::Button* InputSource::FindButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

}  // namespace ds
