#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/fields.h"
#include "platform/engine/load_error.h"

namespace ds {

// The game's own settings in content/settings/game.yaml. Every key is
// optional; a missing one keeps the default below.
struct GameSettings {
  static constexpr std::string_view kTypeName = "GameSettings";
  // The developer shortcuts that erase or rewrite the save work only with
  // this on (or the command line's --developer).
  bool developerMode = false;
  // Where the location lookup asks for the player's country (HTTP or HTTPS);
  // empty: the lookup asks nobody.
  std::string locationLookup;

  static void Describe(Fields<GameSettings>& f) {
    f.Field("developerMode", &GameSettings::developerMode)
        .Field("locationLookup", &GameSettings::locationLookup);
  }

  // The settings in `file`. On any error the errors are added and the
  // defaults come back whole, so a half-read file never mixes in.
  static GameSettings Read(const std::filesystem::path& file, std::vector<LoadError>& errors);
  // The settings of a content folder: its settings/game.yaml when there is
  // one, else the defaults.
  static GameSettings ReadContent(const std::filesystem::path& content,
                                  std::vector<LoadError>& errors);
};

}  // namespace ds
