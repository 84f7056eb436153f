/*
 * Checks calls that components schedule by operation name and that the host runs once their game
 * time has come. The tests advance the host in fixed frames and look at the times or counts
 * recorded by the callbacks. They cover the time scale, cancelling, refused requests, the limit of
 * one repeat per frame, and the order of calls due together.
 */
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

class DelayedCallsTest : public ::testing::Test {
 protected:
  Host host{QuietHost()};
  // Each of these members is built from the one above it, so their order matters.
  GameObject& object = host.world().CreateObject("O");
  Timed& timed = object.AddComponent<Timed>();
};

TEST_F(DelayedCallsTest, RunOnTheFirstFrameTheirGameTimeHasCome) {
  timed.Invoke("Tick", 1.5);
  host.RunSeconds(1.4, 10.0f);
  EXPECT_TRUE(timed.ticks.empty());
  EXPECT_TRUE(timed.IsInvoking("Tick"));
  host.RunSeconds(0.1, 10.0f);
  // The tick comes on the fifteenth frame of 0.1 s. Sums of such steps are not exact, hence the
  // tolerance.
  EXPECT_THAT(timed.ticks, ElementsAre(DoubleNear(1.5, 1e-6)));
  EXPECT_FALSE(timed.IsInvoking("Tick"));
}

TEST_F(DelayedCallsTest, RepeatingCallsComeFirstAfterTheDelayThenEveryInterval) {
  timed.InvokeRepeating("Tick", 1.0, 0.5);
  host.RunSeconds(3.0, 10.0f);
  EXPECT_THAT(timed.ticks,
              ElementsAre(DoubleNear(1.0, 1e-6), DoubleNear(1.5, 1e-6), DoubleNear(2.0, 1e-6),
                          DoubleNear(2.5, 1e-6), DoubleNear(3.0, 1e-6)));
}

TEST_F(DelayedCallsTest, StretchAndStopWithTheTimeScale) {
  timed.Invoke("Tick", 1.0);
  host.clock().SetTimeScale(0.0f);
  host.RunSeconds(10.0, 10.0f);
  EXPECT_TRUE(timed.ticks.empty());
  host.clock().SetTimeScale(0.5f);
  // At half scale 1.9 s of real time is 0.95 s of game time, just short of the delay; the next
  // frame reaches 1.0. The ten seconds at scale zero count for nothing.
  host.RunSeconds(1.9, 10.0f);
  EXPECT_TRUE(timed.ticks.empty());
  host.RunSeconds(0.1, 10.0f);
  EXPECT_EQ(timed.ticks.size(), 1u);
}

TEST_F(DelayedCallsTest, KeepRunningWhileDisabledOrInactiveButDieWithTheComponent) {
  timed.Invoke("Tick", 0.5);
  timed.SetEnabled(false);
  object.SetActive(false);
  host.RunSeconds(1.0, 10.0f);
  EXPECT_EQ(timed.ticks.size(), 1u);

  // The component is still disabled and its object inactive here, yet the call is accepted; only
  // destruction ends it.
  timed.InvokeRepeating("Tick", 0.5, 0.5);
  host.world().Destroy(object);
  host.Frame(0.1f);
  EXPECT_EQ(host.calls().pendingCount(), 0u) << "destroying cancels the component's calls";
}

TEST_F(DelayedCallsTest, CancelStopsEveryPendingCallOfTheComponent) {
  Timed& other = host.world().CreateObject("Other").AddComponent<Timed>();
  timed.Invoke("Tick", 1.0);
  timed.InvokeRepeating("Tick", 0.2, 0.2);
  other.Invoke("Tick", 1.0);
  EXPECT_TRUE(timed.IsInvoking());
  timed.CancelInvoke();
  EXPECT_FALSE(timed.IsInvoking());
  host.RunSeconds(2.0, 10.0f);
  EXPECT_TRUE(timed.ticks.empty());
  EXPECT_EQ(other.ticks.size(), 1u);
}

TEST_F(DelayedCallsTest, CancelByNameStopsOnlyThatOperationsCalls) {
  timed.Invoke("Tick", 1.0);
  timed.InvokeRepeating("Tick", 0.2, 0.2);
  // Due between the fourth frame, at 0.4 s, and the fifth, at 0.5 s, so a cancel that shifted its
  // time would be noticed.
  timed.Invoke("Again", 0.45);
  timed.CancelInvoke("Tick");
  EXPECT_FALSE(timed.IsInvoking("Tick"));
  EXPECT_TRUE(timed.IsInvoking("Again"));
  host.RunFrames(4, 0.1f);
  EXPECT_EQ(timed.agains, 0);
  host.RunFrames(1, 0.1f);
  EXPECT_TRUE(timed.ticks.empty());
  EXPECT_EQ(timed.agains, 1) << "the other call kept its time";
}

TEST_F(DelayedCallsTest, UnknownOperationsAndOperationsWithArgumentsAreRefused) {
  timed.Invoke("Nope", 1.0);
  timed.Invoke("Needs", 1.0);
  timed.InvokeRepeating("Tick", 1.0, 0.0);
  // Each refused request leaves one line in the log and nothing pending. A repeat interval of zero
  // is refused as well, while a delay of zero is allowed.
  EXPECT_FALSE(timed.IsInvoking());
  const auto& lines = host.log().Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("has no operation 'Nope'"));
  EXPECT_THAT(lines[1], ::testing::HasSubstr("has no operation 'Needs' without arguments"));
  EXPECT_THAT(lines[2], ::testing::HasSubstr("needs a positive interval"));
}

TEST_F(DelayedCallsTest, AZeroDelayCallThatSchedulesItselfRunsOncePerFrame) {
  timed.Invoke("Again", 0.0);
  // The call schedules itself again with no delay; the new one waits for the next frame, otherwise
  // the first frame would not end.
  host.RunFrames(5, 0.1f);
  EXPECT_EQ(timed.agains, 5);
}

TEST_F(DelayedCallsTest, ARepeatingCallComesAtMostOncePerFrameAndDelaysNoOtherCall) {
  // Ten intervals of 0.01 s fit into a frame of 0.1 s, but the call runs once per frame and the
  // missed ones are not made up for.
  timed.InvokeRepeating("Tick", 0.0, 0.01);
  Timed& other = host.world().CreateObject("Other").AddComponent<Timed>();
  other.Invoke("Tick", 0.05);
  host.Frame(0.1f);
  EXPECT_EQ(timed.ticks.size(), 1u) << "its next time waits for the next frame";
  // The call was due at 0.05 but sees 0.1, because a callback reads the time of the frame it runs
  // in.
  EXPECT_THAT(other.ticks, ElementsAre(DoubleNear(0.1, 1e-6)))
      << "a call due in this frame runs in it, whatever was scheduled meanwhile";
  host.RunFrames(4, 0.1f);
  EXPECT_EQ(timed.ticks.size(), 5u);
  EXPECT_TRUE(timed.IsInvoking("Tick"));
}

TEST_F(DelayedCallsTest, ARepeatingCallCanCancelItselfAndStartAgain) {
  Hook& hook = object.AddComponent<Hook>();
  int fired = 0;
  hook.onFire = [&] {
    // Cancelling from inside the callback must also stop the repeat that is currently firing from
    // being scheduled again.
    if (++fired == 2) hook.CancelInvoke();
  };
  hook.InvokeRepeating("Fire", 0.1, 0.1);
  host.RunSeconds(1.0, 10.0f);
  EXPECT_EQ(fired, 2);
  EXPECT_FALSE(hook.IsInvoking());

  hook.onFire = [&] {
    // The count goes on from 2, so this second series also ends after two firings.
    ++fired;
    if (fired == 4) hook.CancelInvoke();
  };
  hook.InvokeRepeating("Fire", 0.0, 0.1);
  host.RunSeconds(1.0, 10.0f);
  EXPECT_EQ(fired, 4);
  EXPECT_EQ(host.calls().pendingCount(), 0u);
}

TEST_F(DelayedCallsTest, CallsDueAtOneTimeRunInTheOrderTheyWereScheduled) {
  std::vector<std::string> order;
  auto hookNamed = [&](const char* name) -> Hook& {
    Hook& hook = host.world().CreateObject(name).AddComponent<Hook>();
    // The name is captured by copy because the parameter is gone by the time the hook fires, while
    // order outlives the calls made here.
    hook.onFire = [&order, name] { order.push_back(name); };
    return hook;
  };
  Hook& repeat = hookNamed("repeat");
  Hook& before = hookNamed("before");
  Hook& after = hookNamed("after");
  repeat.InvokeRepeating("Fire", 0.5, 0.5);  // its time 1.0 is set when it fires at 0.5
  before.Invoke("Fire", 1.0);
  host.RunSeconds(0.5, 4.0f);  // steps of 1/4 s add up exactly
  // Scheduled at 0.5 s, so it is due at 1.0 like the other two. The repeat set its own next time
  // during the frame just run, later than "before" and earlier than this one, which gives the
  // expected order.
  after.Invoke("Fire", 0.5);
  // Drops the repeat's firing at 0.5 s, so only the calls due at 1.0 are compared.
  order.clear();
  host.RunSeconds(0.5, 4.0f);
  EXPECT_THAT(order, ElementsAre("before", "repeat", "after"));
}

TEST_F(DelayedCallsTest, HostActionsRunInGameTimeToo) {
  int ran = 0;
  // Goes to the scheduler directly, with a callable instead of an operation name and without an
  // owning component.
  host.calls().Schedule(0.3, [&] { ++ran; });
  host.RunSeconds(0.2, 10.0f);
  EXPECT_EQ(ran, 0);
  host.RunSeconds(0.1, 10.0f);
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace ds::testing
