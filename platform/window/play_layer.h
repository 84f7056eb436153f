#pragma once

#include <glm/vec2.hpp>

#include "platform/render/ui_layout.h"

union SDL_Event;

namespace ds {

// What a layer of the window sees of the screen this frame.
struct FrameView {
  glm::ivec2 pixels{0};  // the drawable's size
  CanvasMapping canvas{glm::vec2(1.0f)};
};

// One part of the play window: the world's renderer, the UI, the sound, the
// device input, the advert panel. Layers get frame hooks and draw calls in
// the order they were added, so a later layer draws over an earlier one;
// events go the other way, from the topmost layer down, and stop at the
// first layer that uses them up (an advert panel over the menu takes the
// click meant for it).
class PlayLayer {
 public:
  virtual ~PlayLayer() = default;

  // True when this layer used the event up.
  virtual bool OnEvent(const SDL_Event& /*event*/, const FrameView& /*view*/) { return false; }
  // Before the host's frame: inputs that stay held (a key moving a stick).
  virtual void BeforeFrame(const FrameView& /*view*/) {}
  // After the host's frame: what follows the world (sound, the view).
  virtual void AfterFrame() {}
  virtual void Draw(const FrameView& /*view*/) {}
};

}  // namespace ds
