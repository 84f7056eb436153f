#pragma once

#include <memory>
#include <vector>

#include "platform/window/game_window.h"
#include "platform/window/play_layer.h"

namespace ds {

class Host;

// The window's frame loop: window events to the layers, one host frame,
// then every layer draws the world as that frame left it. The host keeps its
// own clock and fixed physics step; the loop only tells it how much real
// time passed.
class PlayLoop {
 public:
  // A frame that took longer than this (a stall, a breakpoint) counts as
  // this long, so the game never leaps ahead.
  static constexpr float kLongestFrame = 0.1f;

  PlayLoop(Host& host, GameWindow& window) : host_(host), window_(window) {}

  void Add(std::unique_ptr<PlayLayer> layer) { layers_.push_back(std::move(layer)); }
  template <class L, class... Args>
  L& Emplace(Args&&... args) {
    auto layer = std::make_unique<L>(std::forward<Args>(args)...);
    L& added = *layer;
    Add(std::move(layer));
    return added;
  }

  // Window events, one host frame of `realSeconds`, drawing and presenting.
  // False once the player closed the window.
  bool Step(float realSeconds);
  // Steps until the window closes, or for `frames` frames when that is not
  // negative: on real time, or with every frame `fixedStep` long when that
  // is positive (screenshots and tests that must repeat exactly).
  void Run(int frames, float fixedStep = 0.0f);
  // Draws the world as it is, without a frame (screenshots).
  void Draw();

  bool closed() const { return closed_; }
  FrameView View() const;

 private:
  void PollEvents(const FrameView& view);

  Host& host_;
  GameWindow& window_;
  std::vector<std::unique_ptr<PlayLayer>> layers_;
  bool closed_ = false;
};

}  // namespace ds
