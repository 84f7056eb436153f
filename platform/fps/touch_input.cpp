#include "platform/fps/touch_input.h"

namespace ds {

TouchInput::TouchInput(Host& host) : host_(host), lastClosedFrame_(host.clock().frameCount()) {
  // Frame tasks run right after the every-frame calls: a change after this
  // point can no longer be seen by this frame's readers.
  host.AddFrameTask([this] { lastClosedFrame_ = host_.clock().frameCount(); });
}

void TouchInput::SetAxis(std::string_view name, float value) {
  SetAxis(name, value, value);
}

void TouchInput::SetAxis(std::string_view name, float processed, float raw) {
  auto it = axes_.try_emplace(std::string(name)).first;
  it->second = {processed, raw};
}

void TouchInput::SetButton(std::string_view name, bool held) {
  Button& button = buttons_.try_emplace(std::string(name)).first->second;
  if (button.held == held) return;
  button.held = held;
  (held ? button.downFrame : button.upFrame) = ChangeFrame();
}

void TouchInput::SetStickPressed(std::string_view name, bool pressed) {
  sticks_.insert_or_assign(std::string(name), pressed);
}

float TouchInput::GetAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second.processed;
}

float TouchInput::GetAxisRaw(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second.raw;
}

bool TouchInput::GetButton(std::string_view name) const {
  const Button* button = FindButton(name);
  return button && button->held;
}

bool TouchInput::GetButtonDown(std::string_view name) const {
  const Button* button = FindButton(name);
  return button && button->downFrame == host_.clock().frameCount();
}

bool TouchInput::GetButtonUp(std::string_view name) const {
  const Button* button = FindButton(name);
  return button && button->upFrame == host_.clock().frameCount();
}

bool TouchInput::IsStickPressed(std::string_view name) const {
  auto it = sticks_.find(name);
  return it != sticks_.end() && it->second;
}

std::int64_t TouchInput::ChangeFrame() const {
  const std::int64_t now = host_.clock().frameCount();
  return lastClosedFrame_ == now ? now + 1 : now;
}

const TouchInput::Button* TouchInput::FindButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

}  // namespace ds
