#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/window/sdl_subsystems.h"

struct SDL_Window;

namespace ds {

// SDL or OpenGL could not start (no display, no OpenGL 3.3).
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Tests and screenshots draw into a window nobody sees.
  bool hidden = false;
  // Frames wait for the display's refresh; off to measure frame times.
  bool vsync = true;
  std::string title = "Dust Strike";
};

// The game's window with its OpenGL 3.3 core context, current on the thread
// that made it. Resizable and high-DPI aware: sizes in pixels are the
// drawable's, which a high-DPI screen makes larger than the window's points.
class GameWindow {
 public:
  // Throws WindowError.
  explicit GameWindow(const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  // The drawable's size in pixels.
  glm::ivec2 pixelSize() const;
  // The window's size in the units of mouse and touch events.
  glm::ivec2 pointSize() const;
  // From event coordinates to drawable pixels.
  glm::vec2 ToPixels(glm::vec2 points) const;

  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  void Present();

  // The frame drawn so far, RGBA, top row first.
  std::vector<std::uint8_t> ReadPixels() const;

 private:
  SdlSubsystems sdl_;  // first in, last out: the window goes before SDL's video
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace ds
