// One physics step: simulate, write bodies back, report contacts.
#include <algorithm>
#include <map>
#include <vector>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace ds {

namespace {

PhysicsBody* BodyOf(const btCollisionObject* object) {
  return static_cast<PhysicsBody*>(object->getUserPointer());
}

// The collider a contact or query touched on `object`: the child shape the
// wrapper carries, or the compound's child by index.
ColliderEntry* ColliderAt(const btCollisionObjectWrapper* wrap, int index) {
  if (auto* e = static_cast<ColliderEntry*>(wrap->getCollisionShape()->getUserPointer())) return e;
  PhysicsBody* body = BodyOf(wrap->getCollisionObject());
  return body ? body->Child(index) : nullptr;
}

// Everything a trigger overlaps, decided by Bullet's narrowphase on the
// current poses (the broadphase keeps pairs a while after they part).
class TriggerProbe : public btCollisionWorld::ContactResultCallback {
 public:
  TriggerProbe(ColliderEntry& trigger, ContactReporter& reporter)
      : trigger_(trigger), reporter_(reporter), own_(trigger.collider->attachedRigidbody()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* other = BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!other || other->trigger() || other->members().empty()) return false;
    return !own_ || other->rigidbody() != own_;
  }

  // The colliders of one body that the trigger touches, as the narrowphase
  // finds them, into `touched`.
  void Sense(btCollisionWorld& world, btCollisionObject& other,
             std::vector<ColliderEntry*>& touched) {
    touched_ = &touched;
    world.contactPairTest(trigger_.body->object(), &other, *this);
    touched_ = nullptr;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                           int indexA, const btCollisionObjectWrapper* b, int,
                           int indexB) override {
    if (point.getDistance() > 0.0f) return 0;
    bool aIsTrigger = a->getCollisionObject() == trigger_.body->object();
    ColliderEntry* other = aIsTrigger ? ColliderAt(b, indexB) : ColliderAt(a, indexA);
    if (other) touched_->push_back(other);
    return 0;
  }

  // What the trigger touches, as it stands now (groups and filters are read
  // live).
  void Report(const std::vector<ColliderEntry*>& touched) {
    for (ColliderEntry* other : touched) {
      if (own_ && other->body && other->body->rigidbody() == own_) continue;  // in a group
      if (trigger_.filter->Allows(trigger_, *other)) reporter_.Overlap(trigger_, *other);
    }
  }

 private:
  ColliderEntry& trigger_;
  ContactReporter& reporter_;
  Rigidbody* own_;
  std::vector<ColliderEntry*>* touched_ = nullptr;
};

// The bodies whose boxes a trigger's box reaches and that it may touch, in
// the broadphase's order.
class NearTrigger : public btBroadphaseAabbCallback {
 public:
  NearTrigger(const btCollisionObject& trigger, const TriggerProbe& probe,
              std::vector<PhysicsBody*>& found)
      : trigger_(trigger), probe_(probe), found_(found) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object != &trigger_ && probe_.needsCollision(object->getBroadphaseHandle())) {
      found_.push_back(BodyOf(object));
    }
    return true;
  }

 private:
  const btCollisionObject& trigger_;
  const TriggerProbe& probe_;
  std::vector<PhysicsBody*>& found_;
};

// A trigger's overlaps, body by body: a body that has not moved or changed
// since the last step, near a trigger that has not either, touches what it
// touched then (the narrowphase keeps nothing from one probe to the next),
// so a pickup lying on the floor costs the narrowphase nothing a step.
void Sense(PhysicsWorld::Impl& w, PhysicsBody& trigger, TriggerProbe& probe,
           const PhysicsWorld::Impl::TriggerMemory* last, PhysicsWorld::Impl::TriggerMemory& now) {
  btCollisionObject& object = *trigger.object();
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  std::vector<PhysicsBody*>& near = w.nearTrigger;
  near.clear();
  NearTrigger finder(object, probe, near);
  w.broadphase.aabbTest(min, max, finder);
  now.version = trigger.version;
  if (last && last->version != trigger.version) last = nullptr;
  for (PhysicsBody* other : near) {
    const PhysicsWorld::Impl::Sensed* was = nullptr;
    if (last) {
      for (const auto& s : last->sensed) {
        if (s.seq == other->seq()) was = &s;
      }
    }
    if (was && was->version == other->version) {
      now.sensed.push_back(*was);
    } else {
      now.sensed.push_back({other->seq(), other->version, {}});
      probe.Sense(w.dynamics, *other->object(), now.sensed.back().touched);
    }
    probe.Report(now.sensed.back().touched);
  }
}

glm::vec3 StepStartVelocity(const PhysicsBody* body) {
  return body ? body->stepStartVelocity : glm::vec3(0.0f);
}

Collision Meeting(const ColliderEntry& other, glm::vec3 relative, const btManifoldPoint& point,
                  glm::vec3 normal) {
  Collision c;
  c.collider = other.collider;
  c.rigidbody = other.collider->attachedRigidbody();
  c.gameObject = &other.collider->gameObject();
  c.relativeVelocity = relative;
  c.relativeSpeed = glm::length(relative);
  c.point = ToGlm(point.getPositionWorldOnB());
  c.normal = normal;
  return c;
}

int Depth(const GameObject& o) {
  int depth = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// Parents first: moving a parent carries its children, so each child's pose
// is set after its parent's.
void WriteBack(const std::vector<PhysicsBody*>& dynamicBodies) {
  std::vector<std::pair<int, PhysicsBody*>> moving;
  for (PhysicsBody* body : dynamicBodies) moving.emplace_back(Depth(body->anchor()), body);
  std::stable_sort(moving.begin(), moving.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, body] : moving) body->PullPose();
}

// Kinematic velocities are for the dynamic bodies they meet: with none awake
// the step leaves them at 0, and takes them up again from the poses kept.
void KeepKinematicState(PhysicsWorld::Impl& w, bool keep) {
  if (keep == w.dynamics.keepsKinematicState()) return;
  for (PhysicsBody* body : w.Bodies()) {
    if (!body->kinematic()) continue;
    if (keep) {
      body->ResumeKinematic(w.dynamics);
    } else {
      body->RestKinematic();
    }
  }
}

}  // namespace

void PhysicsWorld::Step() {
  Impl& w = *impl_;
  float dt = w.host.clock().fixedDeltaTime();
  if (!(dt > 0.0f)) return;
  Refresh(true);
  // One walk over every body; the rest of the step works on what it found.
  // Nothing here adds or removes a body before the step reports.
  bool dynamicAwake = false;
  std::vector<PhysicsBody*>& dynamicBodies = w.stepDynamic;
  std::vector<PhysicsBody*>& triggers = w.stepTriggers;
  dynamicBodies.clear();
  triggers.clear();
  // Start velocities are for the contacts of dynamic bodies: with none in
  // the world since the last step there are none to report.
  const bool contactsPossible = w.dynamicPresent;
  for (PhysicsBody* body : w.Bodies()) {
    if (btRigidBody* rigid = body->rigid()) {
      if (contactsPossible) body->stepStartVelocity = ToGlm(rigid->getLinearVelocity());
      if (body->dynamic()) {
        dynamicBodies.push_back(body);
        if (rigid->isActive()) {
          dynamicAwake = true;
          ++body->version;  // the step may move it
        }
      }
    }
    if (body->trigger() && !body->members().empty()) triggers.push_back(body);
  }
  const bool dynamicAny = !dynamicBodies.empty();
  // Every contact pair has a dynamic body in it: with none in the world
  // there is nothing for the moved bodies to look for, and a dynamic body
  // that joins looks for its own pairs.
  if (!dynamicAny) w.broadphase.m_deferedcollide = false;
  KeepKinematicState(w, dynamicAwake);
  w.dynamics.Step(dt, dynamicAwake);  // finds the pairs that waited, if any
  w.pairsWaiting = false;
  w.broadphase.m_deferedcollide = false;
  w.dynamicPresent = dynamicAny;
  for (PhysicsBody* body : dynamicBodies) {
    if (body->rigid()->isActive()) ++body->version;  // woken in the step
  }
  WriteBack(dynamicBodies);
  // Triggers carried by moving bodies follow them before they look around;
  // the bodies themselves already are where the step put them.
  w.TakeMoves();
  for (PhysicsBody* body : w.moved) {
    const bool follow = body->trigger() && !body->dirty;
    if (follow) body->PushPose(w.dynamics);
    Impl::Settled(*body);
  }
  w.moved.clear();

  for (int i = 0, n = w.dispatcher.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    PhysicsBody* a = BodyOf(m->getBody0());
    PhysicsBody* b = BodyOf(m->getBody1());
    const btManifoldPoint& point = m->getContactPoint(0);
    ColliderEntry* ea = a ? a->Child(point.m_index0) : nullptr;
    ColliderEntry* eb = b ? b->Child(point.m_index1) : nullptr;
    if (!ea || !eb) continue;
    glm::vec3 relative = StepStartVelocity(a) - StepStartVelocity(b);
    glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
    w.reporter.Contact(*ea, *eb, Meeting(*eb, relative, point, normal),
                       Meeting(*ea, -relative, point, -normal));
  }
  std::map<std::uint64_t, Impl::TriggerMemory> sensed;
  for (PhysicsBody* body : triggers) {
    TriggerProbe probe(*body->members().front(), w.reporter);
    auto last = w.triggerMemory.find(body->seq());
    Sense(w, *body, probe, last == w.triggerMemory.end() ? nullptr : &last->second,
          sensed[body->seq()]);
  }
  w.triggerMemory.swap(sensed);
  w.reporter.Report();
}

}  // namespace ds
