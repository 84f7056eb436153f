/*
 * Owns the object tree and drives the life of its components. Activation runs from Propagate
 * through Wake or Sleep to GoLive or LeaveLive, which decide whether a component is in the
 * per-frame lists. Destroy only queues; DestroyPending and UnloadScene do the freeing and then
 * close the gaps in the lists. Callbacks may change the tree and the lists while they are being
 * walked, so flags are set before a callback and state is checked again after it.
 */
#include "platform/engine/world.h"

#include <algorithm>

#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"

namespace ds {

World::~World() {
  // Tear-down at exit runs no callbacks; it only frees.
  roots_.Clear();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  auto object = CreateDetached(std::move(name));
  GameObject& created = *object;
  std::vector<std::unique_ptr<GameObject>> one;
  one.push_back(std::move(object));
  AttachRoots(std::move(one), parent);
  return created;
}

// The object stays outside the tree, and its components asleep, until AttachRoots marks it
// attached.
std::unique_ptr<GameObject> World::CreateDetached(std::string name) {
  return std::make_unique<GameObject>(*this, std::move(name));
}

void World::AttachRoots(std::vector<std::unique_ptr<GameObject>> roots, GameObject* parent) {
  std::vector<GameObject*> attached;
  auto mark = [](GameObject& o, auto& self) -> void {
    o.attached_ = true;
    for (auto& child : o.children_) self(*child, self);
  };
  for (auto& root : roots) {
    // Taken before the move below empties `root`.
    GameObject* raw = root.get();
    mark(*raw, mark);
    raw->parent_ = parent;
    if (parent) {
      parent->children_.push_back(std::move(root));
    } else {
      roots_.Add(std::move(root));
    }
    attached.push_back(raw);
  }
  // Every object is in place before the first callback runs.
  for (GameObject* raw : attached) {
    if (LifeTable::Get().IsAlive(raw->handle())) {
      // A root has no parent that could be off, so it counts as being under an active one.
      Propagate(*raw, raw->parent_ ? raw->parent_->activeInHierarchy_ : true);
    }
  }
}

// The object stays usable until DestroyPending runs. Repeated calls add nothing, so it is queued
// once.
void World::Destroy(GameObject& object) {
  if (object.pendingDestroy_) return;
  object.pendingDestroy_ = true;
  destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  // The handle goes along because the component may be freed with its object before its turn
  // comes.
  destroyComponents_.push_back({&component, component.handle()});
}

void World::SurviveSceneLoads(GameObject& object) {
  // Kept on the root because UnloadScene looks at roots only, so the whole tree around the object
  // survives.
  object.Root()->survivesSceneLoads_ = true;
}

GameObject* World::FindByPath(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const std::size_t slash = path.find('/');
  // For "/Level/Door/Handle" the head is "Level" and the root is asked for "Door/Handle". When a
  // root of that name lacks the rest, the search goes on to the next root.
  const std::string_view head = path.substr(0, slash);
  GameObject* found = nullptr;
  roots_.Each([&](GameObject& root) {
    if (root.name() != head) return true;
    found = slash == std::string_view::npos ? &root : root.Find(path.substr(slash + 1));
    return found == nullptr;
  });
  return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  Walk(
      [&](GameObject& o) {
        if (o.CompareTag(tag)) found = &o;
        return found == nullptr;
      },
      false);
  return found;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  Walk(
      [&](GameObject& o) {
        if (o.CompareTag(tag)) found.push_back(&o);
        return true;
      },
      false);
  return found;
}

void World::RunFirstFrames() {
  // First-frame calls may enable more components; those start in this pass too.
  while (!firstFrameQueue_.empty()) {
    // Moved out first, so callbacks can queue more components without disturbing this loop.
    std::vector<Entry> batch = std::move(firstFrameQueue_);
    firstFrameQueue_.clear();
    for (const Entry& entry : batch) {
      Component* c = entry.Get();
      if (!c) continue;
      // Cleared even if the component is no longer live, so enabling it again can queue it again.
      c->firstFrameQueued_ = false;
      if (!c->live_ || c->started_) continue;
      // Set before the call: a component that disables and enables itself in OnFirstFrame then
      // joins the lists instead of queuing for a second first frame.
      c->started_ = true;
      Guarded(*c, "OnFirstFrame", [c] { c->OnFirstFrame(); });
      if (c->live_) JoinLists(*c);
    }
  }
}

void World::RunEarlyFrame() {
  // Components that join or leave during the pass change the list, not the pass.
  earlyPass_.clear();
  // A copy is needed because joining inserts into the middle of the sorted list and leaving erases
  // from it, and both shift the positions after it.
  for (Component* c : earlyList_) earlyPass_.push_back({c, c->handle()});
  for (const Entry& entry : earlyPass_) {
    Component* c = entry.Get();
    // Skips components that were freed or left the list earlier in this pass.
    if (c && c->inEarlyList_) Guarded(*c, "OnEarlyFrame", [c] { c->OnEarlyFrame(); });
  }
}

void World::RunFrame() {
  // Components that join during the pass start their calls next frame.
  for (std::size_t i = 0, n = frameList_.size(); i < n; ++i) {
    if (Component* c = frameList_[i]) Guarded(*c, "OnFrame", [c] { c->OnFrame(); });
  }
}

void World::RunPhysicsStep() {
  for (std::size_t i = 0, n = physicsList_.size(); i < n; ++i) {
    if (Component* c = physicsList_[i]) Guarded(*c, "OnPhysicsStep", [c] { c->OnPhysicsStep(); });
  }
}

void World::DestroyPending() {
  // Destroyed callbacks may destroy more; a bound stops a runaway chain.
  for (int round = 0; round < 64 && !(destroyObjects_.empty() && destroyComponents_.empty());
       ++round) {
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (const Entry& entry : components) {
      if (Component* c = entry.Get()) DestroyNow(*c);
    }
    // An object already freed along with its parent resolves to null here and is skipped.
    for (const ObjectRef& ref : objects) {
      if (GameObject* o = ref.Get()) DestroyNow(*o);
    }
  }
  CompactLists();
}

void World::UnloadScene() {
  // Collected first because destroying a root takes it out of the list being visited.
  std::vector<ObjectRef> doomed;
  roots_.Each([&](GameObject& root) {
    if (!root.survivesSceneLoads_) doomed.emplace_back(&root);
    return true;
  });
  for (const ObjectRef& ref : doomed) {
    if (GameObject* o = ref.Get()) DestroyNow(*o);
  }
  CompactLists();
}

void World::ReportMissing(Component& c, std::string_view callback, std::string_view what) {
  host_.log().Write("Missing reference in " + c.DebugName() + " " + std::string(callback) + ": " +
                    std::string(what));
}

void World::Adopt(GameObject& owner, std::unique_ptr<Component> component, const TypeInfo& type) {
  Component& c = *component;
  c.owner_ = &owner;
  c.type_ = &type;
  c.wantsEarlyFrame_ = type.wantsEarlyFrame;
  c.wantsFrame_ = type.wantsFrame;
  c.wantsPhysicsStep_ = type.wantsPhysicsStep;
  type.ApplyLabels(c);
  owner.components_.push_back(std::move(component));
  // Comes last, so OnCreated finds its owner, type and labels in place. Under an inactive owner,
  // OnCreated waits until the object first becomes active.
  if (owner.activeInHierarchy_) Wake(c);
}

void World::OnActiveSelfChanged(GameObject& object) {
  if (!object.attached_) return;
  Propagate(object, object.parent_ ? object.parent_->activeInHierarchy_ : true);
}

void World::OnEnabledChanged(Component& c) {
  // While the object is inactive the flag alone is enough; Wake reads it when the object turns
  // active.
  if (!c.owner_->activeInHierarchy_) return;
  if (c.enabled_) {
    GoLive(c);
  } else {
    LeaveLive(c);
  }
}

void World::Reparent(GameObject& object, GameObject* parent) {
  if (object.parent_ == parent) return;
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == &object) return;  // a parent cannot move under its own child
  }
  // Must come before the new parent is written, as Detach looks for the object among the children
  // of its current parent.
  std::unique_ptr<GameObject> owned = Detach(object);
  object.parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.Add(std::move(owned));
  }
  if (object.attached_) Propagate(object, parent ? parent->activeInHierarchy_ : true);
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
  if (!object.parent_) return roots_.Take(object);
  auto& siblings = object.parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& o) { return o.get() == &object; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  return owned;
}

// Activation reaches components in order, then children in hierarchy order.
// A callback that flips the object's state again has done the rest itself.
void World::Propagate(GameObject& object, bool parentActive) {
  bool active = parentActive && object.activeSelf_ && object.attached_;
  // The walk ends where nothing changes: a child that is itself switched off stays inactive when
  // its parent turns on, and its subtree is not visited.
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  // Goes by index because a callback may add components. One added to an active object is woken by
  // Adopt and reached again here, where its created_ and live_ flags make the second Wake do
  // nothing.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (active) {
      Wake(c);
    } else {
      Sleep(c);
    }
    if (object.activeInHierarchy_ != active) return;
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    Propagate(*object.children_[i], active);
    if (object.activeInHierarchy_ != active) return;
  }
}

void World::Wake(Component& c) {
  if (!c.created_) {
    c.created_ = true;
    Guarded(c, "OnCreated", [&c] { c.OnCreated(); });
  }
  // Checked after OnCreated, which may have switched off the object or the component.
  if (c.owner_->activeInHierarchy_ && c.enabled_) GoLive(c);
}

void World::Sleep(Component& c) {
  // Sequences stop with their object; delayed calls go on.
  host_.sequences().StopAll(c);
  LeaveLive(c);
}

void World::GoLive(Component& c) {
  if (c.live_) return;
  c.live_ = true;
  Guarded(c, "OnEnabled", [&c] { c.OnEnabled(); });
  // OnEnabled may have disabled the component again, and it must not be listed then.
  if (!c.live_) return;
  // A component that has not had its first frame goes to the queue instead, and RunFirstFrames
  // lists it after OnFirstFrame.
  if (c.started_) {
    JoinLists(c);
  } else if (!c.firstFrameQueued_) {
    c.firstFrameQueued_ = true;
    firstFrameQueue_.push_back({&c, c.handle()});
  }
}

void World::LeaveLive(Component& c) {
  if (!c.live_) return;
  // Cleared, and the lists left, before the callback, so a nested disable returns at once and
  // enabling from OnDisabled starts from a settled state.
  c.live_ = false;
  LeaveLists(c);
  Guarded(c, "OnDisabled", [&c] { c.OnDisabled(); });
}

void World::JoinLists(Component& c) {
  if (c.wantsEarlyFrame_ && !c.inEarlyList_) {
    c.inEarlyList_ = true;
    const int order = c.type_->earlyFrameOrder;
    // Equal orders keep the order of joining: with 0, 0, 5 in the list, a new 0 goes in at index
    // 2.
    auto at =
        std::upper_bound(earlyList_.begin(), earlyList_.end(), order,
                         [](int o, const Component* e) { return o < e->type_->earlyFrameOrder; });
    earlyList_.insert(at, &c);
  }
  if (c.wantsFrame_ && c.frameSlot_ < 0) {
    c.frameSlot_ = static_cast<std::int32_t>(frameList_.size());
    frameList_.push_back(&c);
  }
  if (c.wantsPhysicsStep_ && c.physicsSlot_ < 0) {
    c.physicsSlot_ = static_cast<std::int32_t>(physicsList_.size());
    physicsList_.push_back(&c);
  }
}

void World::LeaveLists(Component& c) {
  if (c.inEarlyList_) {
    c.inEarlyList_ = false;
    // Erasing is fine here since the early pass runs over a copy. The two lists below are walked
    // directly, so their slots are only set to null.
    earlyList_.erase(std::find(earlyList_.begin(), earlyList_.end(), &c));
  }
  if (c.frameSlot_ >= 0) {
    frameList_[static_cast<std::size_t>(c.frameSlot_)] = nullptr;
    c.frameSlot_ = -1;
    listHoles_ = true;
  }
  if (c.physicsSlot_ >= 0) {
    physicsList_[static_cast<std::size_t>(c.physicsSlot_)] = nullptr;
    c.physicsSlot_ = -1;
    listHoles_ = true;
  }
}

void World::CompactLists() {
  if (!listHoles_) return;
  listHoles_ = false;
  auto compact = [](std::vector<Component*>& list, std::int32_t Component::*slot) {
    std::size_t out = 0;
    for (Component* c : list) {
      if (!c) continue;
      // Slots must follow the move, or LeaveLists would clear someone else's entry. In [A, null,
      // B], B goes from slot 2 to 1 and the size becomes 2, with the order kept.
      c->*slot = static_cast<std::int32_t>(out);
      list[out++] = c;
    }
    list.resize(out);
  };
  compact(frameList_, &Component::frameSlot_);
  compact(physicsList_, &Component::physicsSlot_);
}

// Destroying runs disabled calls (through deactivation), then destroyed calls,
// then frees the tree and everything scheduled by its components.
void World::DestroyNow(GameObject& object) {
  // Callbacks below may free the object, so it is checked through this reference after each round
  // of them.
  ObjectRef alive(&object);
  object.pendingDestroy_ = true;
  // With this cleared Propagate can only find the object inactive, so a callback cannot switch it
  // on again.
  object.attached_ = false;
  Propagate(object, false);
  if (!alive) return;
  CallDestroyed(object);
  if (!alive) return;
  std::unique_ptr<GameObject> owned = Detach(object);
  auto forget = [this](GameObject& o, auto& self) -> void {
    for (auto& c : o.components_) ForgetComponent(*c);
    for (auto& child : o.children_) self(*child, self);
  };
  // Must finish before `owned` frees the tree at the end of the function, because the lists and
  // schedulers are still to be told about its components.
  forget(*owned, forget);
}

void World::CallDestroyed(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // A component whose object was never active had no OnCreated, so it gets no OnDestroyed
    // either. Parents are called before their children.
    if (c.created_) Guarded(c, "OnDestroyed", [&c] { c.OnDestroyed(); });
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) CallDestroyed(*object.children_[i]);
}

void World::DestroyNow(Component& c) {
  Handle handle = c.handle();
  LeaveLive(c);
  if (c.created_) Guarded(c, "OnDestroyed", [&c] { c.OnDestroyed(); });
  if (!LifeTable::Get().IsAlive(handle)) return;
  // Comes before the erase, which frees the component while the per-frame lists could still point
  // to it.
  ForgetComponent(c);
  auto& list = c.owner_->components_;
  list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

void World::ForgetComponent(Component& c) {
  LeaveLists(c);
  // Delayed calls outlast disabling, so this is where they end.
  host_.calls().Cancel(c);
  host_.sequences().StopAll(c);
}

}  // namespace ds
