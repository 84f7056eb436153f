// Ray casts, sphere casts and overlap tests.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/ray_shapes.h"
#include "platform/physics/rigidbody.h"

namespace ds {

namespace {

// Beyond any level: an endless ray stops here.
constexpr float kFarthest = 10000.0f;

const PhysicsBody* BodyOf(const btCollisionObject* object) {
  return static_cast<const PhysicsBody*>(object->getUserPointer());
}

bool IsPartOf(const GameObject& object, const GameObject& root) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (o == &root) return true;
  }
  return false;
}

// Which colliders a query may touch. Bodies are judged before any contact is
// computed: a cast that starts inside its caster's own capsule would
// otherwise solve a deep penetration against it every time.
struct QueryFilter {
  std::uint32_t layers;
  QueryTriggers triggers;
  const GameObject* ignore;  // the caster: colliders on it or below it are left out

  // How much of a body the caster leaves out, judged once at its anchor: a
  // body's colliders all sit at or below it (an enemy's twelve bones are
  // one question, not twelve).
  enum class Left { None, All, Some };
  Left LeftOut(const PhysicsBody& body) const {
    if (!ignore) return Left::None;
    const GameObject& anchor = body.anchor();
    if (!body.gathered()) return Left::Some;
    if (IsPartOf(anchor, *ignore)) return Left::All;
    return IsPartOf(*ignore, anchor) ? Left::Some : Left::None;
  }
  bool Body(const btBroadphaseProxy* proxy) const {
    const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!body || body->members().empty()) return false;
    if (triggers == QueryTriggers::Ignore && body->trigger()) return false;
    const Left left = LeftOut(*body);
    if (left == Left::All) return false;
    for (const ColliderEntry* e : body->members()) {
      if (Wanted(*e, left)) return true;
    }
    return false;
  }
  // The collider a hit on `object` belongs to, if the query may touch it.
  const ColliderEntry* Collider(const btCollisionObject* object,
                                const btCollisionWorld::LocalShapeInfo* part) const {
    const PhysicsBody* body = BodyOf(object);
    if (!body) return nullptr;
    const ColliderEntry* e = body->Child(part ? part->m_triangleIndex : -1);
    if (!e && body->members().size() == 1) e = body->members().front();
    return e && Wanted(*e) ? e : nullptr;
  }
  // The layer is read live: code moves objects to other layers between steps.
  bool Wanted(const ColliderEntry& e, Left left = Left::Some) const {
    const GameObject& holder = e.collider->gameObject();
    if ((LayerBit(holder.layer()) & layers) == 0) return false;
    return left != Left::Some || !ignore || !IsPartOf(holder, *ignore);
  }
};

// Walks the broadphase trees along the ray, nearest boxes first, and meets
// each candidate's shapes exactly. Boxes beyond the nearest hit so far are
// skipped, which Bullet's own walk does not do.
class RayWalk final : public btBroadphaseRayCallback {
 public:
  RayWalk(const btVector3& from, const btVector3& direction, float length, QueryFilter filter)
      : from_(from), direction_(direction), filter_(filter) {
    Inverse(direction, m_rayDirectionInverse, m_signs);
    m_lambda_max = length;
    nearest = length;
  }

  // Both trees at once (moving bodies and resting ones), so that a near hit
  // in either prunes the other.
  void Walk(const btDbvt (&trees)[2], std::vector<const btDbvtNode*>& stack) {
    stack.clear();
    PushNearerLast(trees[0].m_root, trees[1].m_root, stack);
    while (!stack.empty()) {
      const btDbvtNode* node = stack.back();
      stack.pop_back();
      if (node->isinternal()) {
        PushNearerLast(node->childs[0], node->childs[1], stack);
      } else {
        process(static_cast<const btBroadphaseProxy*>(node->data));
      }
    }
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsBody* body = BodyOf(object);
    if (!body || body->members().empty()) return true;
    if (filter_.triggers == QueryTriggers::Ignore && body->trigger()) return true;
    body_ = body;
    leftKnown_ = false;
    auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    const btTransform& pose = object->getWorldTransform();
    const int count = compound->getNumChildShapes();
    if (count < kChildBoxesFrom) {
      for (int i = 0; i < count; ++i) Child(*compound, i, pose);
      return true;
    }
    // Many children (a character's bones): only those whose boxes the ray
    // crosses, tried in the body's own frame.
    const btVector3 from = pose.invXform(from_);
    const btVector3 direction = pose.getBasis().transpose() * direction_;
    btVector3 inverse;
    unsigned signs[3];
    Inverse(direction, inverse, signs);
    const std::vector<PhysicsBody::ChildBox>& boxes = body->childBoxes();
    for (int i = 0; i < count; ++i) {
      btScalar distance;
      if (btRayAabb2(from, inverse, signs, boxes[std::size_t(i)].bounds, distance, 0.0f, nearest)) {
        Child(*compound, i, pose);
      }
    }
    return true;
  }

  const ColliderEntry* hit = nullptr;
  float nearest;
  btVector3 normal{0, 0, 0};

 private:
  // Below this many children a body's shapes are tried without their boxes.
  static constexpr int kChildBoxesFrom = 4;

  static void Inverse(const btVector3& direction, btVector3& inverse, unsigned signs[3]) {
    for (int axis = 0; axis < 3; ++axis) {
      inverse[axis] = direction[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[axis];
      signs[axis] = inverse[axis] < 0.0f;
    }
  }

  // How much of the body under test the caster leaves out, judged once and
  // only when the ray meets one of its shapes: most bodies a ray passes
  // near it misses, and the judgement climbs the hierarchy.
  QueryFilter::Left LeftOut() {
    if (!leftKnown_) {
      left_ = filter_.LeftOut(*body_);
      leftKnown_ = true;
    }
    return left_;
  }

  void Child(const btCompoundShape& compound, int i, const btTransform& pose) {
    const btCollisionShape& shape = *compound.getChildShape(i);
    auto* e = static_cast<const ColliderEntry*>(shape.getUserPointer());
    if (!e) return;
    btTransform at = pose * compound.getChildTransform(i);
    RayShapeHit local;
    if (!RayShape(shape, at.invXform(from_), at.getBasis().transpose() * direction_, nearest,
                  local)) {
      return;
    }
    const QueryFilter::Left left = LeftOut();
    if (left == QueryFilter::Left::All || !filter_.Wanted(*e, left)) return;
    nearest = local.distance;
    normal = at.getBasis() * local.normal;
    hit = e;
  }

  // The nodes the ray reaches, the nearer on top so that it comes next.
  void PushNearerLast(const btDbvtNode* a, const btDbvtNode* b,
                      std::vector<const btDbvtNode*>& stack) const {
    btScalar near[2] = {0, 0};
    const btDbvtNode* nodes[2] = {a, b};
    const bool open[2] = {a && Reaches(*a, near[0]), b && Reaches(*b, near[1])};
    const int first = open[0] && open[1] && near[1] < near[0] ? 1 : 0;
    if (open[1 - first]) stack.push_back(nodes[1 - first]);
    if (open[first]) stack.push_back(nodes[first]);
  }

  // A box the ray starts in is met at 0: a negative entry would put the
  // largest box around the origin first, however far its contents are.
  bool Reaches(const btDbvtNode& node, btScalar& distance) const {
    const btVector3 bounds[2] = {node.volume.Mins(), node.volume.Maxs()};
    if (!btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, distance, 0.0f, nearest)) {
      return false;
    }
    distance = std::max(distance, btScalar(0));
    return true;
  }

  btVector3 from_, direction_;
  QueryFilter filter_;
  const PhysicsBody* body_ = nullptr;  // the body under test
  bool leftKnown_ = false;
  QueryFilter::Left left_ = QueryFilter::Left::None;
};

class SweepProbe : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepProbe(const btVector3& from, const btVector3& to, QueryFilter filter)
      : ClosestConvexResultCallback(from, to), filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Body(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const ColliderEntry* e = filter_.Collider(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!e) return m_closestHitFraction;
    hit = e;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  const ColliderEntry* hit = nullptr;

 private:
  QueryFilter filter_;
};

class OverlapProbe : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapProbe(const btCollisionObject& probe, QueryFilter filter)
      : probe_(probe), filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Body(proxy); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                           int indexA, const btCollisionObjectWrapper* b, int,
                           int indexB) override {
    if (point.getDistance() > 0.0f) return 0;
    bool aIsProbe = a->getCollisionObject() == &probe_;
    const btCollisionObjectWrapper* other = aIsProbe ? b : a;
    auto* e = static_cast<const ColliderEntry*>(other->getCollisionShape()->getUserPointer());
    if (!e) {
      btCollisionWorld::LocalShapeInfo part{-1, aIsProbe ? indexB : indexA};
      e = filter_.Collider(other->getCollisionObject(), &part);
    } else if (!filter_.Wanted(*e)) {
      e = nullptr;
    }
    if (e) found[e->seq] = e->collider;
    return 0;
  }
  std::map<std::uint64_t, Collider*> found;

 private:
  const btCollisionObject& probe_;
  QueryFilter filter_;
};

RaycastHit HitOn(const ColliderEntry& e, glm::vec3 point, glm::vec3 normal, float distance) {
  RaycastHit hit;
  hit.collider = e.collider;
  hit.rigidbody = e.collider->attachedRigidbody();
  hit.point = point;
  hit.normal = glm::normalize(normal);
  hit.distance = distance;
  return hit;
}

// The unit direction and the length of a cast, or nothing for a cast that
// cannot hit anything.
std::optional<std::pair<glm::vec3, float>> Cast(glm::vec3 direction, float maxDistance) {
  float length = glm::length(direction);
  if (!(length > 1e-8f) || !(maxDistance > 0.0f) || std::isnan(maxDistance)) return std::nullopt;
  return std::pair{direction / length, std::min(maxDistance, kFarthest)};
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers, const GameObject* ignore) {
  auto cast = Cast(direction, maxDistance);
  if (!cast) return std::nullopt;
  Refresh(false);
  auto [dir, length] = *cast;
  btVector3 from = ToBullet(origin);
  RayWalk walk(from, ToBullet(dir), length, {layerMask, triggers, ignore});
  walk.Walk(impl_->broadphase.m_sets, impl_->rayStack);
  if (!walk.hit) return std::nullopt;
  return HitOn(*walk.hit, origin + dir * walk.nearest, ToGlm(walk.normal), walk.nearest);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius,
                                                   glm::vec3 direction, float maxDistance,
                                                   std::uint32_t layerMask, QueryTriggers triggers,
                                                   const GameObject* ignore) {
  auto cast = Cast(direction, maxDistance);
  if (!cast || !(radius > 0.0f)) return std::nullopt;
  Refresh(false);
  auto [dir, length] = *cast;
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
  btTransform to(btQuaternion::getIdentity(), ToBullet(origin + dir * length));
  SweepProbe probe(from.getOrigin(), to.getOrigin(), {layerMask, triggers, ignore});
  impl_->dynamics.convexSweepTest(&sphere, from, to, probe, 0.0f);
  if (!probe.hit) return std::nullopt;
  return HitOn(*probe.hit, ToGlm(probe.m_hitPointWorld), ToGlm(probe.m_hitNormalWorld),
               probe.m_closestHitFraction * length);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius,
                                                   std::uint32_t layerMask, QueryTriggers triggers,
                                                   const GameObject* ignore) {
  if (!(radius > 0.0f)) return {};
  Refresh(false);
  btSphereShape sphere(radius);
  btCollisionObject probeObject;
  probeObject.setCollisionShape(&sphere);
  probeObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  OverlapProbe probe(probeObject, {layerMask, triggers, ignore});
  impl_->dynamics.contactTest(&probeObject, probe);
  std::vector<Collider*> found;
  for (auto& [seq, c] : probe.found) found.push_back(c);
  return found;
}

}  // namespace ds
