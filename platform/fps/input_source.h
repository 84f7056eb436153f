#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace ds {

class Host;

// One set of named controls a player works: axes (a processed and a raw
// value), buttons and sticks. The touch rig's on-screen controls are one such
// set, the device's keyboard, mouse and gamepad another. A name never set
// reads as 0 or not held.
//
// Press and release flags are true for exactly one frame: the frame that is
// running when the button changes, or the next frame when the change comes
// after this frame's every-frame calls (between frames, from a test or the
// bot). Read between frames they describe the frame that just ended.
class InputSource {
 public:
  // One change of a control, as a recorder of the run is told it.
  struct Change {
    enum class Kind { kAxis, kButton, kStick };
    Kind kind;
    std::string_view name;
    float processed = 0.0f;  // axes
    float raw = 0.0f;
    bool on = false;  // a button held, a stick pressed
  };
  using Watcher = std::function<void(const Change&)>;

  explicit InputSource(Host& host);
  InputSource(const InputSource&) = delete;
  InputSource& operator=(const InputSource&) = delete;

  // Both the processed and the raw value.
  void SetAxis(std::string_view name, float value);
  void SetAxis(std::string_view name, float processed, float raw);
  void SetButton(std::string_view name, bool held);
  void SetStickPressed(std::string_view name, bool pressed);

  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  bool IsStickPressed(std::string_view name) const;

  // Told of every change that alters a control from now on; one watcher at a
  // time, an empty one for none.
  void Watch(Watcher watcher) { watcher_ = std::move(watcher); }

 private:
  struct Axis {
    float processed = 0.0f;
    float raw = 0.0f;
  };
  struct Button {
    bool held = false;
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
  };

  // The frame a change made now belongs to.
  std::int64_t ChangeFrame() const;
  const Button* FindButton(std::string_view name) const;

  Host& host_;
  std::int64_t lastClosedFrame_;  // frame whose every-frame calls have all run
  std::map<std::string, Axis, std::less<>> axes_;
  std::map<std::string, Button, std::less<>> buttons_;
  std::map<std::string, bool, std::less<>> sticks_;
  Watcher watcher_;
};

}  // namespace ds
