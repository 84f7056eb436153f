/*
 * Checks how a MetalBarrel catches fire, burns, explodes and sets off its neighbours. The Barrels
 * fixture builds barrels in the world of its CombatRig, and the tests strike them through
 * DeliverHit, Tap, OnCollisionEnter or BarrelDestroy. A strike that counts shows the fire and
 * starts a fuse of BurningTime; the blast then hides the barrel, throws its pieces and hurts
 * nearby hit boxes. Calling Crushing skips the fuse and goes straight to the blast. Time is moved
 * by RunSeconds, usually to just before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/bullets_damage.h"
#include "combat/metal_barrel.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/fps/weapon_hits.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "tests/combat/combat_rig.h"
#include "tests/combat/projectiles.h"

namespace ds::testing {
namespace {

class Barrels : public ::testing::Test {
 public:  // the table of ignitions below reaches in
  // A standing barrel (AutoDestroy off) with its fire, its flash and two
  // pieces tagged "BarrelChunk", hidden until the blast.
  MetalBarrel& Build(std::string name, glm::vec3 at) {
    GameObject& object = world().CreateObject(std::move(name));
    object.transform().SetPosition(at);
    object.AddComponent<BoxCollider>().size = {0.6f, 0.9f, 0.6f};
    object.AddComponent<MeshRenderer>();
    object.AddComponent<Rigidbody>().useGravity = false;
    object.AddComponent<AudioSource>();
    // The fields are filled in before any frame runs, and a test that wants other values, such as
    // AutoDestroy on, changes them before its own first frame.
    MetalBarrel& barrel = object.AddComponent<MetalBarrel>();
    barrel.AutoDestroy = false;
    barrel.FireFX = &world().CreateObject("Fire", &object);  // shown: the first frame hides it
    barrel.ExpLight = &world().CreateObject("Flash", &object);
    barrel.ExpLight->AddComponent<Light>();
    for (int i = 0; i < 2; ++i) {
      GameObject& chunk = world().CreateObject("Chunk", &object);
      chunk.transform().SetLocalPosition({i == 0 ? -0.15f : 0.15f, 0, 0});
      // The tag is what makes a flying piece count as a barrel's piece when it strikes another
      // barrel.
      chunk.SetTag(std::string(MetalBarrel::kChunkTag));
      chunk.AddComponent<BoxCollider>().size = glm::vec3(0.2f);
      chunk.AddComponent<Rigidbody>().useGravity = false;
      chunk.SetActive(false);
      barrel.Chunks.push_back(&chunk);
    }
    return barrel;
  }

  // More hit boxes on `enemy` beside its head and body, each x1.
  void AddParts(Enemy& enemy, int parts) {
    NpcAi* ai = enemy.root.GetComponent<NpcAi>();
    for (int i = 0; i < parts; ++i) {
      GameObject& part =
          world().CreateObject("Part" + std::to_string(i), enemy.head.gameObject().parent());
      part.transform().SetLocalPosition({0.1f * static_cast<float>(i % 3), 0.15f * i, 0});
      part.AddComponent<BoxCollider>().size = glm::vec3(0.1f);
      AddSetUp<LocationDamage>(part, [&](LocationDamage& d) { d.AIComponent = ai; });
    }
  }

  // The `testing::` is needed: inside the class the plain name finds this member, which takes no
  // world, and the call would not compile.
  GameObject& Bullet(int damage = 34) { return testing::Bullet(world(), damage); }
  GameObject& LooseChunk() {
    GameObject& chunk = world().CreateObject("Piece");
    chunk.SetTag(std::string(MetalBarrel::kChunkTag));
    return chunk;
  }

  static bool FireShown(const MetalBarrel& b) { return b.FireFX->activeSelf(); }
  // Gone from sight and from the physics, standing still, its pieces out.
  static bool Exploded(const MetalBarrel& b) {
    // Reads the first two pieces and the barrel's own components, so it needs a barrel from Build
    // with its Chunks unchanged, asked before the object is removed.
    const GameObject& o = b.gameObject();
    return !o.GetComponent<MeshRenderer>()->enabled() &&
           !o.GetComponent<BoxCollider>()->enabled() && o.GetComponent<Rigidbody>()->isKinematic &&
           b.Chunks[0]->activeSelf() && b.Chunks[1]->activeSelf() && !b.FireFX->activeSelf();
  }
  static float Intensity(const MetalBarrel& b) {
    return b.ExpLight->GetComponent<Light>()->intensity;
  }

  void RunSeconds(double seconds) { rig.RunSeconds(seconds); }
  World& world() { return rig.host.world(); }
  static constexpr float kFrame = 1.0f / 60.0f;
  CombatRig rig;
};

// Two bullets of 34 take the Health from 100 to 32, and the third takes it below 0 and lights the
// fire. The blast is bracketed between 2.9 and 3.1 s after that. The barrel is still there 7.9 s
// after the ignition and gone at 8.2 s, about 5 s after the blast.
TEST_F(Barrels, TheThirdProjectileStartsTheBurnAndTheBlastFollowsBurningTimeLater) {
  MetalBarrel& barrel = Build("Barrel", {0, 0.5f, 5});
  // `barrel` must not be used once the object is removed; the ObjectRef can still be asked whether
  // it is alive.
  ObjectRef object = &barrel.gameObject();
  rig.host.Frame(kFrame);
  EXPECT_FALSE(FireShown(barrel)) << "the fire waits for the ignition";
  barrel.OnCollisionEnter(From(Bullet()));
  barrel.OnCollisionEnter(From(Bullet()));
  RunSeconds(1.0);
  EXPECT_EQ(barrel.Health, 32);
  EXPECT_FALSE(FireShown(barrel));
  barrel.OnCollisionEnter(From(Bullet()));
  EXPECT_TRUE(FireShown(barrel)) << "burning at once";
  RunSeconds(2.9);
  EXPECT_FALSE(barrel.exploded());
  EXPECT_TRUE(FireShown(barrel));
  RunSeconds(0.2);
  EXPECT_TRUE(Exploded(barrel));
  for (int i = 0; i < 2; ++i)
    EXPECT_LT(barrel.Chunks[i]->GetComponent<Rigidbody>()->velocity().z, 0.0f) << "thrown back";
  RunSeconds(4.8);
  EXPECT_TRUE(object.IsAlive());
  RunSeconds(0.3);
  EXPECT_FALSE(object.IsAlive()) << "removed `time` after the blast";
}

// What sets a barrel on fire, and what leaves it standing.
TEST_F(Barrels, PlayerShotsTapsProjectilesAndBarrelPiecesSetItOnFire) {
  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so the fixture and the barrel
    // are passed in.
    void (*strike)(Barrels&, MetalBarrel&);
    bool burns;
  };
  const std::vector<Case> cases = {
      {"a player shot",
       [](Barrels& b, MetalBarrel& m) { DeliverHit(m.gameObject(), b.rig.PlayerShot()); }, true},
      {"an enemy's shot",
       [](Barrels& b, MetalBarrel& m) { DeliverHit(m.gameObject(), b.rig.NpcShot(30)); }, false},
      {"a grenade's blast",
       [](Barrels& b, MetalBarrel& m) {
         Hit blast = b.rig.Blast(200);
         // Marked as the player's, so the row shows that an explosion does not light a barrel even
         // when the player caused it.
         blast.fromPlayer = true;
         DeliverHit(m.gameObject(), blast);
       },
       false},
      {"a tap", [](Barrels& b, MetalBarrel& m) { b.rig.host.Tap(m.gameObject()); }, true},
      {"a tap without BreakByClick",
       [](Barrels& b, MetalBarrel& m) {
         m.BreakByClick = false;
         b.rig.host.Tap(m.gameObject());
       },
       false},
      {"two projectiles",
       [](Barrels& b, MetalBarrel& m) {
         // 2 x 34 = 68 leaves 32 of 100. The heavy projectile in the next row takes exactly 100,
         // and reaching 0 is enough to burn.
         for (int i = 0; i < 2; ++i) m.OnCollisionEnter(From(b.Bullet()));
       },
       false},
      {"one heavy projectile",
       [](Barrels& b, MetalBarrel& m) { m.OnCollisionEnter(From(b.Bullet(100))); }, true},
      {"a barrel's piece",
       [](Barrels& b, MetalBarrel& m) { m.OnCollisionEnter(From(b.LooseChunk())); }, true},
      {"a hard knock from anything else",
       [](Barrels& b, MetalBarrel& m) {
         m.OnCollisionEnter(From(b.world().CreateObject("Crate"), 50.0f));
       },
       false},
      {"a scene event", [](Barrels&, MetalBarrel& m) { m.BarrelDestroy(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MetalBarrel& barrel = Build(c.what, {0, 0.5f, 5});
    barrel.BurningTime = 1.0f;
    rig.host.Frame(kFrame);
    c.strike(*this, barrel);
    EXPECT_EQ(FireShown(barrel), c.burns);
    RunSeconds(1.1);
    EXPECT_EQ(barrel.exploded(), c.burns);
    // The rows share one rig and one spot, so the old barrel has to go before the next is built
    // there.
    world().Destroy(barrel.gameObject());
    rig.host.Frame(kFrame);
  }
}

TEST_F(Barrels, TheBlastHurtsEveryHitBoxInRangeAsAnExplosion) {
  struct Case {
    const char* what;
    float damage;
    float hitPoints;
    float left;  // hit points after the blast; 0 or less: dead
  };
  const std::vector<Case> cases = {
      {"twelve parts take 10 each", 10.0f, 200.0f, 80.0f},
      {"twelve parts of 10 kill a 100", 10.0f, 100.0f, 0.0f},
      {"a blast of 0 hurts nobody", 0.0f, 100.0f, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enemy enemy = rig.AddEnemy(std::string(c.what), 10.0f, c.hitPoints);
    // Ten more parts beside the head and the body make twelve. At 10 each they take 120: 200 falls
    // to 80, and 100 is used up.
    AddParts(enemy, 10);
    Enemy bystander = rig.AddEnemy("Bystander", 10.0f);
    // Puts it 8 units to the side and 1 behind the barrel, about 8.1 away.
    bystander.root.transform().SetPosition({8, 0, 10});
    MetalBarrel& barrel = Build("Barrel", {0, 0.5f, 9});
    barrel.damage = c.damage;
    rig.host.Frame(kFrame);
    barrel.Crushing();
    if (c.left > 0.0f) {
      EXPECT_FLOAT_EQ(enemy.health.hitPoints, c.left);
    } else {
      EXPECT_TRUE(enemy.health.died);
    }
    EXPECT_TRUE(enemy.health.KilledByExplosion) << "marked, whatever the damage";
    EXPECT_FLOAT_EQ(bystander.health.hitPoints, 100.0f) << "out of range";
    EXPECT_FALSE(bystander.health.KilledByExplosion);
    for (GameObject* o : {&enemy.root, &bystander.root, &barrel.gameObject()}) world().Destroy(*o);
    rig.host.Frame(kFrame);
  }
}

// The settled choice: once burning, a barrel takes no new fuse, so the
// enemy beside it is hurt by one blast however often the barrel is struck.
TEST_F(Barrels, ABurningBarrelStruckAgainExplodesOnce) {
  Enemy enemy = rig.AddEnemy("Guard", 10.0f, 200.0f);  // head and body in range
  MetalBarrel& barrel = Build("Barrel", {0, 0.5f, 9});
  barrel.damage = 10.0f;
  rig.host.Frame(kFrame);
  DeliverHit(barrel.gameObject(), rig.PlayerShot());
  RunSeconds(1.0);
  DeliverHit(barrel.gameObject(), rig.PlayerShot());
  rig.host.Tap(barrel.gameObject());
  barrel.OnCollisionEnter(From(LooseChunk()));
  barrel.OnCollisionEnter(From(Bullet()));
  barrel.BarrelDestroy();
  RunSeconds(1.9);
  EXPECT_FALSE(barrel.exploded()) << "the first fuse still runs";
  RunSeconds(0.2);
  EXPECT_TRUE(Exploded(barrel));
  // The strikes at 1.0 s would have set off a second blast at 4.0 s. This run goes on to 5.6 s, so
  // it would have been seen: two hit boxes at 10 each leave 180 after one blast and 160 after two.
  RunSeconds(2.5);
  EXPECT_FLOAT_EQ(enemy.health.hitPoints, 180.0f) << "two hit boxes, one blast";
}

// Two timers overlap here. The barrel would explode by itself at about 2 s, and the fuse lit at
// 1.0 s runs out at 4.0 s. The earlier one wins, and the run to 5.1 s shows that the later one
// does no more damage.
TEST_F(Barrels, AFuseLitWhileTheSelfExplosionIsPendingAddsNoSecondBlast) {
  Enemy enemy = rig.AddEnemy("Guard", 10.0f, 200.0f);
  MetalBarrel& barrel = Build("Barrel", {0, 0.5f, 9});
  barrel.AutoDestroy = true;
  barrel.damage = 10.0f;
  rig.host.Frame(kFrame);
  RunSeconds(1.0);
  barrel.BarrelDestroy();
  RunSeconds(1.1);
  EXPECT_TRUE(Exploded(barrel)) << "at AutoDestTime";
  RunSeconds(3.0);
  EXPECT_FLOAT_EQ(enemy.health.hitPoints, 180.0f);
}

TEST_F(Barrels, LeftOnAutoDestroyABarrelExplodesWithoutBurning) {
  MetalBarrel& barrel = Build("Barrel", {0, 0.5f, 5});
  barrel.AutoDestroy = true;
  RunSeconds(1.9);
  EXPECT_FALSE(barrel.exploded());
  // The pitch may differ from run to run, so it is checked against a range.
  const float pitch = barrel.gameObject().GetComponent<AudioSource>()->pitch;
  EXPECT_GE(pitch, 1.0f);
  EXPECT_LE(pitch, 1.3f);
  RunSeconds(0.2);
  EXPECT_TRUE(Exploded(barrel));
  EXPECT_FALSE(barrel.burning()) << "no fire first";
}

// The pieces fly through the physics world and set off the next barrel.
TEST_F(Barrels, ThePiecesOfOneBarrelSetOffTheNext) {
  MetalBarrel& first = Build("First", {0, 0.5f, 5});
  MetalBarrel& second = Build("Second", {0, 0.5f, 3.8f});  // behind: where the pieces fly
  rig.host.Frame(kFrame);
  first.Crushing();
  RunSeconds(1.0);
  EXPECT_TRUE(second.burning());
  EXPECT_TRUE(FireShown(second));
  // With the second barrel alight by 1.0 s, its 3 s fuse has run out by 4.0 s.
  RunSeconds(3.0);
  EXPECT_TRUE(Exploded(second));
}

TEST_F(Barrels, TheFlashFadesEachPhysicsStepOnlyAfterTheBlast) {
  MetalBarrel& barrel = Build("Barrel", {0, 0.5f, 5});
  // Frames as long as the physics step run one step each, so the fade can be followed value by
  // value.
  const float step = rig.host.clock().fixedDeltaTime();
  rig.host.Frame(step);
  barrel.BarrelDestroy();
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(Intensity(barrel), 1.0f) << "burning is no flash";
  barrel.Crushing();
  // Each step takes 0.3 off the starting 1.0. The fourth would give -0.2 but is held at 0, and the
  // light stays there.
  for (float expected : {0.7f, 0.4f, 0.1f, 0.0f, 0.0f}) {
    rig.host.Frame(step);
    EXPECT_NEAR(Intensity(barrel), expected, 1e-5f);
  }
}

TEST_F(Barrels, AMissingPieceOrLightCostsALogLineAndNotTheBlast) {
  Enemy enemy = rig.AddEnemy("Guard", 10.0f, 200.0f);
  MetalBarrel& barrel = Build("Barrel", {0, 0.5f, 9});
  barrel.damage = 10.0f;
  barrel.Chunks.items().insert(barrel.Chunks.begin(), ObjectRef());  // never set in the scene
  barrel.ExpLight = &world().CreateObject("Dark", &barrel.gameObject());
  rig.host.Frame(kFrame);
  barrel.Crushing();
  // The empty entry at the front moves the two built pieces to places 1 and 2. Both being out
  // shows that the blast goes on past the gap.
  EXPECT_TRUE(barrel.Chunks[1]->activeSelf());
  EXPECT_TRUE(barrel.Chunks[2]->activeSelf());
  EXPECT_FLOAT_EQ(enemy.health.hitPoints, 180.0f);
  EXPECT_TRUE(rig.host.log().Contains("ExpLight 'Barrel/Dark' has no Light"));
  EXPECT_TRUE(rig.host.log().Contains("Missing reference in 'Barrel' MetalBarrel Crushing"));
}

}  // namespace
}  // namespace ds::testing
