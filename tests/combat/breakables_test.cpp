#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/bullets_damage.h"
#include "combat/combat_types.h"
#include "combat/destruction.h"
#include "combat/door.h"
#include "combat/door_script.h"
#include "combat/particle_explosion_time.h"
#include "combat/truck_destroy.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/fps/weapon_hits.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"
#include "platform/render/mesh_renderer.h"
#include "platform/sdk/mesh_fracture.h"
#include "tests/combat/projectiles.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

class Breakables : public ::testing::Test {
 public:  // the table of strikes below reaches in
  Breakables() {
    RegisterPlatformTypes();
    RegisterCombatTypes();
  }

  // A breakable with its intact part, two chunks, an effect and a break
  // sound; it stands until something breaks it.
  template <class T>
  T& Build(std::string name) {
    GameObject& object = world().CreateObject(std::move(name));
    object.AddComponent<BoxCollider>();
    object.AddComponent<AudioSource>().clip = "crash";
    T& prop = object.AddComponent<T>();
    prop.AutoDestroy = false;
    prop.HidingObjs.push_back(&world().CreateObject("Intact", &object));
    for (int i = 0; i < 2; ++i) {
      GameObject& chunk = world().CreateObject("Chunk", &object);
      chunk.AddComponent<BoxCollider>();
      chunk.AddComponent<Rigidbody>().useGravity = false;
      chunk.SetActive(false);
      prop.Chunks.push_back(&chunk);
    }
    GameObject& fx = world().CreateObject("FX", &object);
    fx.SetActive(false);
    prop.FX = &fx;
    return prop;
  }

  GameObject& Bullet(int damage = 34) { return testing::Bullet(world(), damage); }

  // Each break plays the object's sound once, so plays count the breaks.
  int Breaks() {
    int n = 0;
    for (const PlayRecord& play : host.Service<AudioSystem>().plays()) n += play.clip == "crash";
    return n;
  }
  static bool Broken(const BreakableObject& prop) {
    return !prop.HidingObjs[0]->activeSelf() && prop.Chunks[0]->activeSelf() &&
           prop.Chunks[1]->activeSelf() && prop.FX->activeSelf() &&
           !prop.gameObject().GetComponent<BoxCollider>()->enabled();
  }
  int ActiveFragments(std::string_view name) {
    int n = 0;
    for (std::size_t i = 0; i < world().rootCount(); ++i)
      n += world().root(i)->name() == name && world().root(i)->activeSelf();
    return n;
  }

  World& world() { return host.world(); }
  static constexpr float kFrame = 1.0f / 60.0f;
  Host host{QuietOptions()};
};

TEST_F(Breakables, ADoorStandsTwoProjectilesAndBreaksAMomentAfterTheThird) {
  Door& door = Build<Door>("Door");
  host.Frame(kFrame);
  EXPECT_TRUE(door.HidingObjs[0]->activeSelf()) << "the intact door is shown";
  door.OnCollisionEnter(From(Bullet()));
  door.OnCollisionEnter(From(Bullet()));
  host.RunSeconds(1.0);
  EXPECT_EQ(door.Health, 32);
  EXPECT_EQ(Breaks(), 0);
  door.OnCollisionEnter(From(Bullet()));
  host.RunSeconds(0.15);
  EXPECT_EQ(Breaks(), 0) << "not yet";
  host.RunSeconds(0.1);
  EXPECT_EQ(Breaks(), 1);
  EXPECT_TRUE(Broken(door));
}

// A burst: every fatal contact before the collider goes off breaks the door
// again, so the last break comes a moment after the last hit.
TEST_F(Breakables, ContactsAfterTheFatalOneBreakTheDoorAgainAfterEach) {
  Door& door = Build<Door>("Door");
  door.Health = 34;
  host.Frame(kFrame);
  door.OnCollisionEnter(From(Bullet()));
  host.RunSeconds(0.1);
  door.OnCollisionEnter(From(Bullet()));
  host.RunSeconds(0.15);
  EXPECT_EQ(Breaks(), 1);
  host.RunSeconds(0.1);
  EXPECT_EQ(Breaks(), 2);
  EXPECT_EQ(door.Health, -34);
}

TEST_F(Breakables, ADoorTakesNoDamageFromContactsThatAreNoProjectiles) {
  Door& door = Build<Door>("Door");
  host.Frame(kFrame);
  door.OnCollisionEnter(From(world().CreateObject("Crate"), 50.0f));
  host.RunSeconds(1.0);
  EXPECT_EQ(door.Health, 100);
  EXPECT_EQ(Breaks(), 0);
}

TEST_F(Breakables, ATapBreaksAClickableDoorOnceAndAnyOtherNever) {
  Door& clickable = Build<Door>("Clickable");
  clickable.BreakByClick = true;
  Door& plain = Build<Door>("Plain");
  host.Frame(kFrame);
  host.Tap(clickable.gameObject());
  EXPECT_TRUE(Broken(clickable)) << "at once";
  EXPECT_FALSE(clickable.BreakByClick);
  host.Tap(clickable.gameObject());
  host.Tap(plain.gameObject());
  host.RunSeconds(1.0);
  EXPECT_EQ(Breaks(), 1);
  EXPECT_TRUE(plain.HidingObjs[0]->activeSelf());
}

TEST_F(Breakables, AnAutoDoorBreaksByItselfAndIsRemovedAfterItsTime) {
  Door& door = Build<Door>("Door");
  door.AutoDestroy = true;
  ObjectRef object = &door.gameObject();
  host.RunSeconds(1.9);
  EXPECT_EQ(Breaks(), 0);
  host.RunSeconds(0.2);
  EXPECT_EQ(Breaks(), 1);
  host.RunSeconds(14.8);
  EXPECT_TRUE(object.IsAlive());
  host.RunSeconds(0.3);
  EXPECT_FALSE(object.IsAlive());
}

TEST_F(Breakables, DoorDestroyBreaksAMomentLaterWhateverTheHealth) {
  Door& door = Build<Door>("Door");
  door.DestroyAftertime = false;
  host.Frame(kFrame);
  door.DoorDestroy();
  EXPECT_EQ(door.Health, 0);
  host.RunSeconds(0.25);
  EXPECT_TRUE(Broken(door));
  host.RunSeconds(30.0);
  EXPECT_TRUE(door.gameObject().activeSelf()) << "kept without DestroyAftertime";
}

TEST_F(Breakables, ChunksFlyBackwardsAndABrokenChunkEntryStopsNoOther) {
  Door& door = Build<Door>("Door");
  door.Chunks.push_back(ObjectRef());  // a piece the scene never set
  GameObject& bare = world().CreateObject("Bare", &door.gameObject());
  door.Chunks.push_back(&bare);  // and one without a body
  host.Frame(kFrame);
  door.Crushing();
  host.RunFrames(5);
  for (int i = 0; i < 2; ++i)
    EXPECT_LT(door.Chunks[i]->GetComponent<Rigidbody>()->velocity().z, 0.0f) << i;
  EXPECT_TRUE(bare.activeSelf());
  EXPECT_TRUE(host.log().Contains("has no Rigidbody"));
}

TEST_F(Breakables, TheBreakSoundPitchVariesWithinItsRange) {
  Door& door = Build<Door>("Door");
  host.Frame(kFrame);
  const float pitch = door.gameObject().GetComponent<AudioSource>()->pitch;
  EXPECT_GE(pitch, 0.7f);
  EXPECT_LE(pitch, 1.1f);
}

// What breaks a prop at once, and what leaves it standing.
TEST_F(Breakables, APropBreaksAtOnceUnderShotsProjectilesAndHardKnocks) {
  struct Case {
    const char* what;
    void (*strike)(Breakables&, destruction&);
    bool breaks;
  };
  const std::vector<Case> cases = {
      {"a player shot", [](Breakables&, destruction& p) { p.ReceiveHit(Hit{.fromPlayer = true}); },
       true},
      {"an enemy's shot", [](Breakables&, destruction& p) { p.ReceiveHit(Hit{}); }, false},
      {"a blast",
       [](Breakables&, destruction& p) {
         p.ReceiveHit(Hit{.fromPlayer = true, .explosion = true});
       },
       false},
      {"a knock above strength",
       [](Breakables& b, destruction& p) {
         p.OnCollisionEnter(From(b.world().CreateObject("Crate"), 5.5f));
       },
       true},
      {"a knock at strength",
       [](Breakables& b, destruction& p) {
         p.OnCollisionEnter(From(b.world().CreateObject("Crate"), 5.0f));
       },
       false},
      {"two projectiles",
       [](Breakables& b, destruction& p) {
         for (int i = 0; i < 2; ++i) p.OnCollisionEnter(From(b.Bullet()));
       },
       false},
      {"three projectiles",
       [](Breakables& b, destruction& p) {
         for (int i = 0; i < 3; ++i) p.OnCollisionEnter(From(b.Bullet()));
       },
       true},
  };
  for (const Case& c : cases) {
    destruction& prop = Build<destruction>(c.what);
    prop.gameObject().AddComponent<MeshRenderer>();
    prop.gameObject().AddComponent<Rigidbody>();
    host.Frame(kFrame);
    c.strike(*this, prop);
    EXPECT_EQ(Broken(prop), c.breaks) << c.what << ": at once";
    if (c.breaks) {
      EXPECT_FALSE(prop.gameObject().GetComponent<MeshRenderer>()->enabled()) << c.what;
      EXPECT_TRUE(prop.gameObject().GetComponent<Rigidbody>()->isKinematic) << c.what;
    }
    world().Destroy(prop.gameObject());
    host.Frame(kFrame);
  }
}

TEST_F(Breakables, AProjectileIsGoneAfterItsContactAndTheDoorReadItsDamage) {
  Door& door = Build<Door>("Door");
  door.gameObject().GetComponent<BoxCollider>()->size = glm::vec3(4, 4, 0.2f);
  GameObject& bullet = Bullet(60);
  bullet.transform().SetPosition({0, 0, -2});
  bullet.AddComponent<SphereCollider>().radius = 0.05f;
  auto& body = bullet.AddComponent<Rigidbody>();
  body.useGravity = false;
  body.SetVelocity({0, 0, 20});
  ObjectRef flying = &bullet;
  host.RunSeconds(0.5);
  EXPECT_EQ(door.Health, 40);
  EXPECT_FALSE(flying.IsAlive());
}

class ShotDoor : public Breakables {
 protected:
  ShotDoor() {
    world().CreateObject("Fracture").AddComponent<MeshFracture>();
    door.gameObject().AddComponent<BoxCollider>();
    door.gameObject().AddComponent<Animator>();
    door.TargetFragments = 6;
    door.life_Time = 3.0f;
    door.OnDoorDestroyed.AddListener([&] { ++destroyedEvents; });
    host.Frame(kFrame);
  }
  void Shoot(int times, bool fromPlayer = true, bool explosion = false) {
    for (int i = 0; i < times; ++i)
      DeliverHit(door.gameObject(),
                 Hit{.damage = 30, .fromPlayer = fromPlayer, .explosion = explosion});
  }
  DoorScript& door = world().CreateObject("Gate").AddComponent<DoorScript>();
  int destroyedEvents = 0;
};

TEST_F(ShotDoor, ALockedDoorStandsStillAndTakesNoShots) {
  EXPECT_FALSE(door.gameObject().GetComponent<Animator>()->enabled());
  Shoot(7);
  EXPECT_EQ(door.Health, 100);
  door.ActiveDoor();
  EXPECT_TRUE(door.gameObject().GetComponent<Animator>()->enabled());
}

TEST_F(ShotDoor, TheFifthPlayerShotExplodesTheDoorOnce) {
  door.ActiveDoor();
  Shoot(4);
  Shoot(3, false);       // enemy fire does not count
  Shoot(2, true, true);  // nor do blasts
  EXPECT_EQ(door.Health, 20);
  EXPECT_EQ(destroyedEvents, 0);
  Shoot(1);
  EXPECT_TRUE(door.destroyed);
  EXPECT_EQ(destroyedEvents, 1);
  EXPECT_FALSE(door.gameObject().activeSelf());
  EXPECT_EQ(ActiveFragments("Gate Fragment"), 6);
  EXPECT_EQ(world().FindObjectOfType<MeshFracture>()->cuttingStyle,
            MeshFractureStyle::RectangularRandom);
  door.DoorHit();
  door.DoorHit();
  EXPECT_EQ(destroyedEvents, 1);
  EXPECT_EQ(door.Health, 0);
  host.RunSeconds(3.1);
  EXPECT_EQ(ActiveFragments("Gate Fragment"), 0) << "the pieces go after life_Time";
}

TEST_F(Breakables, ATruckBreaksEveryListedPieceAndAnEmptyListOnlyAnnounces) {
  world().CreateObject("Fracture").AddComponent<MeshFracture>();
  TruckDestroy& truck = world().CreateObject("Truck").AddComponent<TruckDestroy>();
  int calls = 0;
  truck.onCall.AddListener([&] { ++calls; });
  host.Frame(kFrame);
  truck.DestroyTruck();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(host.log().Contains("Inside Blast Bomb Method"));
  EXPECT_EQ(truck.TotalFractureMeshes, 0);

  truck.TargetFragments = 4;
  truck.FractureMeshes.push_back(&world().CreateObject("Cab"));
  truck.FractureMeshes.push_back(ObjectRef());  // an unset piece is skipped
  truck.FractureMeshes.push_back(&world().CreateObject("Bed"));
  truck.DestroyTruck();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(truck.TotalFractureMeshes, 3);
  EXPECT_EQ(ActiveFragments("Cab Fragment"), 4);
  EXPECT_EQ(ActiveFragments("Bed Fragment"), 4);
  EXPECT_EQ(world().FindObjectOfType<MeshFracture>()->cuttingStyle, MeshFractureStyle::Random);
}

TEST_F(Breakables, WithoutAMeshFractureTheDoorAndTruckSaySoAndStand) {
  DoorScript& door = world().CreateObject("Gate").AddComponent<DoorScript>();
  TruckDestroy& truck = world().CreateObject("Truck").AddComponent<TruckDestroy>();
  truck.FractureMeshes.push_back(&world().CreateObject("Cab"));
  host.Frame(kFrame);
  door.ActiveDoor();
  for (int i = 0; i < 5; ++i) door.DoorHit();
  truck.DestroyTruck();
  EXPECT_TRUE(door.destroyed);
  EXPECT_TRUE(host.log().Contains("'Gate': the scene has no MeshFracture"));
  EXPECT_TRUE(host.log().Contains("'Truck': the scene has no MeshFracture"));
  EXPECT_TRUE(truck.FractureMeshes[0]->activeSelf());
}

TEST_F(Breakables, TheSecondStageShowsAfterItsDelayEachTimeTheEffectIsShown) {
  GameObject& effect = world().CreateObject("Explosion");
  effect.SetActive(false);
  effect.AddComponent<ParticleExplosionTime>().Time = 1.0f;
  GameObject& second = world().CreateObject("Smoke", &effect);
  for (int round = 0; round < 2; ++round) {
    second.SetActive(false);
    effect.SetActive(true);
    host.RunSeconds(0.9);
    EXPECT_FALSE(second.activeSelf()) << round;
    host.RunSeconds(0.2);
    EXPECT_TRUE(second.activeSelf()) << round;
    effect.SetActive(false);
  }
}

}  // namespace
}  // namespace ds::testing
