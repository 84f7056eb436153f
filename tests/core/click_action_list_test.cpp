#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/click_action_list.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Subscribers are components, as the level stories are.
class ClickActions : public ::testing::Test {
 protected:
  ClickActionList::Ticket Record(const std::string& name) {
    return list.Add(story, [this, name] { ran.push_back(name); });
  }

  Host host{QuietOptions()};
  Text& story = host.world().CreateObject("Level3").AddComponent<Text>();
  ClickActionList list{"LastEnemy"};
  std::vector<std::string> ran;
};

TEST_F(ClickActions, RunInSubscriptionOrderAndRemovalTakesOnlyThatOne) {
  Record("a");
  auto b = Record("b");
  Record("c");
  Record("b");  // the same callback added twice runs twice
  list.Remove(b);
  list.Remove(b);      // gone already
  list.Remove(12345);  // never handed out
  list.Run();
  EXPECT_THAT(ran, ElementsAre("a", "c", "b"));
  list.Run();
  EXPECT_THAT(ran, ElementsAre("a", "c", "b", "a", "c", "b"));
}

TEST_F(ClickActions, AnEmptyListRunsNothing) {
  list.Run();
  EXPECT_THAT(ran, IsEmpty());
  list.Remove(Record("x"));
  list.Run();
  EXPECT_THAT(ran, IsEmpty());
}

// A callback that changes the list while it runs, as a story object hiding
// itself would: the run finishes with the list it started with.
TEST_F(ClickActions, ChangesDuringARunTakeEffectOnTheNextRun) {
  ClickActionList::Ticket second = 0;
  list.Add(story, [&] {
    ran.push_back("first");
    list.Remove(second);
    Record("late");
  });
  second = Record("second");
  list.Run();
  EXPECT_THAT(ran, ElementsAre("first", "second"));
  ran.clear();
  list.Run();
  EXPECT_THAT(ran, ElementsAre("first", "late"));
}

// A story whose banner was never wired: its callback ends with one line
// naming it, and the callbacks after it run as usual.
TEST_F(ClickActions, AFailingCallbackLogsItsLineAndTheRestStillRun) {
  Text& broken = host.world().CreateObject("Level4").AddComponent<Text>();
  Record("a");
  ObjectRef banner;
  banner.SetLabel("Banner");
  list.Add(broken, [&] {
    banner->SetActive(true);
    ran.push_back("never");
  });
  Record("c");
  list.Run();
  EXPECT_THAT(ran, ElementsAre("a", "c"));
  EXPECT_THAT(host.log().Lines(),
              ElementsAre("Missing reference in 'Level4' Text LastEnemy: 'Banner' was never set"));
}

TEST_F(ClickActions, ACallbackWhoseOwnerIsGoneNoLongerRuns) {
  Text& leaving = host.world().CreateObject("Level5").AddComponent<Text>();
  list.Add(leaving, [&] { ran.push_back("gone"); });
  Record("stays");
  host.world().Destroy(leaving.gameObject());
  host.Frame(1.0f / 60.0f);
  list.Run();
  EXPECT_THAT(ran, ElementsAre("stays"));
  Record("next mission");
  EXPECT_EQ(list.size(), 2u) << "the gone owner's callback is dropped";
}

}  // namespace
}  // namespace ds::testing
