/*
 * Implements a scene object's lifetime, its place in the tree and lookup by path. The constructor
 * takes a handle from the LifeTable and the destructor gives it back. Changes of active state or
 * parent go through the World.
 */
#include "platform/engine/object.h"

#include "platform/engine/component.h"
#include "platform/engine/world.h"

namespace ds {

GameObject::GameObject(World& world, std::string name)
    : world_(world),
      handle_(LifeTable::Get().Allocate()),
      name_(std::move(name)),
      transform_(*this) {}

GameObject::~GameObject() {
  // Children and components go first, while this object still reads as alive.
  children_.clear();
  components_.clear();
  // Moves the slot to a new generation, so handles still held elsewhere read as dead.
  LifeTable::Get().Release(handle_);
}

Host& GameObject::host() const {
  return world_.host();
}

// Clamps to 0..31: -1 becomes 0 and 40 becomes 31.
void GameObject::SetLayer(int layer) {
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.OnActiveSelfChanged(*this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  // Read before Reparent, because the same local pose gives another world pose under a new parent.
  glm::vec3 position = transform_.position();
  glm::quat rotation = transform_.rotation();
  world_.Reparent(*this, parent);
  // A new parent moves the object in the world even where its local pose stays.
  transform_.MarkMoved();
  if (keepWorldPose) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
}

GameObject* GameObject::FindAmong(const std::vector<std::unique_ptr<GameObject>>& level,
                                  std::string_view path) {
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& candidate : level) {
    if (candidate->name_ != head) continue;
    if (slash == std::string_view::npos) return candidate.get();
    // Siblings may share a name: for `A/B`, if the first `A` has no `B`, the search goes on to the
    // next `A`.
    if (GameObject* found = candidate->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

}  // namespace ds
