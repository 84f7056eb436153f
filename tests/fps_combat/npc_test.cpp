#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/animation/animator.h"
#include "platform/fps/npc_ai.h"
#include "platform/fps/npc_attack.h"
#include "platform/fps/npc_registry.h"
#include "platform/fps/patrol_route.h"
#include "tests/fps_combat/arena.h"

namespace ds::testing {
namespace {

// An armed NPC standing at `position`, facing the player at the origin.
NpcAi& Arm(GameObject& npc, bool hunts, float accuracy = 1.0f) {
  npc.transform().LookAt({0, 0, 0});
  auto& agent = npc.AddComponent<NavAgent>();
  agent.speed = 3.0f;
  auto& gun = npc.AddComponent<NpcAttack>();
  gun.accuracy = accuracy;
  gun.fireRate = 0.5f;
  gun.reactionTime = 0.3f;
  gun.damage = 6.0f;
  auto& ai = npc.AddComponent<NpcAi>();
  ai.huntPlayer = hunts;
  ai.attackRange = 8.0f;
  ai.sightRange = 40.0f;
  return ai;
}

float DistanceToPlayer(const Arena& arena, const GameObject& npc) {
  return glm::length(npc.transform().position() - arena.player.transform().position());
}

TEST(Npcs, AHuntingNpcClosesInAndShootsThePlayer) {
  Arena arena;
  GameObject& hunter = arena.AddEnemy("Hunter", {0, 0, 30});
  NpcAi& ai = Arm(hunter, true);
  arena.host.RunSeconds(2.0);
  EXPECT_EQ(ai.state, NpcState::Chase);
  EXPECT_TRUE(arena.playerHits.hits.empty()) << "out of range";

  arena.host.RunSeconds(8.0);
  EXPECT_LE(DistanceToPlayer(arena, hunter), 8.0f);
  EXPECT_EQ(ai.state, NpcState::Attack);
  ASSERT_FALSE(arena.playerHits.hits.empty());
  const Hit& hit = arena.playerHits.hits.front();
  EXPECT_EQ(hit.damage, 6.0f);
  EXPECT_FALSE(hit.fromPlayer);
  EXPECT_EQ(hit.attacker, &hunter);

  // Its hit boxes came along: the player's answer lands on it where it stands.
  WeaponBehaviour& gun = arena.AddWeapon(0);
  arena.weapons.ShowOnly(0);
  arena.enemy.SetActive(false);  // the bystander it walked past
  arena.input().firePress = true;
  arena.host.Frame(1.0f / 60);
  EXPECT_EQ(gun.bulletsLeft, gun.bulletsPerClip - 1);
  EXPECT_EQ(arena.log(*hunter.Find("Body")).hits.size(), 1u);
}

TEST(Npcs, AProvokedNpcTurnsOnItsAttackerAndLetsGoWhenItDies) {
  Arena arena;
  GameObject& guard = arena.AddEnemy("Guard", {-10, 0, 30});
  GameObject& rival = arena.AddEnemy("Rival", {10, 0, 30});
  NpcAi& ai = Arm(guard, false);
  NpcAi& other = Arm(rival, false);
  other.factionNum = 2;
  ai.provoked = true;
  ai.target = &rival;
  ai.targetAIComponent = &other;
  ai.targetEyeHeight = 1.0f;
  arena.host.RunSeconds(10.0);
  EXPECT_LT(glm::length(guard.transform().position() - rival.transform().position()), 8.0f);
  EXPECT_FALSE(arena.log(*rival.Find("Body")).hits.empty());
  EXPECT_TRUE(arena.playerHits.hits.empty());

  other.SetEnabled(false);
  arena.host.Frame(1.0f / 60);
  EXPECT_EQ(ai.target.Get(), nullptr);
  EXPECT_FALSE(ai.provoked);
}

TEST(Npcs, ANonHuntingNpcHoldsItsGroundAndFiresOnlyWhenThePlayerIsInReach) {
  for (const float z : {6.0f, 30.0f}) {
    SCOPED_TRACE(z);
    Arena arena;
    GameObject& guard = arena.AddEnemy("Guard", {0, 0, z});
    NpcAi& ai = Arm(guard, false);
    arena.host.RunSeconds(5.0);
    EXPECT_NEAR(guard.transform().position().z, z, 1e-4f) << "it stays at its post";
    EXPECT_EQ(arena.playerHits.hits.empty(), z > ai.attackRange);
  }
}

TEST(Npcs, AWallBlocksSightAndShots) {
  // Also when the guard and the wall are placed under one level object, as
  // levels are built: the guard's own body is what its sight leaves out.
  for (const bool inALevel : {false, true}) {
    SCOPED_TRACE(inALevel ? "in a level" : "at the scene's root");
    Arena arena;
    GameObject& wall = arena.AddWall(3.0f);
    GameObject& guard = arena.AddEnemy("Guard", {0, 0, 6});
    if (inALevel) {
      GameObject& level = arena.host.world().CreateObject("Level");
      wall.SetParent(&level);
      guard.SetParent(&level);
    }
    NpcAi& ai = Arm(guard, false);
    arena.host.RunSeconds(5.0);
    EXPECT_FALSE(ai.CanSee(arena.player, Arena::kEye));
    EXPECT_TRUE(arena.playerHits.hits.empty());
    EXPECT_EQ(ai.state, NpcState::Idle);
  }
}

// An NPC's eyes look every few frames, the NPCs taking turns: a wall that
// goes is noticed within that many frames, never later.
TEST(Npcs, AGuardNoticesTheWayClearingWithinItsLookingFrames) {
  Arena arena;
  GameObject& wall = arena.AddWall(3.0f);
  GameObject& guard = arena.AddEnemy("Guard", {0, 0, 6});
  NpcAi& ai = Arm(guard, false);
  arena.host.RunFrames(10);
  ASSERT_EQ(ai.state, NpcState::Idle);
  arena.host.world().Destroy(wall);
  arena.host.RunFrames(1);  // the wall is gone at the end of this frame
  int frames = 0;
  while (ai.state != NpcState::Attack && frames < 10) {
    arena.host.RunFrames(1);
    ++frames;
  }
  EXPECT_EQ(ai.state, NpcState::Attack);
  EXPECT_LE(frames, NpcAi::kSightFrames);
}

TEST(Npcs, AccuracyDecidesHowManyShotsLand) {
  struct Case {
    float accuracy;
    float least, most;  // share of shots that land
  };
  // At 5 units of a 30-unit range a shot lands with 11/12 of the accuracy.
  const Case cases[] = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.3f, 0.62f}, {1.0f, 0.8f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accuracy);
    Arena arena;
    GameObject& guard = arena.AddEnemy("Guard", {0, 0, 5});
    Arm(guard, false, c.accuracy);
    arena.host.RunSeconds(30.0);
    const int fired = guard.GetComponent<NpcAttack>()->shotsFired();
    ASSERT_GT(fired, 40);
    const float landed =
        static_cast<float>(arena.playerHits.hits.size()) / static_cast<float>(fired);
    EXPECT_GE(landed, c.least);
    EXPECT_LE(landed, c.most);
  }
}

TEST(Npcs, TheFirstShotWaitsForTheReactionTime) {
  Arena arena;
  GameObject& guard = arena.AddEnemy("Guard", {0, 0, 5});
  Arm(guard, false);
  const NpcAttack& gun = *guard.GetComponent<NpcAttack>();
  arena.host.RunSeconds(0.25);
  EXPECT_EQ(gun.shotsFired(), 0);
  arena.host.RunSeconds(0.15);
  EXPECT_EQ(gun.shotsFired(), 1);
}

TEST(Npcs, ThePlayerIsBehindOnlyWellOffTheFacing) {
  struct Case {
    glm::vec3 player;
    bool behind;
  };
  const Case cases[] = {
      {{0, 0, 5}, false},  // in front
      {{5, 0, 0}, false},  // to the side
      {{0, 0, -5}, true},
      {{2, 0, -5}, true},
  };
  for (const Case& c : cases) {
    Arena arena;
    arena.enemy.transform().SetPosition({0, 0, 0});
    arena.enemy.transform().LookAt({0, 0, 1});
    NpcAi& ai = arena.enemy.AddComponent<NpcAi>();
    arena.player.transform().SetPosition(c.player);
    EXPECT_EQ(ai.PlayerIsBehind(), c.behind) << c.player.x << "," << c.player.z;
  }
}

// In the mission scenes the player's origin is its capsule's centre: the
// enemies aim at its eyes (its camera), not at a height above that origin.
TEST(Npcs, AnEnemyInTheOpenShootsAPlayerWhoseOriginIsItsCapsulesCentre) {
  Arena arena;
  arena.player.transform().SetPosition({0, 1, 0});
  arena.player.GetComponent<CapsuleCollider>()->center = {0, 0, 0};
  arena.eye.transform().SetLocalPosition({0, 0.8f, 0});
  GameObject& guard = arena.AddEnemy("Guard", {0, 0, 6});
  NpcAi& ai = Arm(guard, false);
  arena.host.RunSeconds(3.0);
  EXPECT_TRUE(ai.CanSee(arena.player, ai.targetEyeHeight));
  EXPECT_EQ(ai.state, NpcState::Attack);
  EXPECT_FALSE(arena.playerHits.hits.empty());
}

TEST(Npcs, TheModelsAnimatorShowsTheChaseAndTheAttack) {
  Arena arena;
  GameObject& hunter = arena.AddEnemy("Hunter", {0, 0, 20});
  Animator& model = arena.host.world().CreateObject("Model", &hunter).AddComponent<Animator>();
  NpcAi& ai = Arm(hunter, true);
  arena.host.RunSeconds(1.0);
  ASSERT_EQ(ai.state, NpcState::Chase);
  EXPECT_NEAR(model.GetFloat("Speed"), ai.chaseSpeed, 1e-4f);
  EXPECT_FALSE(model.GetBool("Attacking"));

  arena.host.RunSeconds(6.0);
  ASSERT_EQ(ai.state, NpcState::Attack);
  EXPECT_EQ(model.GetFloat("Speed"), 0.0f);
  EXPECT_TRUE(model.GetBool("Attacking"));

  // Another model named in the field takes over; a removed one is let go.
  GameObject& rider = arena.host.world().CreateObject("Rider", &hunter);
  Animator& next = rider.AddComponent<Animator>();
  ai.objectWithAnims = &rider;
  arena.host.Frame(1.0f / 60);
  EXPECT_TRUE(next.GetBool("Attacking"));
  arena.host.world().Destroy(rider);
  arena.host.RunFrames(2);
  ai.objectWithAnims = nullptr;
  model.SetFloat("Speed", 9.0f);
  arena.host.Frame(1.0f / 60);
  EXPECT_EQ(model.GetFloat("Speed"), 0.0f) << "found among the children again";
}

TEST(Npcs, TheRegistryListsLiveNpcsOnly) {
  Arena arena;
  NpcAi& a = Arm(arena.AddEnemy("A", {5, 0, 20}), false);
  NpcAi& b = Arm(arena.AddEnemy("B", {-5, 0, 20}), false);
  NpcRegistry& registry = arena.host.Service<NpcRegistry>();
  EXPECT_EQ(registry.Npcs(), (std::vector<NpcAi*>{&a, &b}));
  registry.Unregister(a);
  EXPECT_EQ(registry.Npcs(), std::vector<NpcAi*>{&b});
  arena.host.world().Destroy(b.gameObject());
  arena.host.Frame(1.0f / 60);
  EXPECT_TRUE(registry.Npcs().empty());
}

}  // namespace
}  // namespace ds::testing

namespace ds::testing {
namespace {

// A guard on a beat of three stops behind the player's back, and the stops
// it reaches, in the order it reaches them.
struct Beat {
  explicit Beat(bool pingPong) : guard(arena.AddEnemy("Guard", {-6, 0, -10})) {
    arena.enemy.SetActive(false);
    ai = &Arm(guard, false);
    ai->sightRange = 5.0f;                   // the player, 10 m off, stays unseen on the beat
    guard.transform().LookAt({-6, 0, -20});  // its back to the player
    GameObject& route = arena.host.world().CreateObject("Beat");
    for (glm::vec3 at : {glm::vec3{-6, 0, -10}, glm::vec3{6, 0, -10}, glm::vec3{6, 0, -18}}) {
      arena.host.world().CreateObject("Stop", &route).transform().SetPosition(at);
    }
    beat = &route.AddComponent<PatrolRoute>();
    beat->pingPong = pingPong;
    beat->waitTime = 1.0f;
    beat->walkers = {ai};
    beat->OnEnabled();  // takes its stops again, now that they are placed
  }

  // Runs `seconds` and notes each stop the guard comes to.
  std::vector<int> Walk(double seconds) {
    std::vector<int> reached;
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
      arena.host.Frame(1.0f / 60);
      for (int i = 0; i < 3; ++i) {
        const glm::vec3 d = guard.transform().position() - beat->stops()[std::size_t(i)];
        if (glm::length(glm::vec3{d.x, 0, d.z}) < 0.7f &&
            (reached.empty() || reached.back() != i)) {
          reached.push_back(i);
        }
      }
    }
    return reached;
  }

  Arena arena;
  GameObject& guard;
  NpcAi* ai = nullptr;
  PatrolRoute* beat = nullptr;
};

TEST(Patrols, AGuardWalksItsBeatInOrderWaitingAtEachStop) {
  // Each stop in turn, round and round (or back and forth), for a minute.
  auto firstSeven = [](std::vector<int> stops) {
    stops.resize(7, -1);
    return stops;
  };
  Beat loop(false);
  EXPECT_EQ(firstSeven(loop.Walk(60.0)), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(loop.ai->state, NpcState::Idle) << "a beat is not a chase";

  Beat back(true);
  EXPECT_EQ(firstSeven(back.Walk(60.0)), (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));

  // It stands at a stop for its wait before it walks on.
  Beat wait(false);
  wait.beat->waitTime = 3.0f;
  wait.arena.host.RunSeconds(2.5);
  EXPECT_LT(glm::length(wait.guard.transform().position() - wait.beat->stops()[0]), 0.1f);
  wait.arena.host.RunSeconds(1.5);
  EXPECT_GT(glm::length(wait.guard.transform().position() - wait.beat->stops()[0]), 0.5f);
}

TEST(Patrols, AGuardThatSpotsThePlayerLeavesItsBeat) {
  Beat beat(false);
  beat.Walk(2.0);
  // The player steps into its way.
  beat.ai->sightRange = 40.0f;
  beat.arena.player.transform().SetPosition(beat.guard.transform().position() + glm::vec3{6, 0, 0});
  beat.arena.host.RunSeconds(1.0);
  EXPECT_EQ(beat.ai->target.Get(), &beat.arena.player);
  const glm::vec3 spotted = beat.guard.transform().position();
  beat.arena.host.RunSeconds(5.0);
  EXPECT_LT(glm::length(beat.guard.transform().position() - spotted), 0.5f)
      << "a guard that does not hunt holds where it saw the player";
}

}  // namespace
}  // namespace ds::testing
