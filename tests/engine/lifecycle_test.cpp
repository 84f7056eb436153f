/*
 * Pins the order in which the world, the host and the scene manager call components and replace
 * scenes. Most tests build objects or load a small scene, advance the host by whole frames and
 * compare the recorders' shared journal with an exact list. TakeJournal empties the journal as it
 * reads, so each comparison covers just what happened since the one before. Destruction and scene
 * switches asked for during a frame take effect at its end, which is why many checks come in pairs
 * around a call to Frame.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/scene_manager.h"
#include "tests/engine/hook.h"
#include "tests/engine/recorder.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

using ::testing::ElementsAre;

// Gives each test a fresh content folder and host, with Recorder registered so that scene text can
// name it.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeRegistry::Global().Add<Recorder>();
    // The journal is a static shared by the whole process, so entries left by an earlier test are
    // dropped here.
    TakeJournal();
  }
  void LoadScene(const std::string& text) {
    // The helper writes the same file each time, so the active scene is called Test in the tests
    // that use it.
    content.Write("scenes/Test.yaml", text);
    std::vector<LoadError> errors;
    ASSERT_TRUE(host.scenes().LoadSceneNow("Test", &errors)) << JoinErrors(errors);
  }

  // Must be declared before host: the host is built from its path, and members are destroyed in
  // reverse order, so the folder outlives the host.
  TempFolder content;
  Host host{QuietHost(content.path())};
};

TEST_F(Lifecycle, SceneLoadRunsCreatedAndEnabledThenFirstFramesThenFrames) {
  LoadScene(R"(
objects:
  - name: A
    components:
      - Recorder: {label: a1}
      - Recorder: {label: a2}
    children:
      - name: B
        components: [Recorder: {label: b}]
  - name: C
    components: [Recorder: {label: c, enabled: false}]
  - name: D
    active: false
    components: [Recorder: {label: d}]
)");
  // A switched-off component on an active object is still created, so c has one entry; d sits on
  // an inactive object and has none. Created and enabled run as a pair for one component before
  // the next one starts.
  EXPECT_THAT(TakeJournal(), ElementsAre("a1:created", "a1:enabled", "a2:created", "a2:enabled",
                                         "b:created", "b:enabled", "c:created"));
  host.Frame(0.016f);
  // Every first-frame call comes before any frame call, so b:first precedes a1:frame.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("a1:first", "a2:first", "b:first", "a1:frame", "a2:frame", "b:frame"));
  host.Frame(0.016f);
  EXPECT_THAT(TakeJournal(), ElementsAre("a1:frame", "a2:frame", "b:frame"));
}

TEST_F(Lifecycle, ActivationReachesActiveChildrenInHierarchyOrder) {
  World& world = host.world();
  GameObject& parent = world.CreateObject("P");
  // The object is switched off before recorders are added because AddRecorder sets the label after
  // AddComponent. With no callback running until activation, created is written with the right
  // label and not with "?".
  parent.SetActive(false);
  AddRecorder(parent, "p");
  GameObject& x = world.CreateObject("X", &parent);
  AddRecorder(x, "x");
  GameObject& y = world.CreateObject("Y", &parent);
  y.SetActive(false);
  AddRecorder(y, "y");
  GameObject& z = world.CreateObject("Z", &parent);
  AddRecorder(z, "z");
  AddRecorder(world.CreateObject("Z1", &z), "z1");
  ASSERT_TRUE(TakeJournal().empty()) << "nothing runs under an inactive parent";

  parent.SetActive(true);
  // Parents come before children and Z's own child comes last. Y is switched off itself, so its
  // parent's activation passes it by.
  EXPECT_THAT(TakeJournal(), ElementsAre("p:created", "p:enabled", "x:created", "x:enabled",
                                         "z:created", "z:enabled", "z1:created", "z1:enabled"));
  EXPECT_FALSE(y.activeInHierarchy());

  parent.SetActive(false);
  EXPECT_THAT(TakeJournal(), ElementsAre("p:disabled", "x:disabled", "z:disabled", "z1:disabled"));
  parent.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("p:enabled", "x:enabled", "z:enabled", "z1:enabled"))
      << "created runs once only";
}

TEST_F(Lifecycle, ComponentEnabledDuringAFrameGetsItsFirstFrameBeforeItsNextFrameCall) {
  GameObject& o = host.world().CreateObject("O");
  auto& hook = o.AddComponent<Hook>();
  // The hook is added before the recorder, so both have a place on the object by the time it is
  // activated, and only the recorder is still disabled.
  o.SetActive(false);
  Recorder& late = AddRecorder(o, "late");
  late.SetEnabled(false);
  o.SetActive(true);
  host.Frame(0.016f);
  // Drops late:created, so that the lists below start with the moment the component is enabled.
  TakeJournal();

  hook.onFrame = [&] {
    // The guard limits the switch to the first frame in which the hook runs; on later frames late
    // is already enabled.
    if (!late.enabled()) late.SetEnabled(true);
  };
  host.Frame(0.016f);
  // Enabling takes effect inside the pass, but neither the first-frame nor the frame call follows
  // in that same frame. Both come in the next one, in that order.
  EXPECT_THAT(TakeJournal(), ElementsAre("late:enabled"));
  host.Frame(0.016f);
  EXPECT_THAT(TakeJournal(), ElementsAre("late:first", "late:frame"));
}

TEST_F(Lifecycle, DisabledBeforeItsFirstFrameStartsOnlyWhenEnabledAgain) {
  GameObject& o = host.world().CreateObject("O");
  o.SetActive(false);
  Recorder& r = AddRecorder(o, "r");
  o.SetActive(true);
  // Switched off before any frame has run, so the pending first-frame call must be held back
  // without being lost: it appears after the second enable.
  r.SetEnabled(false);
  host.Frame(0.016f);
  EXPECT_THAT(TakeJournal(), ElementsAre("r:created", "r:enabled", "r:disabled"));
  r.SetEnabled(true);
  host.Frame(0.016f);
  EXPECT_THAT(TakeJournal(), ElementsAre("r:enabled", "r:first", "r:frame"));
}

TEST_F(Lifecycle, DestroyRunsDisabledThenDestroyedAtTheEndOfTheFrame) {
  World& world = host.world();
  GameObject& parent = world.CreateObject("P");
  parent.SetActive(false);
  AddRecorder(parent, "p");
  GameObject& child = world.CreateObject("C", &parent);
  AddRecorder(child, "c");
  GameObject& sleeping = world.CreateObject("S", &parent);
  // Stays inactive when the parent is activated, so its recorder is never created and has nothing
  // to undo when it is destroyed.
  sleeping.SetActive(false);
  AddRecorder(sleeping, "s");
  parent.SetActive(true);
  host.Frame(0.016f);
  TakeJournal();

  // Taken while both objects live, so that the same references can be seen to turn false once the
  // objects are freed.
  ObjectRef parentRef(&parent), childRef(&child);
  world.Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  EXPECT_TRUE(TakeJournal().empty());
  host.Frame(0.016f);
  // Both objects still get their frame call in the frame that ends them. Then the whole subtree is
  // disabled before any part of it is destroyed, so p:destroyed comes after c:disabled.
  EXPECT_THAT(TakeJournal(), ElementsAre("p:frame", "c:frame", "p:disabled", "c:disabled",
                                         "p:destroyed", "c:destroyed"))
      << "the never-active child is freed without callbacks";
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.FindByPath("P"), nullptr);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheRestOfTheObject) {
  GameObject& o = host.world().CreateObject("O");
  o.SetActive(false);
  Recorder& gone = AddRecorder(o, "gone");
  AddRecorder(o, "kept");
  o.SetActive(true);
  TakeJournal();
  Ref<Recorder> ref(&gone);
  // No frame has run yet, so the doomed component still gets its first-frame and frame calls
  // before the end of the frame removes it.
  host.world().Destroy(gone);
  host.Frame(0.016f);
  EXPECT_THAT(TakeJournal(), ElementsAre("gone:first", "kept:first", "gone:frame", "kept:frame",
                                         "gone:disabled", "gone:destroyed"));
  EXPECT_FALSE(ref);
  host.Frame(0.016f);
  EXPECT_THAT(TakeJournal(), ElementsAre("kept:frame"));
}

// Overrides no callback, which makes it the counterexample to Recorder in the next test.
struct Idle : Component {
  static constexpr std::string_view kTypeName = "LifecycleIdle";
  static void Describe(TypeBuilder<Idle>&) {}
};

TEST_F(Lifecycle, OnlyTypesThatOverrideTheFrameCallbacksJoinTheFrameLists) {
  // Add returns the type's description, whose flags say which per-frame lists its components join.
  const TypeInfo& idle = TypeRegistry::Global().Add<Idle>();
  EXPECT_FALSE(idle.wantsEarlyFrame);
  EXPECT_FALSE(idle.wantsFrame);
  EXPECT_FALSE(idle.wantsPhysicsStep);
  EXPECT_TRUE(TypeRegistry::Global().Of<Recorder>().wantsFrame);
}

// Notes its early-frame calls in the recorders' journal; `onEarly` runs after.
struct EarlyNote : Component {
  static constexpr std::string_view kTypeName = "LifecycleEarlyNote";
  static void Describe(TypeBuilder<EarlyNote>&) {}
  std::string label = "?";
  std::function<void()> onEarly;
  void OnEarlyFrame() override {
    Recorder::Journal().push_back(label + ":early");
    if (onEarly) onEarly();
  }
};

// Inherits the callback and changes the order alone, so it runs after plain EarlyNotes however
// early it was started. It has its own type name and Describe because the inherited ones belong to
// EarlyNote.
struct LateEarlyNote : EarlyNote {
  static constexpr std::string_view kTypeName = "LifecycleLateEarlyNote";
  static void Describe(TypeBuilder<LateEarlyNote>&) {}
  static constexpr int kEarlyFrameOrder = 1;
};

template <class Note>
Note& AddNote(GameObject& o, std::string label) {
  auto& note = o.AddComponent<Note>();
  note.label = std::move(label);
  return note;
}

TEST_F(Lifecycle, EarlyFramesRunBeforeThePhysicsStepsByOrderThenStartOrder) {
  World& world = host.world();
  AddRecorder(world.CreateObject("A"), "a");
  // Made before both plain notes, so its place at the end of the early calls can come only from
  // its order value.
  AddNote<LateEarlyNote>(world.CreateObject("L"), "late");
  AddNote<EarlyNote>(world.CreateObject("E1"), "early1");
  AddNote<EarlyNote>(world.CreateObject("E2"), "early2");
  host.AddPhysicsStepper([] { Recorder::Journal().push_back("physics"); });
  TakeJournal();

  // 0.02 seconds is enough for one physics step, which shows that early calls precede it and frame
  // calls follow it. The zero-length frame below has no step, yet the early calls still run.
  host.Frame(0.02f);
  EXPECT_THAT(TakeJournal(), ElementsAre("a:first", "early1:early", "early2:early", "late:early",
                                         "physics", "a:frame"));
  host.Frame(0.0f);
  EXPECT_THAT(TakeJournal(), ElementsAre("early1:early", "early2:early", "late:early", "a:frame"))
      << "every frame, even one with no physics step";
}

TEST_F(Lifecycle, AnEarlyFramePassSeesTheListAsItStartedAndNoMore) {
  World& world = host.world();
  EarlyNote& first = AddNote<EarlyNote>(world.CreateObject("First"), "first");
  EarlyNote& second = AddNote<EarlyNote>(world.CreateObject("Second"), "second");
  GameObject& lateObject = world.CreateObject("Late");
  lateObject.SetActive(false);
  AddNote<EarlyNote>(lateObject, "late");
  host.Frame(0.02f);
  TakeJournal();

  // Changes the list from inside its own pass: second has not had its turn yet, and late was not
  // in the list when the pass began.
  first.onEarly = [&] {
    second.SetEnabled(false);
    lateObject.SetActive(true);
  };
  host.Frame(0.02f);
  EXPECT_THAT(TakeJournal(), ElementsAre("first:early"))
      << "one switched off is skipped at once; one that starts waits for the next frame";
  // Without this the callback would switch second off again in the next frame.
  first.onEarly = {};
  // late joined during the previous frame and second rejoins only now, which is why late comes
  // first below.
  second.SetEnabled(true);
  host.Frame(0.02f);
  EXPECT_THAT(TakeJournal(), ElementsAre("first:early", "late:early", "second:early"))
      << "one that comes back joins behind those of its order, as in the frame list";
}

TEST_F(Lifecycle, SurvivorsOutliveASceneSwitchAndTheRestIsDestroyed) {
  content.Write("scenes/Next.yaml",
                "objects:\n  - name: N\n    components: [Recorder: {label: n}]\n");
  LoadScene(
      "objects:\n  - name: Old\n    components: [Recorder: {label: old}]\n"
      "  - name: Keeper\n    components: [Recorder: {label: keep}]\n");
  // Marks the root as a survivor before the switch is asked for.
  host.world().SurviveSceneLoads(*host.world().FindByPath("Keeper"));
  host.Frame(0.016f);
  TakeJournal();

  ASSERT_TRUE(host.scenes().LoadScene("Next"));
  EXPECT_NE(host.world().FindByPath("Old"), nullptr) << "the switch waits for the end of the frame";
  host.Frame(0.016f);
  // The old scene finishes its frame, is torn down, and only then does the new one start. keep has
  // no disabled or destroyed entry, since survivors are not touched.
  EXPECT_THAT(TakeJournal(), ElementsAre("old:frame", "keep:frame", "old:disabled", "old:destroyed",
                                         "n:created", "n:enabled"));
  EXPECT_EQ(host.scenes().activeSceneName(), "Next");
  EXPECT_EQ(host.world().FindByPath("Old"), nullptr);
  EXPECT_NE(host.world().FindByPath("Keeper"), nullptr);
}

// Roots go one by one: while one is destroyed, those before it are gone and
// those after it are still there.
TEST_F(Lifecycle, AnUnloadDestroysRootsInOrderAndKeepsTheSurvivorsInTheirs) {
  content.Write("scenes/Next.yaml", "objects:\n  - name: N\n");
  LoadScene(
      "objects:\n  - name: A\n  - name: Keep1\n  - name: B\n"
      "  - name: Keep2\n  - name: C\n");
  World& world = host.world();
  world.SurviveSceneLoads(*world.FindByPath("Keep1"));
  world.SurviveSceneLoads(*world.FindByPath("Keep2"));
  std::vector<std::string> seen;
  // The callback runs in the middle of the unload, so the world's root list can be read while B is
  // being destroyed. B is still in the list then, A has left it and N has not arrived.
  world.FindByPath("B")->AddComponent<Hook>().onDestroyed = [&] {
    for (std::size_t i = 0; i < world.rootCount(); ++i) seen.push_back(world.root(i)->name());
    if (!world.FindByPath("A") && world.FindByPath("C")) seen.push_back("A gone, C there");
  };
  ASSERT_TRUE(host.scenes().LoadSceneNow("Next"));
  EXPECT_THAT(seen, ElementsAre("Keep1", "B", "Keep2", "C", "A gone, C there"));
  std::vector<std::string> after;
  for (std::size_t i = 0; i < world.rootCount(); ++i) after.push_back(world.root(i)->name());
  // Survivors keep their relative order and the new scene's roots follow them.
  EXPECT_THAT(after, ElementsAre("Keep1", "Keep2", "N"));
}

TEST_F(Lifecycle, RootsKeepTheirOrderThroughManyDestructionsAndMoves) {
  World& world = host.world();
  for (int i = 0; i < 10; ++i) world.CreateObject(std::to_string(i));
  // Destroys 0, 2, 4, 6 and 8; the frame below is what removes them, leaving 1, 3, 5, 7, 9.
  for (int i = 0; i < 10; i += 2) world.Destroy(*world.FindByPath(std::to_string(i)));
  host.Frame(0.016f);
  // Moving 3 under 5 takes it out of the roots. When it is made a root again it goes to the end,
  // after the object created in between, and not back to its old place.
  world.FindByPath("3")->SetParent(world.FindByPath("5"));
  world.CreateObject("new");
  world.FindByPath("5/3")->SetParent(nullptr);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < world.rootCount(); ++i) names.push_back(world.root(i)->name());
  EXPECT_THAT(names, ElementsAre("1", "5", "7", "9", "new", "3"));
  // An index one past the last root gives null, so callers may probe beyond the end.
  EXPECT_EQ(world.root(names.size()), nullptr);
}

TEST_F(Lifecycle, ASceneThatFailsToLoadLeavesTheCurrentOneRunning) {
  content.Write("scenes/Broken.yaml", "objects:\n  - name: X\n    components: [Nope]\n");
  LoadScene("objects:\n  - name: Old\n    components: [Recorder: {label: old}]\n");
  TakeJournal();
  // The failure is known at the call, before any switch is scheduled, so the following frame
  // belongs to the old scene as usual.
  EXPECT_FALSE(host.scenes().LoadScene("Broken"));
  host.Frame(0.016f);
  EXPECT_THAT(TakeJournal(), ElementsAre("old:first", "old:frame"));
  EXPECT_EQ(host.scenes().activeSceneName(), "Test");
  EXPECT_TRUE(host.log().Contains("unknown component type 'Nope'"));
}

TEST_F(Lifecycle, BuildIndexesComeFromTheBuildList) {
  // Written after the host was constructed, so the list must not be read as early as that. Indexes
  // count from zero: Test is 0 and Next is 1.
  content.Write("build.yaml", "scenes: [Test, Next]\n");
  content.Write("scenes/Next.yaml", "objects: []\n");
  LoadScene("objects: []\n");
  EXPECT_EQ(host.scenes().activeSceneIndex(), 0);
  ASSERT_TRUE(host.scenes().LoadScene(1));
  host.Frame(0.016f);
  EXPECT_EQ(host.scenes().activeSceneName(), "Next");
  std::vector<LoadError> errors;
  // The list has two entries, so 7 names no scene and the call reports this in place of scheduling
  // anything.
  EXPECT_FALSE(host.scenes().LoadScene(7, &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("no scene at build index 7"), std::string::npos);
}

TEST_F(Lifecycle, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  content.Write("scenes/Next.yaml", "objects:\n  - name: N\n");
  LoadScene("objects:\n  - name: Old\n");
  auto load = host.scenes().LoadSceneAsync("Next");
  // Must be set before frames run, otherwise the loaded scene would be free to replace the old
  // one.
  load->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  host.RunFrames(5);
  // Held at 0.9, the load is not done and the old scene is still in the world, however many frames
  // pass. Once activation is allowed, a single frame completes the switch.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_NE(host.world().FindByPath("Old"), nullptr);

  load->allowSceneActivation = true;
  host.Frame(0.016f);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(host.world().FindByPath("Old"), nullptr);
  EXPECT_NE(host.world().FindByPath("N"), nullptr);
}

TEST_F(Lifecycle, BackgroundLoadOfABrokenSceneEndsWithItsError) {
  content.Write("scenes/Broken.yaml", "objects: {}\n");
  LoadScene("objects:\n  - name: Old\n");
  auto load = host.scenes().LoadSceneAsync("Broken");
  host.RunFrames(3);
  // isDone becomes true for a failed load too, so a caller has to look at error() to tell the
  // outcomes apart. The old scene stays.
  EXPECT_TRUE(load->isDone());
  EXPECT_NE(load->error().find("expected a list of objects"), std::string::npos) << load->error();
  EXPECT_NE(host.world().FindByPath("Old"), nullptr);
}

}  // namespace
}  // namespace ds::testing
