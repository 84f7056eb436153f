/*
 * Builds the fight scene for the combat tests and gives them short ways to place enemies, hurt
 * them and let game time pass. The constructor loads the scene while its references are being
 * initialised, and a failed load or lookup throws with a reason instead of leaving a test to run
 * on a broken scene. Damage goes straight into the enemy's ApplyDamage, so no aiming or weapon
 * code takes part.
 */
#include "tests/combat/fight.h"

#include <stdexcept>
#include <vector>

#include "app/game_types.h"
#include "core/cash.h"
#include "platform/engine/scene_manager.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {

namespace {

// Called from the initialiser of mission, the first reference after host, because that one and
// those after it need the scene's objects to exist.
Host& Loaded(Host& host) {
  RegisterGameTypes();
  std::vector<LoadError> errors;
  if (!host.scenes().LoadSceneNow("Fight", &errors)) {
    std::string why;
    for (const LoadError& e : errors) why += e.ToString() + "\n";
    throw std::runtime_error("the fight scene did not load:\n" + why);
  }
  host.Frame(1.0f / 60.0f);
  return host;
}

template <class T>
T& The(Host& host) {
  T* found = host.world().FindObjectOfType<T>();
  if (!found) throw std::runtime_error("the fight scene lacks a component");
  return *found;
}

}  // namespace

Fight::Fight()
    : host(QuietOptions(DS_TEST_DATA_DIR)),
      mission(*GamePlay::instance(Loaded(host))),
      player(*host.world().FindByPath("Player")),
      controller(*player.GetComponent<FPSPlayer>()),
      weapons(The<WeaponSet>(host)),
      killCamera(
          *host.world().FindByPath("LastBulletAnim/Bullet")->GetComponent<BulletProjectile>()) {
  // Cleared so that LogLinesWith counts only what the test itself causes.
  host.log().Clear();  // the mission's own complaints about the scenes it lacks
}

CharacterDamage& Fight::Place(const std::string& templateName, glm::vec3 position) {
  GameObject* enemy =
      host.scenes().templates().Instantiate(templateName, position, glm::quat(1, 0, 0, 0));
  if (!enemy) throw std::runtime_error("no template '" + templateName + "'");
  host.Frame(kFrame);
  return *enemy->GetComponent<CharacterDamage>();
}

GameObject& Fight::Object(const std::string& path) {
  GameObject* object = host.world().FindByPath(path);
  if (!object) throw std::runtime_error("no object '" + path + "'");
  return *object;
}

void Fight::Shoot(CharacterDamage& enemy, float damage, Rigidbody* bone) {
  const glm::vec3 from = player.transform().position();
  enemy.ApplyDamage(damage, {0, 0, 1}, from, &player.transform(), true, false, bone, 0.0f);
}

void Fight::Blast(CharacterDamage& enemy, float damage) {
  // Two units nearer on the z axis than the enemy, so the blast's origin agrees with its +z
  // direction.
  const glm::vec3 at = enemy.transform().position() - glm::vec3(0, 0, 2);
  enemy.ApplyDamage(damage, {0, 0, 1}, at, nullptr, false, true, nullptr, 0.0f);
}

void Fight::RunGameSeconds(double seconds) {
  // Measured on the game clock, so slow motion takes more frames: at a scale of 0.15 each frame
  // adds only 0.0025 s. A scale of 0 would never reach the end.
  const double end = host.clock().time() + seconds;
  while (host.clock().time() < end) host.Frame(kFrame);
}

int Fight::LogLinesWith(const std::string& text) {
  int count = 0;
  // Adds 0 or 1 for each line, so a line holding the text twice counts once.
  for (const std::string& line : host.log().Lines()) count += line.find(text) != std::string::npos;
  return count;
}

int Fight::Cash() {
  return ds::Cash::Of(host.store());
}

}  // namespace ds::testing
