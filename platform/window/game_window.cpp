/*
 * Opens an SDL window with an OpenGL 3.3 core context, then measures it, swaps its buffers and
 * reads its pixels back. The constructor either finishes or throws WindowError, so the other
 * methods can count on both handles. Sizes are asked of SDL on each call, so they follow resizes
 * and fullscreen changes.
 */
#include "platform/window/game_window.h"

#include <algorithm>

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/common.hpp>

namespace ds {

namespace {

std::string SdlError(const std::string& what) {
  return what + ": " + SDL_GetError();
}

}  // namespace

GameWindow::GameWindow(const WindowOptions& options)
    : sdl_(SDL_INIT_VIDEO | SDL_INIT_EVENTS), fullscreen_(options.fullscreen) {
  if (!sdl_.started()) throw WindowError(SdlError("cannot start SDL's video"));
  // SDL uses these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) throw WindowError(SdlError("cannot open the window"));
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // The message is built before the cleanup, which could replace SDL's error. The destructor
    // does not run when a constructor throws, so the window is destroyed here.
    const std::string why = SdlError("cannot make an OpenGL 3.3 core context");
    SDL_DestroyWindow(window_);
    throw WindowError(why);
  }
  // Applies to the current context, which SDL_GL_CreateContext has just set.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
}

GameWindow::~GameWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

glm::ivec2 GameWindow::pixelSize() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 GameWindow::pointSize() const {
  glm::ivec2 size{0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::vec2 GameWindow::ToPixels(glm::vec2 points) const {
  const glm::vec2 pixels = pixelSize();
  // At least 1 per axis, so a zero-sized window cannot divide by zero. With 800 points across 1600
  // pixels, x = 100 becomes 200.
  const glm::vec2 pts = glm::max(glm::vec2(pointSize()), glm::vec2(1.0f));
  return points * pixels / pts;
}

void GameWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GameWindow::Present() {
  SDL_GL_SwapWindow(window_);
}

std::vector<std::uint8_t> GameWindow::ReadPixels() const {
  const glm::ivec2 size = pixelSize();
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(size.y));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // A swap leaves the back buffer undefined, so a frame drawn there must be read before Present.
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // OpenGL counts rows from the bottom; images count them from the top.
  std::vector<std::uint8_t> pixels(bottomUp.size());
  for (int y = 0; y < size.y; ++y) {
    // With a height of 3, output row 0 comes from row 2.
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row) * (size.y - 1 - y), row,
                pixels.begin() + static_cast<std::ptrdiff_t>(row) * y);
  }
  return pixels;
}

}  // namespace ds
