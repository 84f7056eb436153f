#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "platform/window/game_window.h"

namespace ds {

class Host;
class PlayLoop;

struct PlayOptions {
  std::filesystem::path content;
  // The save; the player's own (PersistentStore::DefaultPath) when none.
  std::optional<std::filesystem::path> store;
  std::uint64_t seed = 1;
  WindowOptions window;
  // Frames to play before closing; negative plays until the window closes.
  int frames = -1;
  // Every frame this long instead of real time, when positive.
  float fixedStep = 0.0f;
  // A PNG of the last frame drawn, written on the way out.
  std::optional<std::filesystem::path> screenshot;
};

// The layers that make the window the game: the world, the UI, sound,
// device input and adverts, in drawing order.
void AddPlayLayers(PlayLoop& loop, Host& host, GameWindow& window);

// `duststrike play`: the game in a window from the first scene of the build
// list. Returns the exit code; problems go to `err`.
int PlayGame(const PlayOptions& options, std::ostream& err);

}  // namespace ds
