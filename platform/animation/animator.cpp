/*
 * Stores what game code sets by name and by goal, and runs the IK pass. Parameters live in one map
 * per type, so a bool and a float may share a name without touching each other. Each frame OnFrame
 * starts RunIKPass if layers are listed, and the receivers it calls write back into this
 * animator's goals.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace ds {
namespace {

template <class Map>
typename Map::mapped_type Lookup(const Map& map, std::string_view name) {
  auto it = map.find(name);
  // A missing name gives the type's zero value and adds no entry, which lets the getters stay
  // const.
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}

float ClampWeight(float weight) {
  // NaN is caught first, since clamp would pass it through: its comparisons with both bounds are
  // false.
  return std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("speed", &Animator::speed)
      .Field("ikPassLayers", &Animator::ikPassLayers)
      .Op("SetTrigger", &Animator::SetTrigger)
      .Op("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::SetBool(std::string_view name, bool value) {
  bools_.insert_or_assign(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
  return Lookup(bools_, name);
}

void Animator::SetFloat(std::string_view name, float value) {
  floats_.insert_or_assign(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
  return Lookup(floats_, name);
}

float& Animator::FloatParameter(std::string_view name) {
  auto it = floats_.find(name);
  // Map entries stay at their address when others are added, and nothing here erases one, so the
  // returned reference holds. SetFloat on the same name assigns in place and shows through it.
  return it != floats_.end() ? it->second : floats_.emplace(std::string(name), 0.0f).first->second;
}

bool& Animator::BoolParameter(std::string_view name) {
  auto it = bools_.find(name);
  return it != bools_.end() ? it->second : bools_.emplace(std::string(name), false).first->second;
}

void Animator::SetInteger(std::string_view name, int value) {
  integers_.insert_or_assign(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
  return Lookup(integers_, name);
}

void Animator::SetTrigger(std::string name) {
  // A set, so raising a trigger twice before a reset counts once.
  triggers_.insert(std::move(name));
}

void Animator::ResetTrigger(std::string name) {
  triggers_.erase(name);
}

bool Animator::GetTrigger(std::string_view name) const {
  return triggers_.find(name) != triggers_.end();
}

void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
  Goal(goal).positionWeight = ClampWeight(weight);
}

void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
  Goal(goal).rotationWeight = ClampWeight(weight);
}

void Animator::OnFrame() {
  if (ikPassLayers.size() > 0) RunIKPass();
}

// The receivers are gathered first: one may add or remove components.
void Animator::RunIKPass() {
  // Held as Refs, not raw pointers, so that a receiver destroyed during the pass reads as null
  // below.
  std::vector<Ref<Component>> receivers;
  for (std::size_t i = 0; i < gameObject().componentCount(); ++i) {
    Component* c = gameObject().component(i);
    if (dynamic_cast<AnimatorIKReceiver*>(c) != nullptr) receivers.emplace_back(c);
  }
  // Layers are the outer loop: with layers 0 and 2 and receivers A and B, the calls go A0, B0, A2,
  // B2.
  for (std::size_t layer = 0; layer < ikPassLayers.size(); ++layer) {
    for (const Ref<Component>& receiver : receivers) {
      Component* c = receiver.Get();
      // Checked again before each call, so a receiver switched off during one layer is skipped in
      // the next.
      if (c == nullptr || !c->isActiveAndEnabled()) continue;
      gameObject().world().Guarded(*c, "OnAnimatorIK", [&] {
        // This cast succeeds, because only components that passed the same cast were gathered.
        dynamic_cast<AnimatorIKReceiver&>(*c).OnAnimatorIK(ikPassLayers[layer]);
      });
    }
  }
}

}  // namespace ds
