#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "app/game_types.h"
#include "platform/engine/host.h"

namespace ds::fuzz {

// A folder of this fuzzing process's own under the temp folder, removed at
// exit. Readers that take only files get each input through it.
const std::filesystem::path& Folder();

// Writes one input to `relative` inside Folder() and gives its path.
std::filesystem::path WriteInput(std::string_view relative, const std::uint8_t* data,
                                 std::size_t size);

// A content folder inside Folder() whose templates are the fuzzers' own
// (fuzz/templates); the scene fuzzers write their scene into it.
const std::filesystem::path& ContentFolder();

// Writes one input as the scene "Fuzz" of ContentFolder(), and the options of
// a quiet host that loads from there.
HostOptions SceneInput(const std::uint8_t* data, std::size_t size);

}  // namespace ds::fuzz
