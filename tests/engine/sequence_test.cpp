/*
 * Drives coroutine sequences through simulated frames and checks when they resume, in what order,
 * and what ends them early. The tests start sequences through a Timed component, advance the host
 * with Frame, RunFrames or RunSeconds, then read the component's marks. Starting a sequence runs
 * its body up to the first wait, and later steps happen only as frames are run. Two further
 * signals show how a sequence ended: localsAlive drops when its coroutine frame is destroyed, and
 * runningCount tells how many sequences the host still holds.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/hook.h"
#include "tests/engine/recorder.h"
#include "tests/engine/timed.h"

namespace ds::testing {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Sequences : public ::testing::Test {
 protected:
  // Declaration order matters: object is created from host, and timed from object, so host must be
  // initialised first and is destroyed last.
  Host host{QuietHost()};
  GameObject& object = host.world().CreateObject("O");
  Timed& timed = object.AddComponent<Timed>();
};

// At scale 0.5, 1.9 real seconds give 0.95 game seconds, just short of the 1.0 wait. Five seconds
// at scale 0 add nothing, and the last 0.1 adds the missing 0.05.
TEST_F(Sequences, GameTimeWaitsStretchAndStopWithTheTimeScale) {
  host.clock().SetTimeScale(0.5f);
  timed.StartSequence(timed.WaitThenMark(1.0f), "WaitThenMark");
  EXPECT_TRUE(timed.localsAlive) << "a sequence runs at once up to its first wait";
  host.RunSeconds(1.9, 10.0f);
  EXPECT_TRUE(timed.marks.empty());
  host.clock().SetTimeScale(0.0f);
  host.RunSeconds(5.0, 10.0f);
  EXPECT_TRUE(timed.marks.empty());
  host.clock().SetTimeScale(0.5f);
  host.RunSeconds(0.1, 10.0f);
  EXPECT_THAT(timed.marks, ElementsAre(DoubleNear(1.0, 1e-6)));
  EXPECT_FALSE(timed.localsAlive);
  EXPECT_EQ(host.sequences().runningCount(), 0u);
}

TEST_F(Sequences, RealTimeWaitsIgnoreTheTimeScale) {
  // With game time frozen from the start, only the real clock can bring this wait to its end.
  host.clock().SetTimeScale(0.0f);
  timed.StartSequence(timed.RealWaitThenMark(1.0), "RealWait");
  host.RunSeconds(0.9, 10.0f);
  EXPECT_TRUE(timed.marks.empty());
  host.RunSeconds(0.1, 10.0f);
  EXPECT_THAT(timed.marks, ElementsAre(DoubleNear(1.0, 1e-6)));
}

TEST_F(Sequences, FrameWaitsResumeOncePerFrame) {
  // Moves the frame count to 1 first, so the marks read 1, 2, 3; the first is taken inside
  // StartSequence, before another frame runs.
  host.Frame(0.1f);
  timed.StartSequence(timed.EveryFrame(3), "EveryFrame");
  host.RunFrames(5, 0.1f);
  EXPECT_THAT(timed.marks, ElementsAre(1.0, 2.0, 3.0));
}

TEST_F(Sequences, AsyncWaitsResumeWhenTheOperationIsDone) {
  struct Flag : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
  };
  auto op = std::make_shared<Flag>();
  timed.StartSequence(timed.Until(op), "Until");
  host.RunFrames(3, 0.1f);
  EXPECT_TRUE(timed.marks.empty());
  op->done = true;
  host.RunFrames(2, 0.1f);
  // Three frames passed with the operation pending, so the frame after done is set is number 4.
  // The second of the two frames adds no further mark.
  EXPECT_THAT(timed.marks, ElementsAre(4.0));
}

// Game-time, real-time, frame and operation waits sit in separate queues;
// those due in one frame still resume in the order they were started.
TEST_F(Sequences, WaitsOfEveryKindDueInOneFrameResumeInStartOrder) {
  struct Flag : AsyncOperation {
    bool isDone() const override { return true; }
  };
  std::vector<std::string> order;
  // name and wait are parameters by value, so they live in the coroutine frame across the
  // suspension. order is reached through the closure, so note and order must both outlast the last
  // resume.
  auto note = [&](std::string name, SequenceWait wait) -> Sequence {
    co_await wait;
    order.push_back(name);
  };
  host.Frame(0.1f);
  timed.StartSequence(note("frame", NextFrame()), "frame");
  timed.StartSequence(note("game", WaitSeconds(0.05)), "game");
  timed.StartSequence(note("async", WaitUntil(std::make_shared<Flag>())), "async");
  timed.StartSequence(note("real", WaitRealSeconds(0.05)), "real");
  // Only 0.1 game seconds pass before the check, so this wait is still pending and must stay out
  // of the order.
  timed.StartSequence(note("late", WaitSeconds(0.5)), "late");
  host.Frame(0.1f);
  EXPECT_THAT(order, ElementsAre("frame", "game", "async", "real"));
}

// In frame 2 EveryFrame marks 2 at once, while even a zero-second wait is held over. Frame 3 then
// resumes both in start order: the wait marks game time 0.3, and EveryFrame marks frame 3.
TEST_F(Sequences, AWaitBegunDuringAFrameIsNeverOverInThatFrame) {
  Hook& hook = object.AddComponent<Hook>();
  int frame = 0;
  hook.onFrame = [&] {
    if (++frame == 2) {
      timed.StartSequence(timed.WaitThenMark(0.0f), "WaitThenMark");
      timed.StartSequence(timed.EveryFrame(2), "EveryFrame");
    }
  };
  host.RunFrames(2, 0.1f);
  EXPECT_THAT(timed.marks, ElementsAre(2.0)) << "only the frame sequence's first step ran";
  host.Frame(0.1f);
  EXPECT_THAT(timed.marks, ElementsAre(2.0, DoubleNear(0.3, 1e-6), 3.0));
}

TEST_F(Sequences, AnOperationDoneByAnEarlierSequenceResumesItsWaiterInTheSameFrame) {
  struct Flag : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
  };
  auto op = std::make_shared<Flag>();
  auto finish = [](std::shared_ptr<Flag> flag) -> Sequence {
    co_await NextFrame();
    flag->done = true;
  };
  // finish must start before Until: both are looked at in frame 1 in start order, so the flag is
  // already set when the waiter's turn comes.
  timed.StartSequence(finish(op), "finish");
  timed.StartSequence(timed.Until(op), "Until");
  host.Frame(0.1f);
  EXPECT_THAT(timed.marks, ElementsAre(1.0));
}

TEST_F(Sequences, StoppingALongWaitTakesItOutOfTheQueueAndLeavesTheOthers) {
  Timed& other = host.world().CreateObject("Other").AddComponent<Timed>();
  timed.StartSequence(timed.WaitThenMark(1.0f), "WaitThenMark");
  other.StartSequence(other.WaitThenMark(1.0f), "WaitThenMark");
  host.Frame(0.1f);
  timed.StopAllSequences();
  EXPECT_EQ(host.sequences().runningCount(), 1u);
  // Takes game time to 1.1, past the point where both waits would have ended, so the stopped one
  // had its chance to mark.
  host.RunSeconds(1.0, 10.0f);
  EXPECT_TRUE(timed.marks.empty());
  EXPECT_THAT(other.marks, ElementsAre(DoubleNear(1.0, 1e-6)));
}

// Comparisons with NaN are false, so such a wait never counts as due, and it could also upset a
// queue sorted by due time. The 0.5 second wait started after it must still end on time, leaving
// one sequence running.
TEST_F(Sequences, AWaitOfNaNSecondsIsNeverOverAndDelaysNoOther) {
  timed.StartSequence(timed.WaitThenMark(std::nanf("")), "never");
  timed.StartSequence(timed.WaitThenMark(0.5f), "WaitThenMark");
  host.RunSeconds(2.0, 10.0f);
  EXPECT_THAT(timed.marks, ElementsAre(DoubleNear(0.5, 1e-6)));
  EXPECT_EQ(host.sequences().runningCount(), 1u);
}

TEST_F(Sequences, DeactivatingTheObjectStopsThemAndDestroysTheirLocals) {
  timed.StartSequence(timed.WaitThenMark(1.0f), "WaitThenMark");
  object.SetActive(false);
  EXPECT_FALSE(timed.localsAlive);
  object.SetActive(true);
  host.RunSeconds(2.0, 10.0f);
  EXPECT_TRUE(timed.marks.empty()) << "a stopped sequence does not come back";
}

TEST_F(Sequences, DeactivatingAParentStopsThemToo) {
  GameObject& parent = host.world().CreateObject("Parent");
  object.SetParent(&parent);
  timed.StartSequence(timed.WaitThenMark(1.0f), "WaitThenMark");
  parent.SetActive(false);
  EXPECT_FALSE(timed.localsAlive);
}

// Unlike deactivating the object, switching off the component leaves its sequences going, so the
// 0.5 second wait still ends and marks once.
TEST_F(Sequences, DisablingOnlyTheComponentLetsThemRun) {
  timed.StartSequence(timed.WaitThenMark(0.5f), "WaitThenMark");
  timed.SetEnabled(false);
  host.RunSeconds(1.0, 10.0f);
  EXPECT_EQ(timed.marks.size(), 1u);
}

TEST_F(Sequences, TheyNeverOutliveTheirOwner) {
  timed.StartSequence(timed.WaitThenMark(1.0f), "WaitThenMark");
  host.world().Destroy(object);
  host.Frame(0.1f);
  EXPECT_EQ(host.sequences().runningCount(), 0u);
  // Runs past the moment the wait would have ended, when a surviving sequence would write to the
  // marks of a destroyed component. timed must not be read from here on.
  host.RunSeconds(2.0, 10.0f);
}

TEST_F(Sequences, StartByNameTakesTheArgumentAndChecksItsType) {
  EXPECT_TRUE(timed.StartSequence("WaitThenMark", Value(0.5f)));
  EXPECT_FALSE(timed.StartSequence("WaitThenMark", Value(std::string("x"))));
  // Tick is registered as an operation but returns void, so it cannot be started as a sequence.
  // Both refusals return false and log one line each, in call order.
  EXPECT_FALSE(timed.StartSequence("Tick"));
  host.RunSeconds(1.0, 10.0f);
  EXPECT_THAT(timed.marks, ElementsAre(DoubleNear(0.5, 1e-6)));
  EXPECT_THAT(host.log().Lines(),
              ElementsAre(HasSubstr("has no sequence 'WaitThenMark' taking string"),
                          HasSubstr("has no sequence 'Tick'")));
}

TEST_F(Sequences, AnInactiveObjectCannotStartOne) {
  object.SetActive(false);
  timed.StartSequence(timed.WaitThenMark(0.1f), "WaitThenMark");
  // The call to WaitThenMark has already made the coroutine by the time StartSequence refuses it,
  // yet no local may be left alive.
  EXPECT_FALSE(timed.localsAlive);
  EXPECT_EQ(host.sequences().runningCount(), 0u);
  EXPECT_TRUE(host.log().Contains("Sequence 'WaitThenMark' of 'O' Timed not started"));
}

TEST_F(Sequences, StoppingFromInsideEndsAtTheNextWait) {
  timed.StartSequence(timed.StopsItself(), "StopsItself");
  host.RunFrames(3, 0.1f);
  EXPECT_THAT(timed.marks, ElementsAre(1.0, 2.0));
  EXPECT_FALSE(timed.localsAlive);
  EXPECT_EQ(host.sequences().runningCount(), 0u);
}

// The reference is used after one frame's wait, so the failure happens on a resume, not in
// StartSequence. The mark after it is never reached, and the remaining frames add no second log
// line.
TEST_F(Sequences, AMissingReferenceEndsTheSequenceWithOneLogLine) {
  timed.StartSequence(timed.UsesMissing(), "UsesMissing");
  host.RunFrames(3, 0.1f);
  EXPECT_TRUE(timed.marks.empty());
  EXPECT_EQ(host.sequences().runningCount(), 0u);
  EXPECT_THAT(host.log().Lines(),
              ElementsAre("Missing reference in 'O' Timed UsesMissing: 'object reference' was "
                          "never set"));
}

}  // namespace
}  // namespace ds::testing
