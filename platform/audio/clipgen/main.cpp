// Writes the game's sounds: one WAV file a clip name, the fallback, and the
// manifest that maps each name to its file. The build runs it; nothing is
// downloaded.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "platform/audio/clipgen/clip_recipes.h"
#include "platform/audio/clipgen/synth.h"
#include "platform/audio/clipgen/wav_file.h"

namespace {

namespace fs = std::filesystem;
using namespace ds::clipgen;

bool Write(const fs::path& folder, const std::string& file, const std::vector<std::int16_t>& pcm) {
  if (WriteWav(folder / file, pcm, kSampleRate)) return true;
  std::cerr << "clipgen: cannot write " << (folder / file).string() << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: clipgen FOLDER\n";
    return 2;
  }
  const fs::path folder = argv[1];
  std::error_code ec;
  // A failure is left in `ec` and not looked at here; it shows when the manifest, opened next
  // inside this folder, cannot be written.
  fs::create_directories(folder, ec);
  std::ofstream manifest(folder / "sounds.manifest", std::ios::trunc);
  if (!manifest) {
    std::cerr << "clipgen: cannot write the manifest in " << folder.string() << "\n";
    return 1;
  }
  manifest << "# clip name<TAB>file; " << kFallbackEntry << " is the fallback\n";
  const std::string fallback = "fallback.wav";
  // The fallback's name is taken before the first clip, so a clip whose name turns into
  // fallback.wav is refused below instead of overwriting it.
  std::set<std::string> files{fallback};
  if (!Write(folder, fallback, RenderFallback())) return 1;
  manifest << kFallbackEntry << "\t" << fallback << "\n";
  for (const std::string& clip : GameClips()) {
    const std::string file = FileNameOf(clip);
    // If two clip names turn into the same file name, stopping before the write keeps the second
    // clip from replacing the first one's samples and leaving both names with the same sound.
    if (!files.insert(file).second) {
      std::cerr << "clipgen: two clips would share " << file << "\n";
      return 1;
    }
    if (!Write(folder, file, RenderClip(clip))) return 1;
    manifest << clip << "\t" << file << "\n";
  }
  return manifest ? 0 : 1;
}
