/*
 * Breaks a game object into box-shaped fragments that fly outwards and are hidden again after a
 * delay. Explode passes a non-null target to Fracture, which takes the target's box, lets
 * MeshFractureCutter divide it, and turns each piece into an object with its own collider and
 * share of the mass. The target and the fragments are deactivated here, not destroyed.
 */
#include "platform/sdk/mesh_fracture.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/host.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/sdk/mesh_fracture_cutter.h"

namespace ds {

void MeshFracture::Describe(TypeBuilder<MeshFracture>& t) {
  t.Field("targetFragmentCount", &MeshFracture::targetFragmentCount)
      .Field("fragmentLifetime", &MeshFracture::fragmentLifetime)
      .Field("cuttingStyle", &MeshFracture::cuttingStyle)
      .Field("explosionSpeed", &MeshFracture::explosionSpeed)
      .Op("Explode", &MeshFracture::Explode);
}

void MeshFracture::Explode(GameObject* target) {
  if (target) Fracture(*target);
}

std::vector<ObjectRef> MeshFracture::Fracture(GameObject& target) {
  if (!target.activeInHierarchy()) return {};
  Transform& t = target.transform();
  const glm::vec3 scale = t.localScale();
  MeshFractureCutter::Piece whole;
  if (const auto* box = target.GetComponent<BoxCollider>()) {
    whole.center = box->center;
    whole.size = box->size;
  }
  // A negative scale mirrors the centre but must not make a size negative: scale -2 with centre 1
  // and size 1 gives centre -2 and size 2.
  whole.center *= scale;
  whole.size *= glm::abs(scale);
  const Rigidbody* body = target.GetComponent<Rigidbody>();
  const float totalMass = body ? body->mass : 1.0f;
  const float totalVolume = std::max(whole.volume(), 1e-6f);

  const int count = std::clamp(targetFragmentCount, 1, kMaxFragments);
  const auto pieces = MeshFractureCutter::Cut(whole, count, cuttingStyle, random());
  const glm::quat rotation = t.rotation();
  // The burst starts from the box's centre in the world, which differs from the object's position
  // when the collider is offset.
  const glm::vec3 middle = t.position() + rotation * whole.center;

  std::vector<ObjectRef> fragments;
  for (const auto& piece : pieces) {
    // Built inactive, so the physics world meets each fragment complete.
    GameObject& fragment = host().world().CreateObject(target.name() + " Fragment");
    fragment.SetActive(false);
    fragment.SetLayer(target.layer());
    fragment.transform().SetPosition(t.position() + rotation * piece.center);
    fragment.transform().SetRotation(rotation);
    fragment.AddComponent<BoxCollider>().size = piece.size;
    auto& fragmentBody = fragment.AddComponent<Rigidbody>();
    // Mass follows volume: a quarter of a body of mass 8 weighs 2. Without a rigid body the total
    // is 1, and the floor keeps slivers from having no mass.
    fragmentBody.mass = std::max(totalMass * piece.volume() / totalVolume, 0.01f);
    fragment.SetActive(true);

    glm::vec3 out = fragment.transform().position() - middle;
    // A piece centred on the middle, such as the single piece of a count of 1, has no outward
    // direction and goes straight up.
    out = glm::length(out) > 1e-5f ? glm::normalize(out) : glm::vec3(0.0f, 1.0f, 0.0f);
    fragmentBody.SetVelocity(out * explosionSpeed);
    fragments.emplace_back(&fragment);
  }
  target.SetActive(false);

  // A NaN or infinite lifetime becomes 0, as does a negative one.
  const float lifetime = std::isfinite(fragmentLifetime) ? std::max(fragmentLifetime, 0.0f) : 0.0f;
  host().calls().Schedule(lifetime, [fragments] {
    for (const ObjectRef& f : fragments) {
      if (GameObject* object = f.Get()) object->SetActive(false);
    }
  });
  return fragments;
}

}  // namespace ds
