/*
 * Turns the live scene into instances of the unit shapes and a list of point lights.
 * CollectDrawList empties the list and walks the active objects with a fresh Collector, whose
 * Visit decides whether an object is drawn through its MeshRenderer, through its colliders or not
 * at all. Each shape ends in Add, which picks the batch and gives thin slabs their depth bias from
 * a running count. That count follows the order of the walk, so a change of order changes which
 * floor shows on top.
 */
#include "platform/render/gl/draw_list.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/draw_order.h"
#include "platform/render/gl/render_settings.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace ds {

namespace {

// A capsule's axis (0 = x, 1 = y, 2 = z) turned onto the unit cylinder's y.
glm::mat4 AxisToY(int direction) {
  // Turning by -90 degrees about z carries the cylinder's (0, 1, 0) to (1, 0, 0); the case for 2
  // carries it to (0, 0, 1).
  if (direction == 0) return glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {0, 0, 1});
  if (direction == 2) return glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1, 0, 0});
  return glm::mat4(1.0f);
}

class Collector {
 public:
  Collector(const RenderSettings& settings, DrawList& list) : settings_(settings), list_(list) {}

  void Visit(GameObject& object) {
    // A renderer that is not drawn still takes this branch, so its object stays hidden and is not
    // picked up as a fragment.
    if (const auto* renderer = object.GetComponent<MeshRenderer>()) {
      if (renderer->drawn()) DrawRenderer(object, *renderer);
    } else if (IsFragment(object)) {
      DrawColliders(object, Colour(object, "Fragment"));
    }
    if (const auto* light = object.GetComponent<Light>(); light && light->isActiveAndEnabled()) {
      if (light->intensity > 0.0f) {
        list_.lights.push_back(
            {object.transform().position(),
             glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity});
      }
    }
  }

 private:
  void DrawRenderer(GameObject& object, const MeshRenderer& renderer) {
    const glm::vec4 colour = Colour(object, renderer.material);
    const glm::mat4 world = object.transform().localToWorld();
    // The shape is scaled first, then moved, then placed by the object, so center is in the
    // object's units and is not multiplied by size.
    const glm::mat4 placed = glm::scale(glm::translate(world, renderer.center), renderer.size);
    if (renderer.shape.empty()) {
      DrawColliders(object, colour);
    } else if (renderer.shape == "box") {
      Add(UnitShape::kBox, placed, colour);
    } else if (renderer.shape == "sphere") {
      Add(UnitShape::kSphere, placed, colour);
    } else if (renderer.shape == "cylinder") {
      Add(UnitShape::kCylinder, placed, colour);
    } else if (renderer.shape == "plane") {
      Add(UnitShape::kPlane, placed, colour);
    } else if (renderer.shape == "capsule") {
      // The matrix is passed without the size, which would squash the round ends. A size of (0.6,
      // 1.8, z) gives radius 0.3 and height 1.8; z is not used.
      AddCapsule(glm::translate(world, renderer.center), renderer.size.x * 0.5f, renderer.size.y, 1,
                 colour);
    } else if (renderer.shape == "bones" && object.parent()) {
      // The walk starts at the parent, so it reaches the siblings of the renderer's object and
      // what lies below them.
      DrawBones(*object.parent(), colour);
    }
  }

  // The hit-box bones under the model: a character's body, or its ragdoll.
  void DrawBones(const GameObject& model, glm::vec4 colour) {
    for (std::size_t i = 0; i < model.childCount(); ++i) {
      GameObject& child = *model.child(i);
      if (!child.activeInHierarchy()) continue;
      if (child.CompareTag("HitBox")) DrawColliders(child, colour);
      // Goes on below untagged children too, since a hit box may hang several levels down.
      DrawBones(child, colour);
    }
  }

  void DrawColliders(const GameObject& object, glm::vec4 colour) {
    const glm::mat4 world = object.transform().localToWorld();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
      const auto* collider = dynamic_cast<const Collider*>(object.component(i));
      if (!collider || collider->isTrigger || !collider->isActiveAndEnabled()) continue;
      const glm::mat4 at = glm::translate(world, collider->center);
      if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
        Add(UnitShape::kBox, glm::scale(at, box->size), colour);
      } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
        Add(UnitShape::kSphere, glm::scale(at, glm::vec3(sphere->radius * 2.0f)), colour);
      } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
        AddCapsule(at, capsule->radius, capsule->height, capsule->direction, colour);
      }
    }
  }

  void AddCapsule(const glm::mat4& at, float radius, float height, int direction,
                  glm::vec4 colour) {
    const glm::mat4 upright = at * AxisToY(direction);
    // Height counts the round ends: height 1.8 and radius 0.3 leave a shaft of 1.2, with balls
    // centred at +0.6 and -0.6, reaching 0.9 each way. At height 0.5 the shaft is 0 and both balls
    // sit in the centre.
    const float shaft = std::max(height - 2.0f * radius, 0.0f);
    const glm::vec3 ball(radius * 2.0f);
    if (shaft > 0.0f) {
      Add(UnitShape::kCylinder, glm::scale(upright, {radius * 2.0f, shaft, radius * 2.0f}), colour);
    }
    Add(UnitShape::kSphere, glm::scale(glm::translate(upright, {0, shaft * 0.5f, 0}), ball),
        colour);
    Add(UnitShape::kSphere, glm::scale(glm::translate(upright, {0, -shaft * 0.5f, 0}), ball),
        colour);
  }

  // A piece a fracture made: a loose box body that nothing else draws.
  static bool IsFragment(const GameObject& object) {
    const auto* body = object.GetComponent<Rigidbody>();
    const auto* box = object.GetComponent<BoxCollider>();
    return body && box && !body->isKinematic && !box->isTrigger && !object.CompareTag("HitBox");
  }

  // The renderer's own material, else the nearest group above the object
  // that the palette names.
  glm::vec4 Colour(const GameObject& object, std::string_view material) const {
    if (!material.empty()) {
      if (const glm::vec3* colour = settings_.Material(material)) return glm::vec4(*colour, 1.0f);
    }
    // The search starts at the parent, so the object's own name is not tried.
    for (const GameObject* group = object.parent(); group; group = group->parent()) {
      if (const glm::vec3* colour = settings_.Material(group->name())) {
        return glm::vec4(*colour, 1.0f);
      }
    }
    return glm::vec4(settings_.unknownMaterial, 1.0f);
  }

  void Add(UnitShape shape, const glm::mat4& model, glm::vec4 colour) {
    float bias = 0.0f;
    if (shape == UnitShape::kBox || shape == UnitShape::kPlane) {
      // How tall the shape stands in the world: a floor is a thin slab.
      const glm::vec3 up = glm::abs(glm::vec3(model[0].y, model[1].y, model[2].y));
      // The sum is the world height of a unit box under this matrix: an unrotated 10 by 0.1 by 10
      // floor gives 0.1 and counts as a slab. The first slab gets a bias of 4, the second 8;
      // taller shapes use up no number.
      if (up.x + up.y + up.z < kThinSlab) bias = static_cast<float>(++slabs_) * kSlabSteps;
    }
    list_.Of(shape).push_back({model, colour, bias});
  }

  static constexpr float kThinSlab = 0.25f;  // metres
  static constexpr float kSlabSteps = 4.0f;  // depth-buffer steps between slabs
  int slabs_ = 0;

  const RenderSettings& settings_;
  DrawList& list_;
};

}  // namespace

std::size_t DrawList::size() const {
  std::size_t n = 0;
  for (const auto& batch : shapes) n += batch.size();
  return n;
}

void DrawList::Clear() {
  for (auto& batch : shapes) batch.clear();
  lights.clear();
}

void CollectDrawList(const World& world, const RenderSettings& settings, DrawList& list) {
  list.Clear();
  // A new Collector each time restarts the slab count at zero, so biases do not grow from frame to
  // frame.
  Collector collector(settings, list);
  ForEachActive(world, [&](GameObject& object) { collector.Visit(object); });
}

}  // namespace ds
