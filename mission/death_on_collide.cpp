/*
 * Fails the mission when a collider with a hit box on its own object enters; a controller not
 * wired in the scene is looked up once, on the first frame.
 */
#include "mission/death_on_collide.h"

#include "combat/location_damage.h"
#include "mission/game_play.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"

namespace ds {

void DeathOnCollide::Describe(TypeBuilder<DeathOnCollide>& t) {
  t.Field("game", &DeathOnCollide::game);
}

void DeathOnCollide::OnFirstFrame() {
  if (!game) game = gameObject().world().FindObjectOfType<GamePlay>();
}

void DeathOnCollide::OnTriggerEnter(Collider& other) {
  if (other.gameObject().GetComponent<LocationDamage>() == nullptr) return;
  game->LevelFailed();
}

}  // namespace ds
