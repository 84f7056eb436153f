/*
 * Checks that using a reference with nothing behind it ends one callback, writes one log line and
 * leaves other components running. Each case prepares a Hook and then misuses a reference from
 * inside its frame callback, over two frames. A separate test checks the field labels that the log
 * lines quote.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/hook.h"
#include "tests/engine/recorder.h"

namespace ds::testing {
namespace {

// A missing reference ends only the callback that used it: one log line names
// the object, the component, the callback and what was missing.
struct MissingCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // Runs outside any callback, before the first frame; use runs later, inside OnFrame.
  std::function<void(Hook&, World&)> arrange;
  std::function<void(Hook&)> use;
  const char* logged;
  friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
};

class MissingReferences : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingReferences, StopOnlyTheCallbackThatNeedsThem) {
  Host host(QuietHost());
  TypeRegistry::Global().Add<Hook>();
  // A parent is there so that the log has to give the full path, Holder/Owner.
  GameObject& holder = host.world().CreateObject("Holder");
  GameObject& owner = host.world().CreateObject("Owner", &holder);
  Hook& hook = owner.AddComponent<Hook>();
  Hook& next = host.world().CreateObject("Next").AddComponent<Hook>();
  GetParam().arrange(hook, host.world());
  // Carries out a destruction that arrange asked for, since objects go only at the end of a frame.
  host.Frame(0.016f);

  int reachedAfterUse = 0, nextFrames = 0;
  hook.onFrame = [&] {
    GetParam().use(hook);
    // Reached only if use returns normally, so a count of 0 proves that the callback was cut
    // short.
    ++reachedAfterUse;
  };
  next.onFrame = [&] { ++nextFrames; };
  host.Frame(0.016f);
  host.Frame(0.016f);

  EXPECT_EQ(reachedAfterUse, 0);
  EXPECT_EQ(nextFrames, 2) << "the next callback still runs";
  const auto& lines = host.log().Lines();
  // Two frames give two failures: the component is not switched off after the first.
  ASSERT_EQ(lines.size(), 2u) << "one line per failed callback";
  EXPECT_EQ(lines[0],
            std::string("Missing reference in 'Holder/Owner' Hook OnFrame: ") + GetParam().logged);
}

// The last text of each case is what follows "OnFrame: " in the log. Index 1 of a one-entry array
// and index -1 of an empty one are both out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingReferences,
    ::testing::Values(
        MissingCase{"NeverSet", [](Hook&, World&) {}, [](Hook& h) { h.target->SetActive(false); },
                    "'target' was never set"},
        MissingCase{"Destroyed",
                    [](Hook& h, World& w) {
                      h.target = &w.CreateObject("Doomed");
                      w.Destroy(*h.target);
                    },
                    [](Hook& h) { h.target->SetActive(false); }, "'target' has been destroyed"},
        MissingCase{"IndexPastTheEnd",
                    [](Hook& h, World& w) {
                      h.targets.push_back(&w.CreateObject("Only"));
                      ApplyLabel(h.targets, "targets");
                    },
                    [](Hook& h) { h.targets[1]->SetActive(false); },
                    "'targets[1]' is out of range (1 entries)"},
        MissingCase{"NegativeIndex", [](Hook& h, World&) { ApplyLabel(h.targets, "targets"); },
                    [](Hook& h) { h.targets[-1]->SetActive(false); },
                    "'targets[-1]' is out of range (0 entries)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissingReferenceLabels, ComeFromTheFieldNamesOfRegisteredComponents) {
  Host host(QuietHost());
  Hook& hook = host.world().CreateObject("O").AddComponent<Hook>();
  // The fields carry their names although no scene was loaded and the test set no label itself.
  EXPECT_EQ(hook.target.Label(), "target");
  EXPECT_EQ(hook.targets.Label(), "targets");
}

}  // namespace
}  // namespace ds::testing
