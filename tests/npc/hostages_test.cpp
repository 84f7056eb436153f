/*
 * Places a hostage near a player whose position the tests control, advances the world and reads
 * the outcome back from the hostage, its agent, its animator and its health bar. Distance decides
 * the behaviour in each frame: coming near sets the rescue flag, which then stays set, and the
 * follow, walk and stand distances choose state, gait and speed. Hits follow a separate track,
 * lowering health, showing the bar for a while and, at zero, starting the death that ends in
 * removal. The two tracks meet in a dead hostage, which still turns to the player but gets no new
 * destination.
 */
#include <cmath>

#include "npc/hostages.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/named_calls.h"
#include "platform/fps/weapon_hits.h"
#include "platform/ui/slider.h"
#include "tests/npc/npc_scene.h"

namespace ds::testing {
namespace {

// A hostage with its agent (stopping 1 unit short), animator and health bar
// (the slider on the bar's first child runs from 0 to 100): it is caught up
// within 1.5 units, walks below 4, follows within 8 and is rescued within 6.
class HostageTest : public NpcScene {
 protected:
  // This is the agent's stoppingDistance of 1 set in Place plus 0.5, so the two have to change
  // together.
  static constexpr float kCaughtUp = 1.5f;

  Hostages& Place(glm::vec3 at, Hostages::State state = Hostages::State::INJURED) {
    GameObject& object = world().CreateObject("Hostage");
    object.transform().SetPosition(at);
    GameObject& bar = world().CreateObject("HealthBar", &object);
    // The slider has to be the bar's first child, since BarValue reads it through child(0).
    GameObject& slider = world().CreateObject("Slider", &bar);
    Slider& fill = slider.AddComponent<Slider>();
    fill.maxValue = 100.0f;
    fill.value = 100.0f;
    // The bar starts hidden, so a bar that shows later can only come from a hit.
    bar.SetActive(false);
    // The hostage runs before its agent in a frame, so it measures where the
    // agent left it.
    Hostages& hostage = object.AddComponent<Hostages>();
    hostage.EnemyHealthBar = &bar;
    hostage.WalkDistance = 4.0f;
    hostage.FollowRange = 8.0f;
    hostage.RescueRange = 6.0f;
    hostage.getDamage = 30;
    hostage.state = state;
    object.AddComponent<NavAgent>().stoppingDistance = 1.0f;
    // Set from the start so that the tests can see following clear it.
    object.AddComponent<Animator>().SetBool("Injured", true);
    return hostage;
  }

  static NavAgent& Agent(Hostages& h) { return *h.gameObject().GetComponent<NavAgent>(); }
  static Animator& Anim(Hostages& h) { return *h.gameObject().GetComponent<Animator>(); }
  static bool BarShown(Hostages& h) { return h.EnemyHealthBar->activeSelf(); }
  static float BarValue(Hostages& h) {
    return h.EnemyHealthBar->child(0)->GetComponent<Slider>()->value;
  }
  // Whether the hostage faces the player about the vertical axis, level.
  bool FacesPlayer(Hostages& h) {
    const glm::vec3 forward = h.transform().forward();
    glm::vec3 toPlayer = player.transform().position() - h.transform().position();
    toPlayer.y = 0.0f;
    // For unit vectors a dot product above 0.999 means an angle of less than about 2.6 degrees.
    // Height is taken out of toPlayer first, so a player higher up must not make the hostage tilt.
    return std::abs(forward.y) < 1e-4f && glm::dot(forward, glm::normalize(toPlayer)) > 0.999f;
  }
};

// One frame of the rules from where the hostage was placed.
TEST_F(HostageTest, EachFrameTheDistanceToThePlayerDecidesTheStateGaitAndSpeed) {
  using State = Hostages::State;
  // The player stands at the origin, so distance is both the hostage's z and its way to the
  // player. At 5.9, for example, the hostage is inside the rescue range of 6, which sets rescue,
  // and not below the walking distance of 4, so it runs at speed 4. In the last case 12 is beyond
  // the follow range of 8: the destination is still renewed, but gait and speed are left alone.
  const struct Case {
    const char* name;
    float distance;
    State startState;
    bool rescuedBefore;
    float followRange;
    float rescueRange;
    State state;
    bool rescued;
    bool walk, run;
    float speed;  // -1: the agent's own speed, untouched
    bool chasesPlayer;
  } cases[] = {
      {"far off, not yet rescued: waits", 10, State::INJURED, false, 8, 6, State::INJURED, false,
       false, false, -1, false},
      {"just inside the rescue range: runs to the player", 5.9f, State::INJURED, false, 8, 6,
       State::CHASE, true, false, true, 4, true},
      {"inside the walking distance once rescued: walks", 3.9f, State::IDLE, true, 8, 2,
       State::CHASE, true, true, false, 1.5f, true},
      {"at the walking distance exactly: runs", 4, State::IDLE, true, 8, 2, State::CHASE, true,
       false, true, 4, true},
      {"at the stopping distance + 0.5 exactly: stands", kCaughtUp, State::CHASE, true, 8, 6,
       State::IDLE, true, false, false, 0, false},
      {"next to a hostage not yet rescued: it stands and faces", 1, State::INJURED, false, 8, 0.5f,
       State::IDLE, false, false, false, 0, false},
      {"rescued, but the follow range is shorter: stays", 5, State::INJURED, false, 3, 6,
       State::INJURED, true, false, false, -1, false},
      {"chasing beyond the follow range: keeps heading for the player", 12, State::CHASE, true, 8,
       6, State::CHASE, true, false, false, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hostages& hostage = Place({0, 0, c.distance}, c.startState);
    hostage.rescue = c.rescuedBefore;
    hostage.FollowRange = c.followRange;
    hostage.RescueRange = c.rescueRange;
    const glm::vec3 start = hostage.transform().position();
    // Read before the frame, because the frame may overwrite it and the cases marked -1 expect it
    // unchanged.
    const float ownSpeed = Agent(hostage).speed;
    Frame();

    EXPECT_EQ(hostage.state, c.state);
    EXPECT_EQ(hostage.rescue, c.rescued);
    EXPECT_EQ(Anim(hostage).GetBool("walk"), c.walk);
    EXPECT_EQ(Anim(hostage).GetBool("run"), c.run);
    EXPECT_EQ(Agent(hostage).speed, c.speed < 0 ? ownSpeed : c.speed);
    // An agent that was sent nowhere still reports the spot it was placed at as its destination.
    EXPECT_EQ(Agent(hostage).destination(), c.chasesPlayer ? glm::vec3(0) : start);
    EXPECT_EQ(Anim(hostage).GetBool("Idle"), c.state == State::IDLE);
    // Only following clears the injured pose.
    EXPECT_EQ(Anim(hostage).GetBool("Injured"), !(c.walk || c.run));
    if (c.state == State::IDLE) {
      EXPECT_TRUE(FacesPlayer(hostage));
    }
    world().Destroy(hostage.gameObject());
    Frame();
  }
}

TEST_F(HostageTest, ARescuedHostageFollowsThePlayerAndStandsFacingThemOnceCaughtUp) {
  Hostages& hostage = Place({0, 0, 5});
  RunSeconds(0.5);
  EXPECT_TRUE(hostage.rescue);
  EXPECT_EQ(hostage.state, Hostages::State::CHASE);
  // From 5 units away the hostage runs the first unit at speed 4 and walks the remaining 2.5 at
  // 1.5, which takes about 2 seconds and fits well within the 4.5 allowed.
  RunSeconds(4);
  EXPECT_EQ(hostage.state, Hostages::State::IDLE);
  EXPECT_LE(ToPlayer(hostage.gameObject()), kCaughtUp);
  EXPECT_EQ(Agent(hostage).speed, 0.0f);
  EXPECT_TRUE(Anim(hostage).GetBool("Idle"));

  // The player walks off, up a slope: the hostage runs after them and turns
  // to them level once it has caught up again.
  MovePlayer({0, 2, -6});
  // The hostage stopped near z = 1.5, so the player is now about sqrt(7.5² + 2²) = 7.8 away, just
  // inside the follow range of 8 and far enough for a run.
  Frame();
  EXPECT_EQ(hostage.state, Hostages::State::CHASE);
  EXPECT_TRUE(Anim(hostage).GetBool("run"));
  EXPECT_EQ(Agent(hostage).speed, 4.0f);
  RunSeconds(6);
  EXPECT_EQ(hostage.state, Hostages::State::IDLE);
  EXPECT_TRUE(FacesPlayer(hostage));
}

TEST_F(HostageTest, AStandingHostageWaitsForAPlayerWhoLeftAndFollowsWhenTheyComeBack) {
  Hostages& hostage = Place({0, 0, 5});
  // One frame at distance 5 is enough to set the rescue flag, on which the rest of the test
  // depends.
  Frame();
  ASSERT_TRUE(hostage.rescue);
  const glm::vec3 at = hostage.transform().position();
  // One unit away is within the caught-up distance of 1.5, so the hostage stands.
  MovePlayer(at + glm::vec3(1, 0, 0));
  Frame();
  ASSERT_EQ(hostage.state, Hostages::State::IDLE);

  MovePlayer(at + glm::vec3(0, 0, 30));  // far beyond every range
  RunSeconds(1);
  EXPECT_EQ(hostage.state, Hostages::State::IDLE);
  EXPECT_LT(glm::distance(hostage.transform().position(), at), 0.01f);
  // Back within the follow range but outside the rescue range: the rescue holds.
  MovePlayer(at + glm::vec3(0, 0, 7));
  // Seven units lie between the rescue range of 6 and the follow range of 8, so only the flag kept
  // from before can start this chase.
  Frame();
  EXPECT_EQ(hostage.state, Hostages::State::CHASE);
  EXPECT_EQ(Agent(hostage).destination(), player.transform().position());
}

TEST_F(HostageTest, EachHitShowsTheBarWhichHides3Point1SecondsAfterTheLast) {
  Hostages& hostage = Place({0, 0, 20});
  Frame();
  hostage.GetHit();
  EXPECT_TRUE(BarShown(hostage));
  EXPECT_EQ(BarValue(hostage), 70.0f);
  EXPECT_EQ(hostage.health, 70);

  RunSeconds(2);
  hostage.GetHit();  // two seconds after the first
  EXPECT_EQ(BarValue(hostage), 40.0f);
  // This is 3.2 s after the first hit, past its 3.1 s, while the second hit's wait runs until 5.1
  // s. A hide left over from the first hit would show up here.
  RunSeconds(1.2);
  EXPECT_TRUE(BarShown(hostage)) << "the first hit's wait is over, but the second keeps it";
  RunSeconds(1.8);
  EXPECT_TRUE(BarShown(hostage)) << "3.0 s after the second hit";
  RunSeconds(0.2);
  EXPECT_FALSE(BarShown(hostage)) << "3.2 s after the second hit";
  EXPECT_TRUE(hostage.alive);
}

TEST_F(HostageTest, TheSecondHitOf50KillsAndTheHostageIsRemovedThreeSecondsAfterIt) {
  Hostages& hostage = Place({0, 0, 20});
  // With 100 health the first hit leaves 50 and the second exactly 0, which already counts as
  // dead.
  hostage.getDamage = 50;
  int deaths = 0;
  hostage.onDie.AddListener([&] { ++deaths; });
  Frame();
  hostage.GetHit();
  EXPECT_TRUE(hostage.alive);
  EXPECT_FALSE(Anim(hostage).GetTrigger("dead"));
  RunSeconds(1);
  hostage.GetHit();
  EXPECT_FALSE(hostage.alive);
  EXPECT_EQ(hostage.health, 0);
  EXPECT_EQ(BarValue(hostage), 0.0f);
  EXPECT_TRUE(Anim(hostage).GetTrigger("dead"));
  EXPECT_EQ(deaths, 1);

  // A dead hostage still takes hits and shows the bar, but dies only once.
  RunSeconds(2);
  hostage.GetHit();
  EXPECT_EQ(hostage.health, -50);
  EXPECT_EQ(BarValue(hostage), 0.0f) << "the bar stops at its lowest";
  EXPECT_TRUE(BarShown(hostage));
  EXPECT_EQ(deaths, 1);
  // The late hit came 2 s after the fatal one and must not restart the three seconds, or the
  // hostage would stay until 5 s.
  RunSeconds(0.9);
  EXPECT_NE(world().FindByPath("Hostage"), nullptr) << "2.9 s after the fatal hit";
  RunSeconds(0.2);
  // The lookup goes by name because the hostage reference is no longer valid once the object is
  // removed.
  EXPECT_EQ(world().FindByPath("Hostage"), nullptr) << "3.1 s after the fatal hit";
}

TEST_F(HostageTest, ADeadHostageStillTurnsToThePlayerButGoesNowhere) {
  Hostages& hostage = Place({0, 0, 5});
  hostage.getDamage = 100;
  Frame();
  ASSERT_EQ(hostage.state, Hostages::State::CHASE);
  hostage.GetHit();
  // The single hit of 100 has killed it, so this destination is the last one it may ever have.
  const glm::vec3 lastDestination = Agent(hostage).destination();
  MovePlayer({3, 0, 8});
  // The player now stands roughly 4 units away, inside the follow range, so a living hostage would
  // have been given a new destination.
  RunSeconds(0.5);
  EXPECT_EQ(Agent(hostage).destination(), lastDestination);
  // Right beside the hostage the standing rule applies again, and it holds for the dead as well:
  // state, speed and facing are still updated.
  MovePlayer(hostage.transform().position() + glm::vec3(1, 0, 0));
  Frame();
  EXPECT_EQ(hostage.state, Hostages::State::IDLE);
  EXPECT_EQ(Agent(hostage).speed, 0.0f);
  EXPECT_TRUE(FacesPlayer(hostage));
}

TEST_F(HostageTest, OnlyThePlayersShotsHurtIt) {
  const struct {
    const char* name;
    Hit hit;
    int health;
  } cases[] = {
      {"a player's shot", Hit{.damage = 5, .fromPlayer = true}, 70},
      {"an enemy's shot", Hit{.damage = 5}, 100},
      {"the player's grenade", Hit{.damage = 200, .fromPlayer = true, .explosion = true}, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hostages& hostage = Place({0, 0, 20});
    Frame();
    // The hit arrives the way a weapon delivers it, not through a direct GetHit, so who fired and
    // whether it was an explosion matter. The player's shot carries 5 damage but costs getDamage,
    // 30, leaving 70.
    DeliverHit(hostage.gameObject(), c.hit);
    EXPECT_EQ(hostage.health, c.health) << "each hit takes getDamage, whatever the gun";
    EXPECT_EQ(BarShown(hostage), c.health != 100);
    world().Destroy(hostage.gameObject());
    Frame();
  }
}

TEST_F(HostageTest, WithoutAPlayerTheHostageStaysPutAndSaysWhy) {
  // The tag goes before the hostage is placed, so it never has a player to find.
  player.SetTag("Untagged");
  Hostages& hostage = Place({0, 0, 1});
  RunSeconds(1);
  // At distance 1 a hostage with a player would turn IDLE in its first frame, so INJURED shows
  // that the distance rules did not run.
  EXPECT_EQ(hostage.state, Hostages::State::INJURED);
  EXPECT_FALSE(hostage.rescue);
  EXPECT_EQ(hostage.transform().position(), glm::vec3(0, 0, 1));
  EXPECT_TRUE(host.log().Contains("no object tagged \"Player\""));
  hostage.GetHit();  // a stray hit still shows and hides the bar
  // The bar's timer has to work without a player too; 3.2 s is just past its 3.1 s.
  RunSeconds(3.2);
  EXPECT_FALSE(BarShown(hostage));
}

TEST_F(HostageTest, GetHitAndTheBarAreSceneOperations) {
  Hostages& hostage = Place({0, 0, 20});
  Frame();
  // Calling by name has to have the same effect as calling GetHit directly: 100 - 30 = 70, with
  // the bar shown.
  ASSERT_TRUE(CallOperation(hostage, "GetHit"));
  EXPECT_EQ(hostage.health, 70);
  EXPECT_TRUE(BarShown(hostage));
}

}  // namespace
}  // namespace ds::testing
