#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/transform.h"

namespace ds {

class Component;
class Host;
class World;

// A scene object: name, tag, layer, active flag, transform, children and
// components. Objects are owned by their parent, or by the world for roots.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  Host& host() const;
  Handle handle() const { return handle_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object; the change reaches every active descendant.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t i) const {
    return i < children_.size() ? children_[i].get() : nullptr;
  }
  // Moves the object under `parent` (nullptr: to the scene root), keeping its
  // world position and rotation unless told otherwise.
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  // The descendant at "Child/GrandChild", or nullptr.
  GameObject* Find(std::string_view path) const { return FindAmong(children_, path); }
  // The object at `path` starting from `level` (a child list, or the roots).
  static GameObject* FindAmong(const std::vector<std::unique_ptr<GameObject>>& level,
                               std::string_view path);
  GameObject* Root();
  // "Root/Child/This", as references in scene files name it.
  std::string Path() const;

  std::size_t componentCount() const { return components_.size(); }
  Component* component(std::size_t i) const {
    return i < components_.size() ? components_[i].get() : nullptr;
  }
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Adds a component; defined in world.h, which runs its lifecycle.
  template <class T>
  T& AddComponent();

  bool survivesSceneLoads() const { return survivesSceneLoads_; }
  bool isPendingDestroy() const { return pendingDestroy_; }

 private:
  friend class World;
  friend struct DetachedTree;  // scene loading builds trees before they join the world

  World& world_;
  Handle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool attached_ = false;  // part of the running world (not a staging copy)
  bool survivesSceneLoads_ = false;
  bool pendingDestroy_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ds
