#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/click_action_list.h"

namespace ds::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ClickActions : public ::testing::Test {
 protected:
  ClickActionList::Ticket Record(const std::string& name) {
    return list.Add([this, name] { ran.push_back(name); });
  }

  ClickActionList list;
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
  list.Add([&] {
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

}  // namespace
}  // namespace ds::testing
