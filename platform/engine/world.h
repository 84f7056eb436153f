#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/root_list.h"
#include "platform/engine/type_registry.h"

namespace ds {

// The objects of the running scenes and their lifecycle: activation, the
// first-frame queue, the per-frame lists and end-of-frame destruction. The
// order of callbacks is written down in docs/engine.md.
class World {
 public:
  explicit World(Host& host) : host_(host) {}
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Host& host() const { return host_; }

  // A new active object at the scene root (or under `parent`).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // An object outside the world: scene loading builds and checks a whole
  // scene this way before anything runs.
  std::unique_ptr<GameObject> CreateDetached(std::string name);
  // Puts detached trees into the world as roots, in order. All of them are in
  // place before the first created call runs.
  void AttachRoots(std::vector<std::unique_ptr<GameObject>> roots, GameObject* parent = nullptr);

  // Destroys at the end of the frame, children included.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Keeps the object's root alive through scene loads.
  void SurviveSceneLoads(GameObject& object);

  // Lookups see attached objects only.
  GameObject* FindByPath(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;  // first active one
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const;  // on the first active object that has one
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  std::size_t rootCount() const { return roots_.size(); }
  GameObject* root(std::size_t i) const { return roots_.At(i); }

  // The frame loop's phases, called by the host.
  void RunFirstFrames();
  void RunEarlyFrame();
  void RunFrame();
  void RunPhysicsStep();
  void DestroyPending();
  // Scene switch: destroys every root that does not survive scene loads, now.
  void UnloadScene();

  // Runs one callback of one component; a missing reference ends only it.
  template <class F>
  void Guarded(Component& c, std::string_view callback, F&& call);
  void ReportMissing(Component& c, std::string_view callback, std::string_view what);

  // Used by GameObject and Component.
  void Adopt(GameObject& owner, std::unique_ptr<Component> component, const TypeInfo& type);
  void OnActiveSelfChanged(GameObject& object);
  void OnEnabledChanged(Component& component);
  void Reparent(GameObject& object, GameObject* parent);

 private:
  void Propagate(GameObject& object, bool parentActive);
  void Wake(Component& c);
  void Sleep(Component& c);
  void GoLive(Component& c);
  void LeaveLive(Component& c);
  void JoinLists(Component& c);
  void LeaveLists(Component& c);
  void CompactLists();
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void CallDestroyed(GameObject& object);
  void ForgetComponent(Component& c);
  std::unique_ptr<GameObject> Detach(GameObject& object);
  template <class F>
  void Walk(F&& visit, bool includeInactive) const;

  struct Entry {
    Component* component;
    Handle handle;
    Component* Get() const { return LifeTable::Get().IsAlive(handle) ? component : nullptr; }
  };

  Host& host_;
  mutable RootList roots_;  // mutable: reading a root by index closes the list's holes
  std::vector<Entry> firstFrameQueue_;
  // Few components run early, so the list stays sorted by inserting into it.
  std::vector<Component*> earlyList_;
  std::vector<Entry> earlyPass_;  // the list as the running pass found it
  std::vector<Component*> frameList_;
  std::vector<Component*> physicsList_;
  bool listHoles_ = false;
  std::vector<ObjectRef> destroyObjects_;
  std::vector<Entry> destroyComponents_;
};

template <class F>
void World::Guarded(Component& c, std::string_view callback, F&& call) {
  try {
    call();
  } catch (const MissingReference& missing) {
    ReportMissing(c, callback, missing.what());
  }
}

template <class F>
void World::Walk(F&& visit, bool includeInactive) const {
  auto walk = [&](GameObject& o, auto& self) -> bool {
    if (!includeInactive && !o.activeInHierarchy()) return true;
    if (!visit(o)) return false;
    for (std::size_t i = 0; i < o.childCount(); ++i) {
      if (!self(*o.child(i), self)) return false;
    }
    return true;
  };
  roots_.Each([&](GameObject& root) { return walk(root, walk); });
}

template <class T>
T* World::FindObjectOfType() const {
  T* found = nullptr;
  Walk(
      [&](GameObject& o) {
        found = o.GetComponent<T>();
        return found == nullptr;
      },
      false);
  return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  Walk(
      [&](GameObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
          if (auto* typed = dynamic_cast<T*>(o.component(i))) found.push_back(typed);
        }
        return true;
      },
      includeInactive);
  return found;
}

template <class T>
T& GameObject::AddComponent() {
  const TypeInfo& type = TypeRegistry::Global().Of<T>();
  auto component = std::make_unique<T>();
  T& added = *component;
  world_.Adopt(*this, std::move(component), type);
  return added;
}

}  // namespace ds
