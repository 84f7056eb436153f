/*
 * Converts between Picture and PNG files through SDL surfaces. Both ways use the RGBA32 format,
 * four bytes a pixel in R, G, B, A order, and each function frees the surfaces it makes. `why` may
 * be null.
 */
#include "platform/window/png_file.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace ds {

bool SavePng(const std::filesystem::path& file, const Picture& picture, std::string* why) {
  // A 2 by 3 picture must hold exactly 24 bytes; SDL would read past a shorter buffer.
  const std::size_t expected = static_cast<std::size_t>(picture.size.x) * picture.size.y * 4;
  if (picture.size.x <= 0 || picture.size.y <= 0 || picture.rgba.size() != expected) {
    if (why) *why = "the picture has no pixels";
    return false;
  }
  // The surface borrows the picture's pixels without copying them, so freeing it leaves them
  // alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(picture.rgba.data()), picture.size.x, picture.size.y, 32,
      picture.size.x * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (why) *why = SDL_GetError();
    return false;
  }
  const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!saved && why) *why = IMG_GetError();
  SDL_FreeSurface(surface);
  return saved;
}

std::optional<Picture> LoadPng(const std::filesystem::path& file, std::string* why) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    if (why) *why = IMG_GetError();
    return std::nullopt;
  }
  // A PNG may load as palette or RGB, so it is converted before its bytes are copied.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (why) *why = SDL_GetError();
    return std::nullopt;
  }
  Picture picture;
  picture.size = {rgba->w, rgba->h};
  picture.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  // Copied row by row, since a surface's pitch may be wider than its pixels.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(
        picture.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
        static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return picture;
}

}  // namespace ds
