/*
 * Follows an enemy from the fatal hit to the removal of its body, along two paths. A Soldier keeps
 * its own object: its bones pass from animation to physics, its gun drops, and the body is cleared
 * after its stay time. A Conscript is replaced by a dead model that takes over its pose and the
 * push of the hit, while the living object goes in the next frame. Where an object may vanish
 * during a test, its Handle is taken beforehand and asked for afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/scene_manager.h"
#include "platform/fps/body_remover.h"
#include "platform/fps/map_marker.h"
#include "platform/fps/npc_attack.h"
#include "platform/fps/npc_registry.h"
#include "platform/navigation/nav_agent.h"
#include "tests/combat/fight.h"

namespace ds::testing {
namespace {

// A bone added to the Soldier's ragdoll is checked only if its path, counted from the enemy's
// root, is listed here.
constexpr const char* kBones[] = {"Model/Hips", "Model/Hips/Chest", "Model/Hips/Chest/Head"};

class Death : public Fight {
 protected:
  // One bone that disagrees makes the result false, so a half-switched ragdoll fails the check for
  // true as well as the check for false.
  bool AllBonesKinematic(CharacterDamage& enemy, bool kinematic) {
    for (const char* bone : kBones) {
      if (Bone(enemy, bone).isKinematic != kinematic) return false;
    }
    return true;
  }
  // Returns the first record of the clip, or null if it was not played. The pointer leads into the
  // audio system's list, so callers use it at once.
  const PlayRecord* Played(const std::string& clip) {
    for (const PlayRecord& play : host.Service<AudioSystem>().plays()) {
      if (play.clip == clip) return &play;
    }
    return nullptr;
  }
  // A reference to a destroyed object must not be touched, so the question is put by handle, which
  // has to be taken while the object still lives.
  bool Gone(Handle handle) { return !LifeTable::Get().IsAlive(handle); }
};

TEST_F(Death, ARagdollIsAnimatedWhileAliveAndHandedToPhysicsAtDeath) {
  CharacterDamage& enemy = Place("Soldier", {0, 0, 10});
  GameObject& gun = *enemy.gameObject().Find("Model/Hips/Chest/Rifle");
  Animator& animator = *enemy.gameObject().Find("Model")->GetComponent<Animator>();
  EXPECT_TRUE(AllBonesKinematic(enemy, true));
  EXPECT_TRUE(animator.enabled());
  EXPECT_TRUE(gun.activeSelf());
  EXPECT_TRUE(enemy.ragdollState);
  // Read before the shot, because the drop position is measured from where the living enemy held
  // the gun.
  const glm::vec3 gunAt = gun.transform().position();

  Shoot(enemy, 500, &Bone(enemy, "Model/Hips/Chest"));
  const double died = host.clock().time();
  // Turns a moment counted from the death into the time still to run. After runUntil(4.9),
  // runUntil(5.1) advances about 0.2 s, and frames already run do not shift the checks.
  auto runUntil = [&](double after) { RunGameSeconds(died + after - host.clock().time()); };
  EXPECT_TRUE(enemy.ragdollActive);
  EXPECT_FALSE(host.Service<NpcRegistry>().Contains(Brain(enemy)));
  EXPECT_FALSE(Brain(enemy).enabled());
  EXPECT_FALSE(enemy.gameObject().GetComponent<NavAgent>()->enabled());
  EXPECT_FALSE(enemy.gameObject().GetComponent<NpcAttack>()->enabled());
  EXPECT_FALSE(animator.enabled());
  ASSERT_NE(Played("death cry"), nullptr);
  EXPECT_EQ(Played("death cry")->position, enemy.transform().position());
  BodyRemover& remover = *enemy.gameObject().GetComponent<BodyRemover>();
  EXPECT_TRUE(remover.on);
  EXPECT_EQ(remover.bodyStayTime, 10.0f);

  // The switch of the bones to physics and the gun drop are checked only after a further frame,
  // unlike the effects above, which are expected straight after the shot.
  host.Frame(kFrame);
  EXPECT_TRUE(AllBonesKinematic(enemy, false));
  EXPECT_FALSE(enemy.ragdollState);
  EXPECT_FALSE(gun.activeSelf());
  GameObject* dropped = enemy.gunInst.Get();
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->name(), "DroppedRifle");
  const glm::vec3 expected = gunAt + glm::vec3(0, -1, 0.45f);
  EXPECT_LT(glm::distance(dropped->transform().position(), expected), 1e-4f);
  EXPECT_EQ(dropped->transform().rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(enemy.SpawnGunOnDie) << "one gun";

  // The push needs some physics steps to show. The shooter is at the origin and the enemy at z =
  // 10, so away means +z.
  host.RunFrames(5, kFrame);
  EXPECT_GT(Bone(enemy, "Model/Hips/Chest").velocity().z, 0.0f) << "pushed away from the shooter";

  // The gun is due to go at 5 s, so `dropped` must not be used after the second wait below.
  const Handle gunHandle = dropped->handle();
  runUntil(4.9);
  EXPECT_FALSE(Gone(gunHandle));
  runUntil(5.1);
  EXPECT_TRUE(Gone(gunHandle)) << "the dropped gun lies for its stay time";

  // With a stay time of 10 s the mesh goes at 9.5 s, which the checks at 9.4 and 9.6 s bracket.
  // `mesh` belongs to the body and may not be read after the last wait.
  GameObject& mesh = *enemy.gameObject().Find("Model/Mesh");
  const Handle body = enemy.gameObject().handle();
  runUntil(9.4);
  EXPECT_TRUE(mesh.activeSelf());
  runUntil(9.6);
  EXPECT_FALSE(mesh.activeSelf()) << "the mesh goes half a second before the body";
  EXPECT_FALSE(Gone(body));
  runUntil(10.1);
  EXPECT_TRUE(Gone(body));
}

TEST_F(Death, ChunksFlyWhenTheMeshGoes) {
  CharacterDamage& enemy = Place("Soldier", {0, 0, 10});
  GameObject& chunk = host.world().CreateObject("Chunk");
  chunk.transform().SetPosition({0, 1, 10});
  // Without gravity, falling adds nothing to the motion measured below.
  chunk.AddComponent<Rigidbody>().useGravity = false;
  chunk.SetActive(false);
  enemy.IsZombieChunks = true;
  // The null entry is an empty slot in the list, which has to be tolerated.
  enemy.Chunks = {&chunk, nullptr};

  Shoot(enemy, 500);
  RunGameSeconds(9.6);

  EXPECT_TRUE(chunk.activeSelf());
  EXPECT_LT(chunk.GetComponent<Rigidbody>()->velocity().z, 0.0f) << "thrown backwards";
  EXPECT_GT(glm::length(chunk.GetComponent<Rigidbody>()->angularVelocity()), 0.0f);
}

class DeadModel : public Death {
 protected:
  // Works only after a kill that produced a dead model, since neither the model nor the path is
  // checked for null.
  Rigidbody& DeadBone(CharacterDamage& enemy, const std::string& path) {
    return *enemy.dead->Find(path)->GetComponent<Rigidbody>();
  }
};

TEST_F(DeadModel, TakesTheEnemysPlaceAndPose) {
  CharacterDamage& enemy = Place("Conscript", {4, 0, 10});
  GameObject& chest = *enemy.gameObject().Find("Model/Hips/Chest");
  // The chest and the root turn about different axes, so the world rotation matches only if the
  // dead model takes over both.
  chest.transform().SetLocalEulerAngles({30, 0, 0});
  enemy.transform().SetLocalEulerAngles({0, 90, 0});

  Shoot(enemy, 500);

  ASSERT_NE(enemy.dead.Get(), nullptr);
  GameObject& dead = *enemy.dead;
  EXPECT_EQ(dead.transform().position(), enemy.transform().position());
  const glm::quat pose = dead.Find("Model/Hips/Chest")->transform().rotation();
  // The quaternions are compared by component, so the same rotation with all signs flipped would
  // fail.
  EXPECT_LT(glm::length(glm::vec4(pose.x, pose.y, pose.z, pose.w) -
                        glm::vec4(chest.transform().rotation().x, chest.transform().rotation().y,
                                  chest.transform().rotation().z, chest.transform().rotation().w)),
            1e-5f);
  EXPECT_EQ(dead.Find("Model/Helmet")->transform().localPosition(), glm::vec3(0, 2, 0.1f))
      << "a bone without a namesake keeps its pose";
  EXPECT_FALSE(enemy.gameObject().GetComponent<MapMarker>()->enabled());
  EXPECT_FALSE(host.Service<NpcRegistry>().Contains(Brain(enemy)));
  EXPECT_TRUE(enemy.gameObject().GetComponent<NavAgent>()->isStopped);
  EXPECT_NE(Played("grunt"), nullptr);
  BodyRemover& remover = *dead.GetComponent<BodyRemover>();
  EXPECT_TRUE(remover.on);
  EXPECT_EQ(remover.bodyStayTime, 8.0f);

  const Handle living = enemy.gameObject().handle();
  host.Frame(kFrame);
  EXPECT_TRUE(Gone(living));
}

TEST_F(DeadModel, AShotPushesTheChestAwayFromTheShooter) {
  CharacterDamage& enemy = Place("Conscript", {4, 0, 10});
  Shoot(enemy, 500);  // along +z from the origin: no bone on that line
  const glm::vec3 away = glm::normalize(glm::vec3(4, 0, 10));
  // With no bone on the line the chest takes the whole push: speed 10 along (4, 0, 10), about
  // (3.71, 0, 9.28), while the hips stay at rest.
  EXPECT_LT(glm::distance(DeadBone(enemy, "Model/Hips/Chest").velocity(), 10.0f * away), 1e-3f);
  EXPECT_EQ(DeadBone(enemy, "Model/Hips").velocity(), glm::vec3(0.0f));
}

TEST_F(DeadModel, AShotAlongALinePushesTheBoneItMeets) {
  CharacterDamage& enemy = Place("Conscript", {4, 0, 10});
  // The line runs along +x at height 1 through the enemy's place, so the hips it meets are pushed
  // instead of the chest.
  enemy.ApplyDamage(500, {1, 0, 0}, {0, 1, 10}, &player.transform(), true, false, nullptr, 0.0f);
  EXPECT_LT(glm::distance(DeadBone(enemy, "Model/Hips").velocity(), glm::vec3(10, 0, 0)), 1e-3f);
  EXPECT_EQ(DeadBone(enemy, "Model/Hips/Chest").velocity(), glm::vec3(0.0f));
}

TEST_F(DeadModel, ABlastLiftsEveryBone) {
  CharacterDamage& enemy = Place("Conscript", {4, 0, 10});
  enemy.ApplyDamage(500, {0, 0, 1}, {4, 0, 8}, nullptr, false, true, nullptr, 0.0f);
  // The blast at z = 8 is 2 short of the enemy at z = 10, and an upward share of 2.5 is added,
  // which gives (0, 2.5, 2).
  const glm::vec3 lift = glm::normalize(glm::vec3(0, 2.5f, 2));
  for (const char* bone : {"Model/Hips", "Model/Hips/Chest"}) {
    SCOPED_TRACE(bone);
    const glm::vec3 v = DeadBone(enemy, bone).velocity();
    // The speed may fall anywhere from 4.5 to 7.5, so only the range is checked. The direction is
    // fixed to within one degree.
    EXPECT_GE(glm::length(v), 4.5f - 1e-3f);
    EXPECT_LE(glm::length(v), 7.5f + 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(v), lift), 0.9999f);
  }
}

struct RemovalCase {
  std::string name;
  // When true, the parent is removed and takes the enemy with it; when false, the parent outlives
  // the enemy.
  bool notParent;
  bool squadGoes;
};

class Removal : public Death, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, TheEnemyOrItsParentGoes) {
  GameObject& squad = host.world().CreateObject("Squad");
  GameObject& copy = *host.scenes().templates().Instantiate("Conscript", {0, 0, 10},
                                                            glm::quat(1, 0, 0, 0), &squad);
  host.Frame(kFrame);
  CharacterDamage& enemy = *copy.GetComponent<CharacterDamage>();
  enemy.notParent = GetParam().notParent;
  // Both handles are taken before the kill, since either object may be gone when they are asked
  // for.
  const Handle squadHandle = squad.handle();
  const Handle enemyHandle = copy.handle();

  Shoot(enemy, 500);
  host.Frame(kFrame);

  EXPECT_TRUE(Gone(enemyHandle));
  EXPECT_EQ(Gone(squadHandle), GetParam().squadGoes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Removal,
                         ::testing::Values(RemovalCase{"TheEnemyItself", false, false},
                                           RemovalCase{"ItsParentWithNotParent", true, true}),
                         ByName());

TEST_F(DeadModel, WithoutOneTheEnemyStays) {
  CharacterDamage& enemy = Place("Conscript", {4, 0, 10});
  // With no replacement to spawn, the living object must survive the frame that removes it in the
  // other tests, though its map marker still goes off.
  enemy.deadReplacement = {};
  Shoot(enemy, 500);
  host.Frame(kFrame);
  EXPECT_EQ(enemy.dead.Get(), nullptr);
  EXPECT_NE(host.world().FindByPath("Conscript"), nullptr);
  EXPECT_FALSE(enemy.gameObject().GetComponent<MapMarker>()->enabled());
}

}  // namespace
}  // namespace ds::testing
