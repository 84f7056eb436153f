/*
 * Decides each frame what one NPC does: ChooseTarget keeps the current target or takes the player,
 * and OnFrame then attacks, chases, stands facing the target, patrols or holds still. Sight goes
 * through Sees, which reuses CanSee's last answer between looks to save physics casts. Movement is
 * handed to the NavAgent and firing to the NpcAttack; both are looked up on enabling if unset, and
 * skipped if absent. Each path through OnFrame sets the state before Animate reads it.
 */
#include "platform/fps/npc_ai.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/world.h"
#include "platform/fps/npc_attack.h"
#include "platform/fps/npc_registry.h"
#include "platform/fps/patrol_route.h"
#include "platform/fps/weapon_hits.h"
#include "platform/physics/collider.h"

namespace ds {

namespace {
glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0.0f, v.z};
}
// Keeps a chaser just inside its firing range instead of on the target's toes.
constexpr float kChaseStopFraction = 0.8f;
}  // namespace

void NpcAi::Describe(TypeBuilder<NpcAi>& t) {
  t.Field("factionNum", &NpcAi::factionNum)
      .Field("target", &NpcAi::target)
      .Field("targetAIComponent", &NpcAi::targetAIComponent)
      .Field("targetEyeHeight", &NpcAi::targetEyeHeight)
      .Field("eyeHeight", &NpcAi::eyeHeight)
      .Field("provoked", &NpcAi::provoked)
      .Field("attackedByPlayer", &NpcAi::attackedByPlayer)
      .Field("huntPlayer", &NpcAi::huntPlayer)
      .Field("ignoreFriendlyFire", &NpcAi::ignoreFriendlyFire)
      .Field("sightRange", &NpcAi::sightRange)
      .Field("fieldOfView", &NpcAi::fieldOfView)
      .Field("attackRange", &NpcAi::attackRange)
      .Field("chaseSpeed", &NpcAi::chaseSpeed)
      .Field("backAngle", &NpcAi::backAngle)
      .Field("objectWithAnims", &NpcAi::objectWithAnims)
      .Field("attackComponent", &NpcAi::attackComponent)
      .Field("voice", &NpcAi::voice)
      .Field("agent", &NpcAi::agent)
      .Field("patrol", &NpcAi::patrol);
}

void NpcAi::OnEnabled() {
  if (!agent) agent = gameObject().GetComponent<NavAgent>();
  if (!attackComponent) attackComponent = gameObject().GetComponentInChildren<NpcAttack>(true);
  colliders = gameObject().GetComponentsInChildren<Collider>(true);
  animatorFound_ = false;
  // Clearing this makes the next Sees call cast, so an answer from before the NPC was switched off
  // is not reused.
  lookedAt_ = nullptr;  // looks afresh
  NpcRegistry& registry = Registry();
  sightTurn_ = registry.TakeTurn(kSightFrames);
  registry.Register(*this);
}

void NpcAi::OnDisabled() {
  // The agent and the attack are separate components that could carry on by themselves, so both
  // are stopped here.
  HoldStill();
  state = NpcState::Idle;
}

void NpcAi::OnDestroyed() {
  Registry().Unregister(*this);
}

GameObject* NpcAi::Player() const {
  return Registry().Player(host().world());
}

PhysicsWorld& NpcAi::Physics() const {
  if (!physics_) physics_ = &host().Service<PhysicsWorld>();
  return *physics_;
}

NpcRegistry& NpcAi::Registry() const {
  if (!registry_) registry_ = &host().Service<NpcRegistry>();
  return *registry_;
}

Animator* NpcAi::animator() const {
  GameObject* model = objectWithAnims.Get();
  return model ? model->GetComponent<Animator>() : gameObject().GetComponentInChildren<Animator>();
}

glm::vec3 NpcAi::EyePosition() const {
  return transform().position() + glm::vec3(0.0f, eyeHeight, 0.0f);
}

// backAngle is measured from the facing direction, with height ignored. At 120 the limit is a
// cosine of -0.5, so a player 150 degrees round (about -0.87) is behind and one at 90 degrees (0)
// is not.
bool NpcAi::PlayerIsBehind() const {
  const GameObject* player = Player();
  if (!player) return false;
  const glm::vec3 to = Flat(player->transform().position() - transform().position());
  const glm::vec3 facing = Flat(transform().forward());
  if (glm::length(to) <= 0.0f || glm::length(facing) <= 0.0f) return false;
  const float cosine = glm::dot(glm::normalize(to), glm::normalize(facing));
  return cosine < std::cos(glm::radians(backAngle));
}

glm::vec3 NpcAi::EyesOf(const GameObject& object, float objectEyeHeight) const {
  // The life handle is checked as well as the address, because a new object may be created where a
  // destroyed one was.
  const bool sameOwner = eyesOwner_ == &object && LifeTable::Get().IsAlive(eyesOwnerHandle_);
  // An owner found without a camera is not searched again; one that had a camera is, once that
  // camera is gone.
  if (!sameOwner || (ownerHasEyes_ && !eyes_.Get())) {
    eyesOwner_ = &object;
    eyesOwnerHandle_ = object.handle();
    eyes_ = object.GetComponentInChildren<Camera>();
    ownerHasEyes_ = eyes_.Get() != nullptr;
  }
  if (const Camera* camera = eyes_.Get(); camera && camera->isActiveAndEnabled()) {
    return camera->transform().position();
  }
  return object.transform().position() + glm::vec3(0.0f, objectEyeHeight, 0.0f);
}

// The range and angle tests come first because they are cheaper than the cast. fieldOfView is the
// whole cone: 120 allows 60 degrees to either side, a cosine of at least 0.5. The facing is not
// flattened, so height differences use up part of that angle. A cast that hits nothing counts as
// not seen.
bool NpcAi::CanSee(const GameObject& object, float objectEyeHeight) const {
  const glm::vec3 eye = EyePosition();
  const glm::vec3 aim = EyesOf(object, objectEyeHeight);
  const glm::vec3 to = aim - eye;
  const float distance = glm::length(to);
  if (distance > sightRange) return false;
  if (distance <= 0.0f) return true;
  const glm::vec3 facing = transform().forward();
  if (glm::dot(to / distance, facing) < std::cos(glm::radians(fieldOfView * 0.5f))) return false;
  // The NPC's own object is its body: its brain sits on it.
  auto hit = CastShot(Physics(), eye, to, distance + 0.5f, &gameObject());
  return hit && IsPartOf(hit->collider->gameObject(), object);
}

bool NpcAi::Sees(const GameObject& object) {
  const std::int64_t frame = time().frameCount();
  // A new look is due for a different object, for an answer kSightFrames old, or on this NPC's
  // turn. If kSightFrames were 4 and the turn 1, it would look in frames 5, 9 and 13, while an NPC
  // with turn 2 would cast in 6, 10 and 14.
  const bool stale = &object != lookedAt_ || frame - lookedFrame_ >= kSightFrames ||
                     frame % kSightFrames == sightTurn_;
  if (stale) {
    lookedAt_ = &object;
    lookedFrame_ = frame;
    saw_ = CanSee(object, targetEyeHeight);
  }
  return saw_;
}

GameObject* NpcAi::ChooseTarget() {
  // An NPC target that died or was removed gives the NPC back to the player.
  if (targetAIComponent.Get() && !targetAIComponent->isActiveAndEnabled()) {
    targetAIComponent = nullptr;
    target = nullptr;
    provoked = false;
  }
  // A target once taken is kept even when it goes out of sight; sight matters only for picking up
  // the player.
  if (GameObject* current = target.Get()) return current;
  GameObject* player = Player();
  if (!player) return nullptr;
  if (huntPlayer || Sees(*player)) {
    target = player;
    return player;
  }
  return nullptr;
}

void NpcAi::OnFrame() {
  GameObject* who = ChooseTarget();
  if (!who) {
    // A provoked NPC without a target stays where it is instead of going back to its round.
    if (PatrolRoute* route = patrol.Get(); route && !provoked) {
      Patrol(*route);
    } else {
      HoldStill();
    }
    state = NpcState::Idle;
    Animate();
    return;
  }
  const glm::vec3 aim = EyesOf(*who, targetEyeHeight);
  const float distance = glm::length(aim - EyePosition());
  const bool mayMove = huntPlayer || provoked;
  // The distance is fresh each frame, but the sight answer may be some frames old. A target in
  // range but hidden falls through to the chase, so a hunter walks on until it has a clear view.
  if (distance <= attackRange && Sees(*who)) {
    state = NpcState::Attack;
    Engage(*who, aim);
  } else if (mayMove) {
    state = NpcState::Chase;
    Chase(*who);
  } else {
    // A guard turns to face what it knows about but does not leave its post.
    state = NpcState::Idle;
    HoldStill();
    Face(who->transform().position());
  }
  Animate();
}

void NpcAi::Chase(const GameObject& who) {
  if (NpcAttack* attack = attackComponent.Get()) attack->StopAttack();
  if (NavAgent* nav = agent.Get()) {
    nav->speed = chaseSpeed;
    // With an attackRange of 20 the agent stops at 16, which leaves the target some room to move
    // before it is out of range.
    nav->stoppingDistance = attackRange * kChaseStopFraction;
    nav->Resume();
    nav->SetDestination(who.transform().position());
  }
  Face(who.transform().position());
}

void NpcAi::Engage(GameObject& who, glm::vec3 aimPoint) {
  if (NavAgent* nav = agent.Get()) nav->Stop();
  Face(who.transform().position());
  if (NpcAttack* attack = attackComponent.Get(); attack && attack->isActiveAndEnabled()) {
    attack->Attack(&who, aimPoint);
  }
}

void NpcAi::Patrol(PatrolRoute& route) {
  const std::vector<glm::vec3>& stops = route.stops();
  NavAgent* nav = agent.Get();
  if (stops.empty() || !nav) return HoldStill();
  // Only a change of route starts from the first stop; after a chase the NPC resumes the same
  // route at the stop it was heading for.
  if (patrolling_ != &route) {
    patrolling_ = &route;
    patrolStop_ = 0;
    patrolDirection_ = 1;
    patrolWaitEnd_ = -1.0;
  }
  // The modulo keeps the index valid if the route now has fewer stops than when it was chosen.
  const glm::vec3 goal = stops[std::size_t(patrolStop_) % stops.size()];
  const double now = time().time();
  // A stop the crowd will not let it reach (another guard stands there)
  // counts once its walk has ended.
  const bool walkEnded = patrolWaitEnd_ < 0.0 && nav->destination() == goal && !nav->hasPath();
  // A negative patrolWaitEnd_ means no wait is running. Arriving at time 12 with a waitTime of 3
  // sets it to 15; the NPC holds still until then, even if pushed out of arriveDistance, and then
  // moves on.
  if (glm::length(Flat(goal - transform().position())) <= route.arriveDistance || walkEnded ||
      patrolWaitEnd_ >= 0.0) {
    if (patrolWaitEnd_ < 0.0) patrolWaitEnd_ = now + route.waitTime;
    if (now < patrolWaitEnd_) return HoldStill();
    patrolWaitEnd_ = -1.0;
    patrolStop_ = route.Next(patrolStop_, patrolDirection_);
  }
  nav->speed = route.speed;
  nav->stoppingDistance = 0.0f;
  nav->Resume();
  // The stop is read again because patrolStop_ may have advanced since goal was taken.
  nav->SetDestination(stops[std::size_t(patrolStop_) % stops.size()]);
}

void NpcAi::HoldStill() {
  if (NavAgent* nav = agent.Get()) nav->Stop();
  if (NpcAttack* attack = attackComponent.Get()) attack->StopAttack();
}

void NpcAi::Face(glm::vec3 point) {
  const glm::vec3 at = transform().position();
  const glm::vec3 to = Flat(point - at);
  // The point is brought to the NPC's own height, so it turns without leaning. A point straight
  // above or below gives no direction and leaves the facing alone.
  if (glm::length(to) > 1e-4f) transform().LookAt(at + to);
}

void NpcAi::Animate() {
  Animator* anim = animator_.Get();
  // The parameter pointers belong to the animator, so they must be fetched again once it is gone.
  // A search that found none leaves speedParameter_ null, which keeps this false and avoids
  // searching every frame.
  const bool lost = speedParameter_ && !anim;
  const bool hidden = anim && !anim->gameObject().activeInHierarchy();  // a search would skip it
  if (!animatorFound_ || animatedObject_ != objectWithAnims.Get() || lost || hidden) {
    animatorFound_ = true;
    animatedObject_ = objectWithAnims.Get();
    anim = animator();
    animator_ = anim;
    speedParameter_ = anim ? &anim->FloatParameter("Speed") : nullptr;
    attackingParameter_ = anim ? &anim->BoolParameter("Attacking") : nullptr;
  }
  if (!anim) return;
  const NavAgent* nav = agent.Get();
  *speedParameter_ = nav ? glm::length(nav->velocity()) : 0.0f;
  *attackingParameter_ = state == NpcState::Attack;
}

}  // namespace ds
