/*
 * Keeps track of the enemies in a scene and of which can be seen from the eye. Search groups the
 * tagged hit boxes by the NPC above them into all_, which is costly and so done only now and then.
 * Look filters that list into live_ on each call and fills sightings_ alongside it, with the same
 * index for the same enemy. ClearShot and OwnerOf work on live_, so their indices hold only until
 * the next Look.
 */
#include "app/bot/enemy_spotter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/fps/npc_ai.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace ds::bot {

namespace {

constexpr std::string_view kHitBox = "HitBox";

const NpcAi* BrainOf(const GameObject& object) {
  for (const GameObject* at = &object; at; at = at->parent()) {
    if (const NpcAi* ai = at->GetComponent<NpcAi>()) return ai;
  }
  return nullptr;
}

bool Within(const GameObject& part, const GameObject& root) {
  for (const GameObject* at = &part; at; at = at->parent()) {
    if (at == &root) return true;
  }
  return false;
}

}  // namespace

EnemySpotter::EnemySpotter(Host& host) : host_(host) {
  all_.reserve(32);
  live_.reserve(32);
  sightings_.reserve(32);
}

void EnemySpotter::Search() {
  sinceSearch_ = 0;
  all_.clear();
  for (GameObject* part : host_.world().FindAllWithTag(kHitBox)) {
    const NpcAi* brain = BrainOf(*part);
    if (!brain) continue;
    GameObject& root = brain->gameObject();
    auto known = std::find_if(all_.begin(), all_.end(),
                              [&](const Enemy& e) { return e.root.Get() == &root; });
    if (known == all_.end()) {
      all_.push_back({ObjectRef(&root), {}, {}});
      // push_back may reallocate and invalidate iterators, so the entry is looked up afresh.
      known = all_.end() - 1;
    }
    if (part->name() == "Head") known->head = ObjectRef(part);
    // The torso: the hit box nearest to 1.2 m above the feet.
    const float height = part->transform().position().y - root.transform().position().y;
    const GameObject* torso = known->torso.Get();
    const float torsoHeight =
        torso ? torso->transform().position().y - root.transform().position().y : 1e9f;
    // With no torso yet the height is 1e9, so the first hit box is taken. Later a part at 1.4 m
    // replaces one at 0.9 m, being 0.2 away from 1.2 instead of 0.3.
    if (std::abs(height - 1.2f) < std::abs(torsoHeight - 1.2f)) known->torso = ObjectRef(part);
  }
}

bool EnemySpotter::Lives(const Enemy& enemy) const {
  const GameObject* root = enemy.root.Get();
  // The torso is required because Look measures the distance to it without a check of its own.
  if (!root || !root->activeInHierarchy() || !enemy.torso) return false;
  const NpcAi* brain = root->GetComponent<NpcAi>();
  return brain && brain->isActiveAndEnabled();
}

bool EnemySpotter::LineTo(glm::vec3 eye, const GameObject& part, const GameObject& root,
                          const GameObject* player) const {
  const glm::vec3 to = part.transform().position() - eye;
  const float distance = glm::length(to);
  // Avoids dividing by a length near zero when the eye is at the part itself.
  if (distance < 1e-3f) return true;
  // The ray runs 0.5 past the part's origin, so a collider whose surface lies slightly behind that
  // point is still hit.
  const auto hit = host_.Service<PhysicsWorld>().Raycast(
      eye, to / distance, distance + 0.5f, kDefaultRaycastLayers, QueryTriggers::Ignore, player);
  // Any collider under the same root counts, so an arm in front of the torso does not block the
  // line.
  return hit && hit->collider && Within(hit->collider->gameObject(), root);
}

void EnemySpotter::Look(glm::vec3 eye, const GameObject* player, bool now) {
  // The counter starts at kSearchFrames, so the very first Look searches; after that it is every
  // 30th call.
  if (now || ++sinceSearch_ >= kSearchFrames) Search();
  live_.clear();
  sightings_.clear();
  for (const Enemy& enemy : all_) {
    if (!Lives(enemy)) continue;
    live_.push_back(enemy);
    glm::vec3 aim;
    sightings_.push_back({.distance = glm::length(enemy.torso->transform().position() - eye),
                          .inSight = ClearShot(live_.size() - 1, eye, player, &aim)});
  }
}

bool EnemySpotter::ClearShot(std::size_t i, glm::vec3 eye, const GameObject* player,
                             glm::vec3* aim) const {
  const Enemy& enemy = live_[i];
  // The head is tried first, so it is the aim whenever both are clear. The aim is written only
  // when true is returned.
  for (const ObjectRef* part : {&enemy.head, &enemy.torso}) {
    const GameObject* object = part->Get();
    if (object && LineTo(eye, *object, *enemy.root, player)) {
      *aim = object->transform().position();
      return true;
    }
  }
  return false;
}

std::optional<std::size_t> EnemySpotter::OwnerOf(const GameObject& part) const {
  if (!part.CompareTag(kHitBox)) return std::nullopt;
  for (std::size_t i = 0; i < live_.size(); ++i) {
    if (Within(part, *live_[i].root)) return i;
  }
  return std::nullopt;
}

}  // namespace ds::bot
