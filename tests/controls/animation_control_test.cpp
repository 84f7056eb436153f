/*
 * Steps a quiet host through short spans of time and checks how start and mid animations, the
 * floating text and the random widget begin, run and end. The fixture builds an animation on an
 * inactive object, so its fields and listeners are in place before a test switches it on. The
 * listeners add to counters in the fixture, which tests compare along with the camera's far clip
 * and the objects' active flags. Spans add up within a test, so a check depends on the frames run
 * before it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "controls/controls_types.h"
#include "controls/mid_animation_control.h"
#include "controls/randomwidget.h"
#include "controls/start_animation_control.h"
#include "controls/textanim.h"
#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/platform_types.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

class AnimationControl : public ::testing::Test {
 protected:
  AnimationControl() {
    RegisterPlatformTypes();
    RegisterControlsTypes();
  }

  // A start animation built hidden, with its three events counted.
  StartAnimationControl& MakeStart(float lifetime, float delay) {
    GameObject& object = host.world().CreateObject("Anim");
    object.SetActive(false);
    auto& anim = object.AddComponent<StartAnimationControl>();
    anim.Anim_lifetime = lifetime;
    anim.Delay_Time = delay;
    anim.OnAnimEnableFunc.AddListener([this] { ++enabled; });
    anim.AfterDelay.AddListener([this] { ++afterDelay; });
    anim.OnAnimDisableFunc.AddListener([this] { ++disabled; });
    return anim;
  }

  // A mid animation for the player's camera, built hidden.
  MidAnimationControl& MakeMid(float lifetime) {
    // A second call points `camera` at a new camera with its own far clip of 800, so a loop
    // calling this does not inherit the previous round's view.
    camera = &host.world().CreateObject("Camera").AddComponent<Camera>();
    camera->farClipPlane = 800.0f;
    GameObject& object = host.world().CreateObject("MidAnim");
    object.SetActive(false);
    auto& anim = object.AddComponent<MidAnimationControl>();
    anim.MainFPSCam = camera;
    anim.Mid_Anim_lifetime = lifetime;
    anim.OnAnimDisableFunc.AddListener([this] { ++disabled; });
    return anim;
  }

  void RunSeconds(double seconds) { host.RunSeconds(seconds, 100.0f); }

  Host host{QuietOptions()};
  Camera* camera = nullptr;
  int enabled = 0, afterDelay = 0, disabled = 0;
};

TEST_F(AnimationControl, AStartAnimationRunsItsEventsAndEndsItself) {
  StartAnimationControl& anim = MakeStart(3.0f, 1.0f);
  anim.gameObject().SetActive(true);
  host.Frame(0.01f);
  EXPECT_EQ(enabled, 1) << "on its first frame";
  // 0.01 s and 0.98 s make 0.99 s, just short of the 1 s delay; the next 0.04 s carries the total
  // to 1.03 s and past it.
  RunSeconds(0.98);
  EXPECT_EQ(afterDelay, 0);
  RunSeconds(0.04);
  EXPECT_EQ(afterDelay, 1);
  // The total is now 3.03 s, past a 3 s lifetime counted from the start. Counted from the end of
  // the delay it would run to 4 s.
  RunSeconds(2.0);
  EXPECT_FALSE(anim.gameObject().activeSelf()) << "its lifetime is over";
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(enabled, 1);
}

TEST_F(AnimationControl, AStartAnimationHiddenBeforeItsDelayNeverRunsTheDelayEvent) {
  StartAnimationControl& anim = MakeStart(3.0f, 1.0f);
  anim.gameObject().SetActive(true);
  RunSeconds(0.5);
  anim.gameObject().SetActive(false);  // the skip button
  // Long enough for both the delay and the lifetime to run out, so a timer left over from before
  // the hiding would show as an extra event.
  RunSeconds(5.0);
  EXPECT_EQ(afterDelay, 0);
  EXPECT_EQ(disabled, 1);
}

// A scene that goes (a retry, the main menu) is not the animation ending:
// its end event would reach into objects already gone.
TEST_F(AnimationControl, AnAnimationDestroyedWithItsSceneRunsNoEndEvent) {
  StartAnimationControl& start = MakeStart(3.0f, 1.0f);
  MidAnimationControl& mid = MakeMid(1.0f);
  start.gameObject().SetActive(true);
  mid.gameObject().SetActive(true);
  // Half a second is short of both lifetimes, so neither animation has ended by itself. They share
  // the `disabled` counter, so its zero covers both.
  RunSeconds(0.5);
  host.world().Destroy(start.gameObject());
  host.world().Destroy(mid.gameObject());
  RunSeconds(0.1);
  EXPECT_EQ(disabled, 0);
  EXPECT_EQ(camera->farClipPlane, 800.0f) << "the camera, which stays, sees whole again";
}

// However it ends, the player's view is whole again. Its own end runs the end
// event twice: once as it hides itself, once after.
TEST_F(AnimationControl, EveryWayAMidAnimationEndsRestoresTheFarClip) {
  struct Case {
    const char* name;
    void (*end)(MidAnimationControl&);
    double wait;
    int endEvents;
  } cases[] = {
      {"its own end", [](MidAnimationControl& a) { a.DisableAnim(); }, 1.6, 2},
      {"hidden by something else", [](MidAnimationControl& a) { a.gameObject().SetActive(false); },
       0.0, 1},
      {"switched off", [](MidAnimationControl& a) { a.SetEnabled(false); }, 0.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter belongs to the fixture and would carry the earlier rounds' end events into this
    // one.
    disabled = 0;
    MidAnimationControl& anim = MakeMid(1.5f);
    anim.gameObject().SetActive(true);
    host.Frame(0.01f);
    EXPECT_EQ(camera->farClipPlane, 1.0f) << "the player's view is empty while it plays";
    EXPECT_EQ(anim.initialMainCam_far, 800.0f);
    c.end(anim);
    RunSeconds(c.wait);
    EXPECT_EQ(camera->farClipPlane, 800.0f);
    // False for a hidden object as well as for a switched-off component, so one check fits the
    // three ways of ending.
    EXPECT_FALSE(anim.isActiveAndEnabled());
    EXPECT_EQ(disabled, c.endEvents);
  }
}

TEST_F(AnimationControl, AMidAnimationHiddenBeforeItsFirstFrameLeavesTheCameraAlone) {
  MidAnimationControl& anim = MakeMid(1.5f);
  anim.gameObject().SetActive(true);
  // No frame has run, so an end that put back a far clip not yet saved would show here as
  // something other than 800.
  anim.gameObject().SetActive(false);
  RunSeconds(0.1);
  EXPECT_EQ(camera->farClipPlane, 800.0f);
}

TEST_F(AnimationControl, AFloatingTextDriftsForTwoSecondsThenRemovesItsWholeHierarchy) {
  GameObject& popup = host.world().CreateObject("Popup");
  GameObject& label = host.world().CreateObject("Label", &popup);
  label.transform().SetLocalPosition({1, 2, 0});
  label.SetActive(false);
  auto& drift = label.AddComponent<textanim>();
  drift.xValue = 10;
  drift.yValue = 40;
  label.SetActive(true);
  // This reference can still be asked after the object is destroyed, which `popup` cannot. It
  // watches the root although the component sits on the child.
  ObjectRef root(&popup);
  RunSeconds(1.0);
  // Half of the two seconds has added half of `yValue`: 2 + 40 / 2 = 22.
  EXPECT_NEAR(label.transform().localPosition().y, 22.0f, 0.5f);
  RunSeconds(1.05);
  EXPECT_FALSE(root.IsAlive());
}

TEST_F(AnimationControl, ARandomWidgetShowsOneOfTheFirstTwoOfEachList) {
  std::set<std::string> seen;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Host run{QuietOptions()};
    run.random().Seed(seed);
    World& world = run.world();
    GameObject& holder = world.CreateObject("Widgets");
    holder.SetActive(false);
    auto& widget = holder.AddComponent<randomwidget>();
    GameObject* a[3];
    GameObject* b[2];
    for (int i = 0; i < 3; ++i) {
      a[i] = &world.CreateObject("A" + std::to_string(i));
      a[i]->SetActive(false);
      widget.games1.push_back(a[i]);
    }
    for (int i = 0; i < 2; ++i) {
      b[i] = &world.CreateObject("B" + std::to_string(i));
      b[i]->SetActive(false);
      widget.games2.push_back(b[i]);
    }
    holder.SetActive(true);
    run.Frame(0.01f);
    EXPECT_NE(a[0]->activeSelf(), a[1]->activeSelf());
    EXPECT_FALSE(a[2]->activeSelf()) << "further elements are never picked";
    EXPECT_NE(b[0]->activeSelf(), b[1]->activeSelf());
    seen.insert(std::string(a[0]->activeSelf() ? "A0" : "A1") + (b[0]->activeSelf() ? "B0" : "B1"));
  }
  // Two lists with two choices each give four pairs; one draw shared by both lists would give at
  // most two.
  EXPECT_EQ(seen.size(), 4u) << "both lists are drawn on their own";
}

}  // namespace
}  // namespace ds::testing
