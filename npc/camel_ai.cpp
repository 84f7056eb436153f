/*
 * Runs a loop of walking, arriving and resting. OnFrame watches for arrival and starts the
 * NextPoint sequence, which waits, draws a new way-point and sends the animal off again. The index
 * randompoint carries the choice between the two, and onetime marks a rest in progress. A hit from
 * the player enters through ReceiveHit and breaks into the loop with a run.
 */
#include "npc/camel_ai.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_agent.h"

namespace ds {

void CamelAi::Describe(TypeBuilder<CamelAi>& t) {
  t.Field("WayPoints", &CamelAi::WayPoints)
      .Field("randompoint", &CamelAi::randompoint)
      .Field("anim", &CamelAi::anim)
      .Field("agent", &CamelAi::agent)
      .Field("onetime", &CamelAi::onetime)
      .Op("Run", &CamelAi::Run)
      .Op("NextPoint", &CamelAi::NextPoint);
}

void CamelAi::OnFirstFrame() {
  anim = gameObject().GetComponent<Animator>();
  agent = gameObject().GetComponent<NavAgent>();
  const std::string where = "CamelAi on '" + gameObject().Path() + "': ";
  if (!agent) log().Write(where + "no NavAgent on the object; the animal stands still");
  if (!anim) log().Write(where + "no Animator on the object; the animal is not animated");
  if (WayPoints.size() == 0) log().Write(where + "no WayPoints; the animal stands still");
  // The point has to be drawn before HeadForPoint, which reads the index.
  PickPoint();
  SetGait(true, false, false);
  HeadForPoint();
}

// On arrival the animal rests once it has stopped: one that is still moving
// is sent to the same way-point again and checked on later frames, so that
// an arrival at speed does not leave it standing there for good.
void CamelAi::OnFrame() {
  NavAgent* nav = agent.Get();
  if (nav == nullptr || onetime || WayPoints.size() == 0) return;
  if (nav->remainingDistance() > nav->stoppingDistance) return;
  if (!Stopped()) {
    HeadForPoint();
    SetGait(true, false, false);
    return;
  }
  SetGait(false, false, true);
  // The upper bound of Range is exclusive, so one is added to let the longest rest of 14 come up.
  StartSequence(NextPoint(static_cast<float>(random().Range(kShortestRest, kLongestRest + 1))),
                "NextPoint");
  // Without this mark every frame at the way-point would start another rest.
  onetime = true;
}

Sequence CamelAi::NextPoint(float rest) {
  co_await WaitSeconds(rest);
  PickPoint();
  onetime = false;
  SetGait(true, false, false);
  HeadForPoint();
}

void CamelAi::ReceiveHit(const Hit& hit) {
  if (hit.fromPlayer && !hit.explosion) Run();
}

// The run goes to the current way-point; the next leg is picked at once.
void CamelAi::Run() {
  // Arrival checks are off during a rest; clearing the mark lets OnFrame notice the end of the
  // run.
  onetime = false;
  HeadForPoint();
  SetGait(false, true, false);
  // Drawn after the destination is set: with 2 current and 0 drawn, the animal runs to 2 while the
  // index already holds 0.
  PickPoint();
  if (NavAgent* nav = agent.Get()) nav->speed = kRunSpeed;
}

void CamelAi::PickPoint() {
  randompoint = random().Range(0, WayPoints.Length());
}

void CamelAi::HeadForPoint() {
  NavAgent* nav = agent.Get();
  if (nav == nullptr || WayPoints.size() == 0) return;
  // The way-point is looked up inside the guard, because an entry of the array may be unset.
  gameObject().world().Guarded(*this, "HeadForPoint", [&] {
    nav->SetDestination(WayPoints[randompoint]->transform().position());
  });
}

bool CamelAi::Stopped() const {
  // Relies on the caller having checked the agent, as OnFrame does.
  const NavAgent& nav = *agent;
  return !nav.hasPath() || nav.velocity() == glm::vec3(0.0f);
}

void CamelAi::SetGait(bool walk, bool run, bool idle) {
  Animator* animator = anim.Get();
  if (animator == nullptr) return;
  animator->SetBool("walk", walk);
  animator->SetBool("run", run);
  animator->SetBool("idle", idle);
}

void CamelAi::ForEachNavPlace(
    const std::function<void(std::string_view field, const GameObject& place)>& visit) const {
  for (std::size_t i = 0; i < WayPoints.size(); ++i) {
    if (const GameObject* point = WayPoints[i].Get()) {
      // The array index goes into the name, so with the middle one of three entries unset the
      // visits are WayPoints[0] and WayPoints[2].
      visit("WayPoints[" + std::to_string(i) + "]", *point);
    }
  }
}

}  // namespace ds
