#pragma once

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

#include "platform/engine/object_ref.h"
#include "platform/render/ui_layout.h"

namespace ds {

class Host;

// Clicks and taps on the UI's buttons: a pointer (the mouse, a finger) that
// goes down and comes up on the same button taps it, as a phone's button
// does; sliding off before letting go taps nothing.
class PointerClicks {
 public:
  explicit PointerClicks(Host& host) : host_(host) {}

  // True when the pointer went down on a button.
  bool Down(std::int64_t pointer, glm::vec2 point, const CanvasMapping& canvas);
  // Taps the button the pointer went down on when it comes up on it too.
  void Up(std::int64_t pointer, glm::vec2 point, const CanvasMapping& canvas);

 private:
  Host& host_;
  std::map<std::int64_t, ObjectRef> downOn_;  // the button under each pointer that is down
};

}  // namespace ds
