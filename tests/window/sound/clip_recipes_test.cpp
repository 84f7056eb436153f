/*
 * Checks the generated game sounds from their names to their samples. The names found in the
 * content's YAML files must be among those GameClips() lists, and each listed name must map to a
 * kind other than the fallback. RenderClip() must give the same samples for the same name, loud
 * enough and not too long, and FileNameOf() must give each clip a file of its own. Nothing is
 * played here, so no audio device is needed.
 */
#include "platform/audio/clipgen/clip_recipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/audio/clipgen/synth.h"

namespace ds::clipgen {
namespace {

// Every clip name the content's scenes and templates give a sound field:
// `clip`, `Clip`, `Loser`, the `headShot...` and `...Sound` fields. Values with a
// slash are paths to objects (a `ClickSound` source), not clips.
std::set<std::string> ContentClipNames() {
  // The value ends at a comma, a closing brace or the line's end, so `{clip: rifle shot, loop:
  // true}` yields \"rifle shot\" just as a line of its own does. The word boundary keeps `clip`
  // from matching inside a longer word.
  const std::regex field(R"(\b(clip|Clip|Loser|headShot[A-Za-z_]*|[A-Za-z]*Sound):\s*([^,}\n]+))");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DS_CONTENT_DIR)) {
    // Scenes and templates; a scenario's `expect sound:` names what they play.
    const std::string folder = entry.path().parent_path().filename().string();
    if (entry.path().extension() != ".yaml" || folder == "scenarios") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    for (std::sregex_iterator it(body.begin(), body.end(), field), end; it != end; ++it) {
      std::string value = (*it)[2].str();
      // For a value of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
      // whole value is erased and the next line drops it.
      value.erase(value.find_last_not_of(" \t\r") + 1);
      if (!value.empty() && value.find('/') == std::string::npos) names.insert(value);
    }
  }
  return names;
}

TEST(ClipRecipes, EveryClipTheContentPlaysHasASoundOfItsKind) {
  const std::vector<std::string> clips = GameClips();
  const std::set<std::string> generated(clips.begin(), clips.end());
  const std::set<std::string> used = ContentClipNames();
  // A pattern that no longer fits the content would find few names or none, and the loop below
  // would then pass without testing much.
  ASSERT_GT(used.size(), 20u) << "the content's clip fields were not found";
  for (const std::string& clip : used) EXPECT_TRUE(generated.contains(clip)) << clip;
  // The other direction: listed clips are checked even when no content file names them.
  for (const std::string& clip : clips) EXPECT_NE(KindOf(clip), ClipKind::kFallback) << clip;
}

// The overlapping names are the point: \"headshot\" contains \"shot\" but is a hit, while
// \"headshot vocal\" is a death. A recipe rule added for one word must not capture the longer
// names.
TEST(ClipRecipes, NamesTellTheKind) {
  const std::vector<std::pair<std::string, ClipKind>> cases{
      {"headshot", ClipKind::kHit},          {"rifle shot", ClipKind::kGunShot},
      {"headshot vocal", ClipKind::kDeath},  {"headshot squish", ClipKind::kHit},
      {"pistol reload", ClipKind::kReload},  {"dry fire", ClipKind::kDryFire},
      {"truck blast", ClipKind::kExplosion}, {"medkit full", ClipKind::kRefusal},
      {"medkit", ClipKind::kPickup},         {"menu music", ClipKind::kMusic},
      {"story 2-3", ClipKind::kVoice},       {"level failed", ClipKind::kFailure},
      {"footstep", ClipKind::kFootstep},     {"a name nobody knows", ClipKind::kFallback},
  };
  for (const auto& [clip, kind] : cases) EXPECT_EQ(KindOf(clip), kind) << clip;
}

TEST(ClipRecipes, ClipsAreTheSameEveryTimeAndDifferByName) {
  const std::vector<std::int16_t> rifle = RenderClip("rifle shot");
  EXPECT_EQ(rifle, RenderClip("rifle shot"));
  EXPECT_NE(rifle, RenderClip("pistol shot"));
  // Two lines of the same kind must still differ, so the whole name has to shape the sound and not
  // its kind alone.
  EXPECT_NE(RenderClip("story 1-0"), RenderClip("story 1-1"));
  for (const std::string& clip : GameClips()) {
    const std::vector<std::int16_t> pcm = RenderClip(clip);
    // The peak is taken by magnitude, so a deep negative sample counts as loud. The samples are
    // compared as int, where the magnitude of -32768 still fits.
    const auto loudest = std::abs(*std::max_element(
        pcm.begin(), pcm.end(), [](int a, int b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(loudest, 8000) << clip << " is nearly silent";
    // One value is one sample of a single channel, so nine times the rate is nine seconds.
    EXPECT_LE(pcm.size(), static_cast<std::size_t>(9 * kSampleRate)) << clip << " is long";
  }
  // Music loops on whole bars: eight seconds exactly.
  EXPECT_EQ(RenderClip("menu music").size(), static_cast<std::size_t>(8 * kSampleRate));
}

TEST(ClipRecipes, FileNamesAreSafeAndDistinct) {
  EXPECT_EQ(FileNameOf("story 1-0"), "story_1-0.wav");
  // The two dots and the slash become three underscores, the second slash one more, and capitals
  // turn small. No separator is left that could lead out of the output folder.
  EXPECT_EQ(FileNameOf("../Up/There"), "___up_there.wav");
  std::set<std::string> files;
  // insert() reports false for a name already present. Since different characters become the same
  // underscore, two clips could otherwise end up sharing one file.
  for (const std::string& clip : GameClips()) EXPECT_TRUE(files.insert(FileNameOf(clip)).second);
}

}  // namespace
}  // namespace ds::clipgen
