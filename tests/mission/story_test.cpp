#include <algorithm>
#include <cmath>

#include "core/game_play_statics.h"
#include "mission/check_points.h"
#include "mission/level_check_points.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/collider.h"
#include "platform/sdk/analytics.h"
#include "platform/ui/text.h"
#include "tests/mission/mission_fixture.h"

namespace ds::testing {
namespace {

// The fixture mission scene with an objective banner and its HUD line, a
// story on level 1, a waypoint chain for level 0 (and an empty one for
// levels 1 and 2), the medal and its badge, and a checkpoint volume.
const char* const kStoryObjects = R"(  - name: Objectives
    children:
      - name: Line
        components:
          - Text: {text: "Find the map"}
      - name: Banner
        components:
          - AudioSource: {}
          - LevelCheckPoints: {ObjectiveCompleteSound: objective complete, Objective: Objectives/Line, ObjectiveComplete: Objectives/Done, game: Mission}
      - name: Done
        active: false
      - name: Badge
        active: false
      - name: Hud
        components:
          - CheckMedal: {Medal: Objectives/Badge}
      - name: Medal
        position: [0, 1, -6]
        components:
          - BoxCollider: {isTrigger: true, size: [1, 1, 1]}
          - MedalTrigger: {medalParent: Objectives/Medal}
      - name: Gate
        position: [-6, 1, 0]
        components:
          - BoxCollider: {isTrigger: true, size: [1, 2, 1]}
          - CallCounter
          - CheckPtEvents:
              checkPtEvent:
                - {target: Objectives/Gate, component: CallCounter, call: Count}
  - name: WayPoints
    children:
      - name: Chain
        active: false
        children:
          - name: First
            tag: waypoint
            position: [0, 1, 5]
            components:
              - BoxCollider: {isTrigger: true, size: [1, 2, 1]}
          - name: Second
            tag: waypoint
            position: [5, 1, 5]
            components:
              - BoxCollider: {isTrigger: true, size: [1, 2, 1], enabled: false}
            children:
              - name: Unused
                active: false
          - name: Last
            tag: waypoint
            position: [5, 1, 10]
            components:
              - BoxCollider: {isTrigger: true, size: [1, 2, 1], enabled: false}
      - name: Empty
        active: false
  - name: Arrow
    position: [0, 1, 0]
)";

class Story : public MissionTest {
 protected:
  Story() {
    std::string text =
        Edited(scene, "  - name: Intros\n", std::string(kStoryObjects) + "  - name: Intros\n");
    text = Edited(text, "  - name: Level1\n    active: false\n",
                  "  - name: Level1\n    active: false\n    children:\n"
                  "      - name: Story\n        components:\n"
                  "          - LevelStory:\n              LastKillTrigger:\n"
                  "                - {target: Objectives/Banner, component: LevelCheckPoints, "
                  "call: ObjectiveCompleted}\n");
    text = Edited(text, "      - MovementController: {walkSpeed: 4}\n",
                  "      - MovementController: {walkSpeed: 4}\n"
                  "      - CheckPoints: {WayPoints: [WayPoints/Chain, WayPoints/Empty, "
                  "WayPoints/Empty], Arrow: Arrow}\n");
    SetScene(text);
  }

  LevelCheckPoints& Banner() { return Component<LevelCheckPoints>("Objectives/Banner"); }
  int Completions() {
    const auto& events = host.Service<Analytics>().events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
      return e.rfind("Level Completed", 0) == 0;
    }));
  }
  // The player walks (its body is moved, as the movement controller moves it).
  void Walk(glm::vec3 to) {
    Object("Player").transform().SetPosition(to);
    host.Frame(kFrame);
    host.Frame(kFrame);
  }
  float ArrowYaw() {
    const glm::vec3 forward = Object("Arrow").transform().forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
  }
};

// The objective line follows the level index alone; levels past the table
// keep their line but still show the banner and win two seconds later.
TEST_F(Story, TheBannerSaysWhatWasFoundAndWinsTwoSecondsLater) {
  struct Case {
    int chapter, level;
    const char* line;
  };
  const Case cases[] = {
      {1, 0, "Map Found"},          {1, 1, "Bar Attendant Found"}, {1, 2, "Key Found"},
      {2, 3, "All Zombies Killed"}, {2, 4, "All Zombies Killed"},  {2, 5, "Map Found"},
      {2, 6, "Key Found"},          {2, 7, "Find the map"},        {2, 8, "Find the map"},
      {3, 9, "Find the map"},       {3, 2, "Key Found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter) + " level " + std::to_string(c.level));
    GamePlay& mission = Start(c.chapter, c.level);
    mission.StartGame();
    const auto playsBefore = host.Service<AudioSystem>().plays().size();
    Banner().ObjectiveCompleted();
    EXPECT_EQ(Component<Text>("Objectives/Line").text, c.line);
    EXPECT_TRUE(Shown("Objectives/Done"));
    const auto& plays = host.Service<AudioSystem>().plays();
    EXPECT_TRUE(std::any_of(plays.begin() + playsBefore, plays.end(),
                            [](const PlayRecord& p) { return p.clip == "objective complete"; }));
    RunSeconds(1.9);
    EXPECT_FALSE(Shown("Dialogs/LevelComplete"));
    RunSeconds(0.2);
    EXPECT_TRUE(Shown("Dialogs/LevelComplete"));
  }
}

// Two objectives met (or one checkpoint walked into twice) schedule two
// completions; the mission pays, unlocks and reports the first only.
TEST_F(Story, ACompletionScheduledTwicePaysOnce) {
  Write(keys::Cash, 100);
  GamePlay& mission = Start(1, 0);  // reward 500, the highest unlocked level
  mission.StartGame();
  Banner().ObjectiveCompleted();
  RunSeconds(0.5);
  Banner().ObjectiveCompleted();
  RunSeconds(3.0);
  EXPECT_EQ(Read(keys::Cash), 600);
  EXPECT_EQ(Read(keys::UnlockedLevel(1)), 1);
  EXPECT_EQ(Completions(), 1);
  EXPECT_EQ(GameManager::Statics(host).reward, 500);
}

// The story waits on the last kill only while its level is shown: 4.5 s
// after the target is reached it raises the banner, which wins 2 s later.
TEST_F(Story, ALevelsStoryRaisesItsEventAfterTheLastKillWhileItsLevelIsShown) {
  GamePlay& mission = Start(1, 1);  // two kills
  ClickActionList& lastEnemy = GamePlayStatics::Of(host).LastEnemy;
  EXPECT_TRUE(lastEnemy.empty()) << "the level is hidden until start";
  mission.StartGame();
  mission.totaltime = 100.0f;  // level 1's clock is only 5 seconds
  EXPECT_EQ(lastEnemy.size(), 1u);
  mission.UpdateKills();
  mission.UpdateKills();
  RunSeconds(4.4);
  EXPECT_FALSE(Shown("Objectives/Done"));
  RunSeconds(0.2);
  EXPECT_TRUE(Shown("Objectives/Done"));
  EXPECT_EQ(Component<Text>("Objectives/Line").text, "Bar Attendant Found");
  RunSeconds(2.0);
  EXPECT_TRUE(Shown("Dialogs/LevelComplete"));

  Object("Level1").SetActive(false);
  EXPECT_TRUE(lastEnemy.empty()) << "a hidden story waits no more";
}

TEST_F(Story, AStoryHiddenBeforeTheLastKillRaisesNothing) {
  GamePlay& mission = Start(1, 1);
  mission.StartGame();
  mission.totaltime = 100.0f;
  mission.UpdateKills();
  mission.UpdateKills();
  Object("Level1").SetActive(false);
  RunSeconds(5.0);
  EXPECT_FALSE(Shown("Objectives/Done"));
}

// The chain is the group's active descendants in hierarchy order; the arrow
// turns about the vertical only, towards the waypoint the player is to reach,
// and each waypoint reached switches on the next one's collider.
TEST_F(Story, TheArrowSteersFromWaypointToWaypointAndStandsStillAtTheLast) {
  Start(1, 0);
  auto& points = Component<CheckPoints>("Player");
  EXPECT_TRUE(Shown("WayPoints/Chain"));
  ASSERT_EQ(points.length, 3) << "the inactive child is no waypoint";
  Object("Arrow").transform().SetPosition({0, 3, 0});  // higher than the waypoints
  host.Frame(kFrame);
  EXPECT_NEAR(ArrowYaw(), 0.0f, 0.1f);
  EXPECT_NEAR(Object("Arrow").transform().forward().y, 0.0f, 1e-4f) << "no tilt";

  Walk({5, 1, 10});  // into the last, whose collider is still off
  EXPECT_EQ(points.currentWayPoint, 0);

  Walk({0, 1, 5});
  EXPECT_EQ(points.currentWayPoint, 1);
  EXPECT_TRUE(host.world().FindByPath("WayPoints/Chain/First") == nullptr);
  EXPECT_TRUE(Object("WayPoints/Chain/Second").GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(Object("WayPoints/Chain/Last").GetComponent<BoxCollider>()->enabled());
  EXPECT_NEAR(ArrowYaw(), 45.0f, 0.1f);

  Walk({5, 1, 5});
  EXPECT_EQ(points.currentWayPoint, 2);
  EXPECT_TRUE(Object("WayPoints/Chain/Last").GetComponent<BoxCollider>()->enabled());
  EXPECT_NEAR(ArrowYaw(), 26.57f, 0.1f);  // (5, 10) seen from the arrow at (0, 0)

  Walk({5, 1, 10});
  EXPECT_EQ(points.currentWayPoint, 3);
  const glm::quat still = Object("Arrow").transform().rotation();
  Object("Arrow").transform().SetPosition({-4, 3, 2});
  RunSeconds(0.2);
  EXPECT_EQ(Object("Arrow").transform().rotation(), still);
  EXPECT_FALSE(Logged("Missing reference")) << "the last enables nothing further";
}

// A player with more than one collider (here a second capsule, for the legs)
// reaches a waypoint with each of them in the same step: it counts once.
TEST_F(Story, AWaypointCountsOnceWhateverReachesIt) {
  SetScene(Edited(scene, "    children:\n      - name: Camera\n",
                  "    children:\n      - name: Legs\n        position: [0, -0.5, 0]\n"
                  "        components:\n          - CapsuleCollider: {radius: 0.4, height: 1}\n"
                  "      - name: Camera\n"));
  Start(1, 0);
  auto& points = Component<CheckPoints>("Player");
  Walk({0, 1, 5});
  EXPECT_EQ(points.currentWayPoint, 1);
  EXPECT_TRUE(Object("WayPoints/Chain/Second").GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(Shown("WayPoints/Chain/Last"));
  EXPECT_FALSE(Object("WayPoints/Chain/Last").GetComponent<BoxCollider>()->enabled());
}

TEST_F(Story, AnEmptyChainNeverTurnsTheArrow) {
  Start(1, 1);
  EXPECT_EQ(Component<CheckPoints>("Player").length, 0);
  const glm::quat before = Object("Arrow").transform().rotation();
  Object("Arrow").transform().SetPosition({3, 1, 3});
  RunSeconds(0.2);
  EXPECT_EQ(Object("Arrow").transform().rotation(), before);
}

TEST_F(Story, TheMedalIsTheMissionsOwn) {
  Start(1, 0);
  Walk({0, 1, -6});
  EXPECT_EQ(Read(keys::Medal), 1);
  EXPECT_FALSE(Shown("Objectives/Medal"));
  EXPECT_TRUE(Shown("Objectives/Badge"));
  Start(1, 0);  // the next mission starts without it
  RunSeconds(0.1);
  EXPECT_EQ(Read(keys::Medal), 0);
  EXPECT_FALSE(Shown("Objectives/Badge"));
}

TEST_F(Story, ACheckpointVolumeRaisesItsEventEveryTimeThePlayerWalksIn) {
  Start(1, 0);
  auto& counter = Component<CallCounter>("Objectives/Gate");
  Walk({-6, 1, 0});
  EXPECT_EQ(counter.raised, 1);
  Walk({-6, 1, 0.2f});  // still inside
  EXPECT_EQ(counter.raised, 1);
  Walk({0, 1, 0});
  Walk({-6, 1, 0});
  EXPECT_EQ(counter.raised, 2);
}

}  // namespace
}  // namespace ds::testing
