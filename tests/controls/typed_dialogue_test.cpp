/*
 * Types dialogue lines out one character at a time on simulated frames and checks the text, the
 * line and character indexes and the typing sound along the way. Most tests build a dialogue
 * object with Make and read its text tick by tick with Typed; Call reaches operations by name, and
 * the last test loads a scene file. AnimatedDailog begins by itself on its first frame, while
 * AnimatedDailogLevel waits for StartTyping after every enabling. In both, TextComplete finishes a
 * line being typed, and a second call moves to the next line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/animated_dailog.h"
#include "controls/animated_dailog_level.h"
#include "controls/controls_types.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/type_info.h"
#include "platform/standins.h"
#include "platform/ui/text.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

// The game types one character every 0.045 seconds of game time. Frames one
// tick long make every frame below exactly one tick.
constexpr float kTick = 0.045f;

class TypedDialogue : public ::testing::Test {
 protected:
  // A dialogue object with its text and typing sound, built inactive so that
  // the fields are set before it is enabled, as in a scene.
  template <class Dialog>
  Dialog& Make(std::vector<std::string> lines) {
    GameObject& object = host.world().CreateObject("Briefing");
    object.SetActive(false);
    text = &object.AddComponent<Text>();
    // Enabling clears this text, which the checks for an empty text could not show if it began
    // empty.
    text->text = "left over from the scene";
    sound = &object.AddComponent<AudioSource>();
    sound->clip = "typing";
    sound->loop = true;
    auto& dialog = object.AddComponent<Dialog>();
    dialog.textArea = text;
    for (auto& line : lines) dialog.Strings.push_back(line);
    object.SetActive(true);
    return dialog;
  }

  // The text after each of the next `ticks` ticks.
  std::vector<std::string> Typed(int ticks) {
    // One frame is one tick, so entry i is the text after tick i + 1, and a skipped or doubled
    // tick shows up as a wrong entry.
    std::vector<std::string> shown;
    for (int i = 0; i < ticks; ++i) {
      host.Frame(kTick);
      shown.push_back(text->text);
    }
    return shown;
  }

  // Calls an operation by its registered name, as a button or scene event does.
  static void Call(Component& c, std::string_view operation) {
    const OperationInfo* op = c.type()->FindOperation(operation);
    // A failed assertion returns from this helper alone: the null operation is not called, but the
    // test goes on.
    ASSERT_NE(op, nullptr) << operation;
    op->call(c, {});
  }

  Host host{QuietOptions()};
  Text* text = nullptr;
  AudioSource* sound = nullptr;
};

TEST_F(TypedDialogue, ACaptionTypesItsLineFromItsFirstFrameAndKeepsItWhole) {
  auto& caption = Make<AnimatedDailog>({"ABC"});
  EXPECT_EQ(text->text, "") << "enabling clears the text";

  // The first frame starts typing; the first tick shows the empty text.
  EXPECT_THAT(Typed(5), ElementsAre("", "", "A", "AB", "ABC"));
  EXPECT_THAT(Typed(40), Each(std::string("ABC")));
  EXPECT_EQ(caption.StringIndex, 0);
  // Four ticks showed 0, 1, 2 and 3 characters and moved the index on each time, so a finished
  // line leaves it one past its length of 3.
  EXPECT_EQ(caption.characterIndex, 4);
}

TEST_F(TypedDialogue, TextCompleteFinishesTheLineThenMovesToTheNext) {
  auto& caption = Make<AnimatedDailog>({"ABC", "DE"});
  EXPECT_THAT(Typed(3), ElementsAre("", "", "A"));

  Call(caption, "TextComplete");
  EXPECT_THAT(Typed(1), ElementsAre("ABC"));
  EXPECT_THAT(Typed(60), Each(std::string("ABC")))
      << "a line finished by a tap waits for the next tap, however long";

  Call(caption, "TextComplete");
  EXPECT_EQ(caption.StringIndex, 1);
  EXPECT_THAT(Typed(3), ElementsAre("", "D", "DE"));

  Call(caption, "TextComplete");  // the last line, shown whole: nothing to do
  EXPECT_THAT(Typed(30), Each(std::string("DE")));
  EXPECT_EQ(caption.StringIndex, 1);
}

TEST_F(TypedDialogue, AnUntappedLineIsShownWholeForAPauseThenTheNextIsTyped) {
  auto& caption = Make<AnimatedDailog>({"AB", "C"});
  EXPECT_THAT(Typed(4), ElementsAre("", "", "A", "AB"));

  // The pause in whole ticks; the cast drops any remainder. The next line's empty tick must follow
  // directly after them.
  const int pauseTicks = static_cast<int>(TypewriterDialog::kLinePause / kTick);
  EXPECT_THAT(Typed(pauseTicks), Each(std::string("AB")));
  EXPECT_THAT(Typed(2), ElementsAre("", "C"));
  EXPECT_EQ(caption.StringIndex, 1);
  EXPECT_THAT(Typed(pauseTicks * 2), Each(std::string("C"))) << "the last line stays";
}

TEST_F(TypedDialogue, ATapDuringThePauseMovesOnAtOnceAndOnlyOnce) {
  auto& caption = Make<AnimatedDailog>({"A", "B", "C"});
  EXPECT_THAT(Typed(3), ElementsAre("", "", "A"));
  Typed(5);
  Call(caption, "TextComplete");
  EXPECT_THAT(Typed(2), ElementsAre("", "B")) << "no blank wait for the rest of the pause";
  EXPECT_EQ(caption.StringIndex, 1);
}

TEST_F(TypedDialogue, TheBriefingWaitsForStartTyping) {
  auto& briefing = Make<AnimatedDailogLevel>({"ABC"});
  EXPECT_THAT(Typed(30), Each(std::string("")));
  EXPECT_EQ(briefing.characterIndex, 0);

  Call(briefing, "StartTyping");
  // The object has already had its first frame, so one empty entry comes before A, where a caption
  // shows two.
  EXPECT_THAT(Typed(3), ElementsAre("", "A", "AB"));

  // Starting again types from the start, at the same pace: one sequence only.
  Call(briefing, "StartTyping");
  EXPECT_EQ(text->text, "");
  EXPECT_THAT(Typed(4), ElementsAre("", "A", "AB", "ABC"));
  // A second running sequence would move the index twice per tick; a count of 1 shows that the
  // restart replaced the first.
  EXPECT_EQ(host.sequences().runningCount(), 1u);
}

TEST_F(TypedDialogue, TheBriefingStopsItsTypingSoundAtEveryTickAfterTheLastLine) {
  auto& briefing = Make<AnimatedDailogLevel>({"AB", "C"});
  briefing.StartTyping();
  sound->Play();

  // The first line and its pause: the sound plays on.
  const int pauseTicks = static_cast<int>(TypewriterDialog::kLinePause / kTick);
  Typed(3 + pauseTicks);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_THAT(Typed(2), ElementsAre("", "C"));
  EXPECT_TRUE(sound->isPlaying()) << "the last line is shown but not yet checked";

  // Completion is noticed one tick after the last character is shown, so the sound outlives the C
  // by a tick.
  Typed(1);
  EXPECT_FALSE(sound->isPlaying()) << "first tick after the last line is complete";
  for (int i = 0; i < 3; ++i) {
    // Started again each time, since a sound that is already silent would pass without a further
    // stop.
    sound->Play();
    Typed(1);
    EXPECT_FALSE(sound->isPlaying()) << "and at every later tick";
  }
}

TEST_F(TypedDialogue, DisablingStopsTypingAndEnablingResetsIt) {
  struct Way {
    const char* name;
    // Despite the member's name, false turns the object or component off and true turns it back
    // on.
    void (*disable)(Component&, bool enable);
  };
  const Way ways[] = {
      {"object", [](Component& c, bool on) { c.gameObject().SetActive(on); }},
      {"component", [](Component& c, bool on) { c.SetEnabled(on); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    auto& briefing = Make<AnimatedDailogLevel>({"ABC", "DE"});
    briefing.StartTyping();
    Typed(2);
    // With A shown, the first call finishes ABC and the second moves to DE with no tick between.
    // The reset below then has a line index of 1 to undo.
    briefing.TextComplete();
    briefing.TextComplete();
    EXPECT_THAT(Typed(2), ElementsAre("", "D"));

    way.disable(briefing, false);
    EXPECT_THAT(Typed(10), Each(std::string("D"))) << "typing stopped";
    way.disable(briefing, true);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(briefing.StringIndex, 0);
    EXPECT_EQ(briefing.characterIndex, 0);
    EXPECT_THAT(Typed(10), Each(std::string(""))) << "the briefing waits to be started again";
    host.world().Destroy(briefing.gameObject());
    host.Frame(kTick);
  }
}

TEST_F(TypedDialogue, MultiByteCharactersAreTypedWhole) {
  // Two-, three- and four-byte characters, then a plain one.
  auto& caption =
      Make<AnimatedDailog>({"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
                            "a",
                            "b"});
  EXPECT_THAT(Typed(4), ElementsAre("", "", "\xC3\xA9", "\xC3\xA9\xE2\x82\xAC"));

  Call(caption, "TextComplete");
  // The line has 2 + 3 + 4 + 1 = 10 bytes but 4 characters, and the index is set by the call
  // itself, before a tick.
  EXPECT_EQ(caption.characterIndex, 4) << "counted in characters, not bytes";
  // The literal is split before the a, which is a hex digit and would otherwise be read as part of
  // the escape.
  EXPECT_THAT(Typed(1), ElementsAre("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
                                    "a"));
}

// Millisecond frames see each character come exactly one pace after the last.
TEST_F(TypedDialogue, OneCharacterComesEvery45Milliseconds) {
  Make<AnimatedDailog>({"ABCD"});
  std::vector<int> changedAtMs;
  std::string last = text->text;
  for (int ms = 1; ms <= 400; ++ms) {
    host.Frame(0.001f);
    // The empty first tick leaves the text unchanged and is not recorded, so the four entries
    // stand for the four characters, at about 90, 135, 180 and 225 ms.
    if (text->text != last) changedAtMs.push_back(ms);
    last = text->text;
  }
  ASSERT_EQ(changedAtMs.size(), 4u) << last;
  for (std::size_t i = 1; i < changedAtMs.size(); ++i) {
    EXPECT_NEAR(changedAtMs[i] - changedAtMs[i - 1], 45, 1) << i;
  }
  EXPECT_NEAR(changedAtMs[0], 2 * 45, 2) << "the first tick shows the empty text";
}

TEST_F(TypedDialogue, ThePaceFollowsTheTimeScale) {
  struct Case {
    float scale;
    const char* shownAfterNineFrames;
  };
  // Nine frames at scale 1 are nine ticks, showing 0 to 8 characters. At 0.5 they are worth 4.5
  // ticks, so the fourth reaches ABC; at 0 no tick comes.
  const Case cases[] = {{1.0f, "ABCDEFGH"}, {0.5f, "ABC"}, {0.0f, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Host scaled{QuietOptions()};
    GameObject& object = scaled.world().CreateObject("Caption");
    object.SetActive(false);
    auto& shown = object.AddComponent<Text>();
    auto& caption = object.AddComponent<AnimatedDailog>();
    caption.textArea = &shown;
    caption.Strings.push_back("ABCDEFGH");
    object.SetActive(true);
    scaled.Frame(kTick);  // first frame: typing starts
    scaled.clock().SetTimeScale(c.scale);
    scaled.RunFrames(9, kTick);
    EXPECT_EQ(shown.text, c.shownAfterNineFrames);
  }
}

TEST_F(TypedDialogue, NoLinesIsAMissingReferenceNotACrash) {
  auto& briefing = Make<AnimatedDailogLevel>({});
  briefing.StartTyping();
  Typed(3);
  EXPECT_TRUE(host.log().Contains("Missing reference"));
  EXPECT_EQ(text->text, "");
  // The sequence has ended with the report and is not left running.
  EXPECT_EQ(host.sequences().runningCount(), 0u);
}

// data/scenes/Dialogue.yaml sets every field by name and binds both operations
// to buttons, so a renamed field or operation fails here.
TEST(TypedDialogueScene, FieldsAndOperationsWorkFromAScene) {
  RegisterStandInTypes();
  RegisterControlsTypes();
  Host host{QuietOptions(DS_TEST_DATA_DIR)};
  std::vector<LoadError> errors;
  ASSERT_TRUE(host.scenes().LoadSceneNow("Dialogue", &errors))
      << (errors.empty() ? "" : errors.front().ToString());
  World& world = host.world();
  Text& caption = *world.FindByPath("Canvas/Caption")->GetComponent<Text>();
  Text& briefing = *world.FindByPath("Canvas/Briefing")->GetComponent<Text>();

  // The caption spends two frames on the empty text, then shows A and AB, while the briefing still
  // waits for its button.
  host.RunFrames(4, kTick);
  EXPECT_EQ(caption.text, "AB");
  EXPECT_EQ(briefing.text, "");

  host.Tap(*world.FindByPath("Canvas/Start"));
  // Three ticks give the empty text, C and Cl; Skip then completes the line by the next tick.
  host.RunFrames(3, kTick);
  EXPECT_EQ(briefing.text, "Cl");
  host.Tap(*world.FindByPath("Canvas/Skip"));
  host.RunFrames(1, kTick);
  EXPECT_EQ(briefing.text, "Clear the village");
  EXPECT_FALSE(host.log().Contains("Missing reference"));
}

}  // namespace
}  // namespace ds::testing
