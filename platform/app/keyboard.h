#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/host.h"
#include "platform/fps/input_source.h"

namespace ds {

// The device's keyboard, by key name ("Escape", "Delete", "A", "Alpha1",
// "F1"); on a phone the back button reads as "Escape". Headless, tests and
// scenarios press the keys; a window will feed it. Down and up last one
// frame, attributed to frames as the touch layer's buttons are: a change
// between frames belongs to the next frame, a change inside a frame up to
// its every-frame calls to that frame. A key pressed and let go before a
// frame sees it reads down and up in that frame, and not held.
class Keyboard : public HostService {
 public:
  explicit Keyboard(Host& host) : keys_(host) {}

  // A name that is no key is ignored (IsKeyName tells).
  void SetKey(std::string_view key, bool held);

  bool GetKey(std::string_view key) const { return keys_.GetButton(key); }
  bool GetKeyDown(std::string_view key) const { return keys_.GetButtonDown(key); }
  bool GetKeyUp(std::string_view key) const { return keys_.GetButtonUp(key); }

  // Told of every key that goes down or up (a recorder of the run).
  void Watch(InputSource::Watcher watcher) { keys_.Watch(std::move(watcher)); }

  static bool IsKeyName(std::string_view key);
  // Every key name, for hints on a misspelt one.
  static const std::vector<std::string_view>& KeyNames();

 private:
  InputSource keys_;
};

}  // namespace ds
