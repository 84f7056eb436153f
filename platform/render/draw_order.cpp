/*
 * Walks the world's object tree root by root, handing each active object to the callback before
 * its children; an inactive object ends the walk of its whole branch.
 */
#include "platform/render/draw_order.h"

#include "platform/engine/world.h"

namespace ds {

namespace {

void Visit(GameObject& object, const std::function<void(GameObject&)>& visit) {
  if (!object.activeInHierarchy()) return;
  visit(object);
  for (std::size_t i = 0; i < object.childCount(); ++i) Visit(*object.child(i), visit);
}

}  // namespace

void ForEachActive(const World& world, const std::function<void(GameObject&)>& visit) {
  for (std::size_t i = 0; i < world.rootCount(); ++i) {
    if (GameObject* root = world.root(i)) Visit(*root, visit);
  }
}

}  // namespace ds
