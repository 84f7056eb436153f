/*
 * Drives the window frame by frame. Step hands the waiting events to the layers, gives them
 * BeforeFrame, runs the host, gives them AfterFrame, then draws and presents. SDL_QUIT sets
 * closed_, which Step checks straight after polling, so a closed window gets no further host
 * frame.
 */
#include "platform/window/play_loop.h"

#include <algorithm>
#include <chrono>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/engine/host.h"

namespace ds {

FrameView PlayLoop::View() const {
  FrameView view;
  view.pixels = window_.pixelSize();
  view.canvas = CanvasMapping(glm::vec2(view.pixels));
  return view;
}

void PlayLoop::PollEvents(const FrameView& view) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) closed_ = true;
    // F11 is kept from the layers on its first press; its key repeats go on to them without
    // toggling again.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
      window_.ToggleFullscreen();
      continue;
    }
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
      if ((*layer)->OnEvent(event, view)) break;
    }
  }
}

bool PlayLoop::Step(float realSeconds) {
  const FrameView view = View();
  PollEvents(view);
  if (closed_) return false;
  for (const auto& layer : layers_) layer->BeforeFrame(view);
  // A stall of 2.5 s reaches the host as 0.1 s.
  host_.Frame(std::clamp(realSeconds, 0.0f, kLongestFrame));
  for (const auto& layer : layers_) layer->AfterFrame();
  Draw();
  window_.Present();
  return true;
}

void PlayLoop::Draw() {
  // Taken afresh, because events handled since Step took its view may have changed the window's
  // size.
  const FrameView view = View();
  glViewport(0, 0, view.pixels.x, view.pixels.y);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const auto& layer : layers_) layer->Draw(view);
}

void PlayLoop::Run(int frames, float fixedStep) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  float realSeconds = 1.0f / 60.0f;  // the first frame has no frame before it to measure
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    if (!Step(fixedStep > 0.0f ? fixedStep : realSeconds)) return;
    const Clock::time_point now = Clock::now();
    realSeconds = std::chrono::duration<float>(now - last).count();
    last = now;
  }
}

}  // namespace ds
