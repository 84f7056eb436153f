/*
 * Works in two strands. Each frame OnFrame measures the distance to the player, lets it choose the
 * pose, speed and state, and ActOnState then turns the state into a destination for the agent.
 * Hits arrive through ReceiveHit and GetHit, which lower the health, show the bar and, at zero,
 * time the removal. The strands meet in alive, which stops new destinations, and in barDelay,
 * which GetHit refills and OnFrame runs down.
 */
#include "npc/hostages.h"

#include <glm/geometric.hpp>

#include "platform/animation/animator.h"
#include "platform/engine/clock.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/ui/slider.h"

namespace ds {

void Hostages::Describe(TypeBuilder<Hostages>& t) {
  t.Field("EnemyHealthBar", &Hostages::EnemyHealthBar)
      .Field("Anim", &Hostages::Anim)
      .Field("WalkDistance", &Hostages::WalkDistance)
      .Field("FollowRange", &Hostages::FollowRange)
      .Field("RescueRange", &Hostages::RescueRange)
      .Field("agent", &Hostages::agent)
      .Field("health", &Hostages::health)
      .Field("rescue", &Hostages::rescue)
      .Field("alive", &Hostages::alive)
      .Field("getDamage", &Hostages::getDamage)
      .Field("barDelay", &Hostages::barDelay)
      .Field("Target", &Hostages::Target)
      .Field("state", &Hostages::state)
      .Field("onDie", &Hostages::onDie)
      .Op("GetHit", &Hostages::GetHit)
      .Op("hideBar", &Hostages::hideBar)
      .Op("RemoveHostage", &Hostages::RemoveHostage);
}

void Hostages::OnFirstFrame() {
  GameObject* player = gameObject().world().FindWithTag("Player");
  Target = player;
  agent = gameObject().GetComponent<NavAgent>();
  Anim = gameObject().GetComponent<Animator>();
  const std::string where = "Hostages on '" + gameObject().Path() + "': ";
  if (player == nullptr) log().Write(where + "no object tagged \"Player\"; the hostage stays put");
  if (!agent) log().Write(where + "no NavAgent on the object; the hostage cannot move");
  if (!Anim) log().Write(where + "no Animator on the object; the hostage is not animated");
}

void Hostages::OnFrame() {
  // Counted down before the early return below, so the health bar can still hide when there is no
  // player.
  barDelay -= static_cast<float>(time().deltaTime());
  const GameObject* player = Target.Get();
  if (player == nullptr) return;
  const glm::vec3 at = player->transform().position();
  const float distance = glm::distance(at, transform().position());
  // A latch: no method here clears it, so the player may move out of the rescue range again
  // without losing the hostage.
  if (distance < RescueRange) rescue = true;
  const float stoppingDistance = agent ? agent->stoppingDistance : 0.0f;
  // With a stopping distance of 2 the hostage has caught up at 2.5 units; without an agent the
  // limit is 0.5.
  if (distance <= stoppingDistance + kCaughtUpMargin) {
    StandFacingPlayer(at);
  } else if (distance < FollowRange && rescue) {
    Follow(distance);
  }
  // A dead hostage keeps its pose rules but goes nowhere new.
  if (alive) ActOnState(at);
}

// Caught up: stands still, turned level towards the player.
void Hostages::StandFacingPlayer(glm::vec3 player) {
  // The target takes the hostage's own height, so a player on higher ground does not tilt it.
  transform().LookAt({player.x, transform().position().y, player.z});
  SetBool("run", false);
  SetBool("walk", false);
  state = State::IDLE;
  SetSpeed(0.0f);
}

void Hostages::Follow(float distance) {
  state = State::CHASE;
  SetBool("Injured", false);
  // Strictly below: with a WalkDistance of 6, a hostage at 5.9 walks and one at exactly 6 runs.
  const bool walk = distance < WalkDistance;
  SetBool("walk", walk);
  SetBool("run", !walk);
  SetSpeed(walk ? kWalkSpeed : kRunSpeed);
}

void Hostages::ActOnState(glm::vec3 player) {
  switch (state) {
    case State::CHASE:
      GoTo(player);
      SetBool("Idle", false);
      break;
    case State::INJURED:
      // Its own position as the destination replaces any earlier one, so the agent does not carry
      // on towards the player.
      GoTo(transform().position());
      SetBool("Idle", false);
      break;
    case State::IDLE:
      GoTo(transform().position());
      SetBool("Idle", true);
      break;
  }
}

void Hostages::ReceiveHit(const Hit& hit) {
  if (hit.fromPlayer && !hit.explosion) GetHit();
}

// Hits after death still count down and show the bar; the removal is timed
// from the first fatal hit.
void Hostages::GetHit() {
  if (GameObject* bar = EnemyHealthBar.Get()) bar->SetActive(true);
  StartSequence(hideBar(kBarHideWait), "hideBar");
  // Hits at 0 s and 1 s show the rule: the first wait ends at 3.1 s with about 0.9 left here and
  // leaves the bar up, the second ends at 4.1 s with the delay used up and hides it.
  barDelay = kBarShowSeconds;
  health -= getDamage;
  // Health may pass below zero: from 100 with 40 a hit it goes 60, 20, -20, and the third hit is
  // fatal.
  if (health <= 0) {
    alive = false;
    if (Animator* animator = Anim.Get()) animator->SetTrigger("dead");
    if (!removing_) {
      // Set before the event is raised, so a listener that hits the hostage again cannot raise it
      // or schedule the removal twice.
      removing_ = true;
      Invoke("RemoveHostage", kRemoveDelay);
      onDie.Raise();
    }
  }
  ShowHealth();
}

// Each hit waits on its own; only the wait that outlasts the last hit's
// `barDelay` hides the bar.
Sequence Hostages::hideBar(float wait) {
  co_await WaitSeconds(wait);
  if (barDelay > 0.0f) co_return;
  if (GameObject* bar = EnemyHealthBar.Get()) bar->SetActive(false);
}

void Hostages::RemoveHostage() {
  gameObject().world().Destroy(gameObject());
}

void Hostages::ShowHealth() {
  gameObject().world().Guarded(*this, "GetHit", [&] {
    // An unset bar, a missing first child and a child without a Slider all end in a null slider
    // and the one message below.
    GameObject* frame = EnemyHealthBar.Get() ? EnemyHealthBar->child(0) : nullptr;
    Slider* slider = frame ? frame->GetComponent<Slider>() : nullptr;
    if (slider == nullptr) {
      ThrowMissing("no Slider on the first child of the health bar; it shows no health");
    }
    slider->SetValue(static_cast<float>(health));
  });
}

void Hostages::SetBool(std::string_view name, bool value) {
  // The animator is optional: without one the hostage still moves, and pose changes are dropped.
  if (Animator* animator = Anim.Get()) animator->SetBool(name, value);
}

void Hostages::SetSpeed(float speed) {
  if (NavAgent* nav = agent.Get()) nav->speed = speed;
}

void Hostages::GoTo(glm::vec3 destination) {
  if (NavAgent* nav = agent.Get()) nav->SetDestination(destination);
}

}  // namespace ds
