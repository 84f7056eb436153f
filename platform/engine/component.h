#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/engine/value.h"

namespace ds {

class Clock;
class Collider;
class DebugLog;
class PersistentStore;
class Random;
struct Collision;
struct TypeInfo;

// Base of every game class. The host calls the On* callbacks; see
// docs/engine.md for their order. A component that does not override
// OnEarlyFrame, OnFrame or OnPhysicsStep costs nothing per frame.
class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  Handle handle() const { return handle_; }
  const TypeInfo* type() const { return type_; }
  // "Player/Gun GamePlay", for log lines.
  // Not "Describe": that name is each type's static registration.
  std::string DebugName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  Host& host() const;
  const Clock& time() const;
  Random& random() const;
  DebugLog& log() const;
  PersistentStore& store() const;

  // Delayed calls of this component's operations by name, in game time. They
  // keep running while the component is disabled or its object inactive, and
  // die with the component.
  void Invoke(std::string_view operation, double delay);
  void InvokeRepeating(std::string_view operation, double delay, double interval);
  void CancelInvoke();
  // Drops only the pending calls of `operation`; the others keep their times.
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;
  bool IsInvoking() const;

  // Timed sequences. They stop when the object is deactivated or destroyed.
  // Starting one on an inactive object logs a line and does nothing.
  void StartSequence(Sequence sequence, std::string_view name = "sequence");
  // Starts the sequence operation `operation` with its argument.
  bool StartSequence(std::string_view operation, const Value& argument = {});
  void StopAllSequences();

 public:
  // Callbacks. Overrides must be public too: the host detects at registration
  // which types override OnEarlyFrame, OnFrame and OnPhysicsStep.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstFrame() {}
  // Every frame before the physics steps, for what both the steps and the
  // frame calls read (the input bridge). Types run in the order of their
  // `kEarlyFrameOrder` (default 0, lower first), then in start order.
  virtual void OnEarlyFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTapped() {}

 private:
  friend class World;
  friend class DelayedCalls;
  friend class SequenceRunner;
  friend class Callbacks;

  GameObject* owner_ = nullptr;
  Handle handle_;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;  // OnCreated has run
  bool live_ = false;     // OnEnabled has run and OnDisabled has not since
  bool started_ = false;  // OnFirstFrame has run
  bool firstFrameQueued_ = false;
  bool destroyQueued_ = false;
  bool wantsEarlyFrame_ = false;
  bool wantsFrame_ = false;
  bool wantsPhysicsStep_ = false;
  bool inEarlyList_ = false;
  std::int32_t frameSlot_ = -1;
  std::int32_t physicsSlot_ = -1;
  std::vector<std::uint64_t> pendingCalls_;
  std::vector<std::uint64_t> sequences_;
};

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && attached_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  auto visit = [&](const GameObject& o, auto& self) -> void {
    if (!includeInactive && o.attached_ && !o.activeInHierarchy_) return;
    for (const auto& c : o.components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
    for (const auto& child : o.children_) self(*child, self);
  };
  visit(*this, visit);
  return found;
}

}  // namespace ds
