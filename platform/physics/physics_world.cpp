#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace ds {

PhysicsWorld::PhysicsWorld(Host& host) : impl_(std::make_unique<Impl>(host)) {
  gCompoundChildShapePairCallback = &ChildShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
  host.AddPhysicsStepper([this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
  // The scene is gone by now: only Bullet's objects are left to free.
  for (auto& [seq, joint] : impl_->joints) impl_->dynamics.removeConstraint(joint.constraint.get());
  for (auto& [seq, body] : impl_->bodies) body->RemoveFrom(impl_->dynamics);
}

glm::vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::SetGravity(glm::vec3 g) {
  impl_->gravity = g;
  impl_->dynamics.setGravity(ToBullet(g));
  for (auto& [seq, body] : impl_->bodies) {
    if (body->rigidbody()) body->dirty = true;
  }
  impl_->stale = true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  impl_->filter.IgnoreLayers(a, b, ignore);
  // Re-adding drops the pairs Bullet already made.
  for (auto& [seq, body] : impl_->bodies) body->dirty = true;
  impl_->stale = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return impl_->filter.LayersIgnored(a, b);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  impl_->filter.IgnorePair(a, b, ignore);
  for (Collider* c : {&a, &b}) {
    if (ColliderEntry* e = impl_->Entry(*c); e && e->body) e->body->dirty = true;
  }
  impl_->stale = true;
}

namespace {
constexpr float kRagdollSleepSpeed = 1.6f;  // m/s
constexpr float kRagdollSleepSpin = 2.5f;   // rad/s
}  // namespace

// Released bones hang on to the nearest body above them at their own origin,
// so that the ragdoll falls as one.
void PhysicsWorld::SetRagdollKinematic(GameObject& root, bool kinematic) {
  std::vector<Rigidbody*> bones = root.GetComponentsInChildren<Rigidbody>(true);
  for (Rigidbody* bone : bones) {
    DropJoint(*bone);
    bone->SetKinematic(kinematic);
  }
  if (kinematic) return;
  for (Rigidbody* bone : bones) {
    // A jointed body trembles on the ground for ever at Bullet's default
    // thresholds; these let a fallen ragdoll settle and sleep within a second.
    if (btRigidBody* body = BulletBody(*bone)) {
      body->setSleepingThresholds(kRagdollSleepSpeed, kRagdollSleepSpin);
    }
    for (GameObject* o = bone->gameObject().parent(); o; o = o->parent()) {
      auto* above = o->GetComponent<Rigidbody>();
      if (!above || !impl_->rigidBodies.contains(above)) {
        if (o == &root) break;
        continue;
      }
      btRigidBody* child = BulletBody(*bone);
      btRigidBody* parent = BulletBody(*above);
      if (!child || !parent) break;
      btVector3 pivot = child->getWorldTransform().getOrigin();
      auto joint = std::make_unique<btPoint2PointConstraint>(
          *parent, *child, parent->getWorldTransform().invXform(pivot), btVector3(0, 0, 0));
      impl_->dynamics.addConstraint(joint.get(), true);
      impl_->joints[impl_->rigidBodies.at(bone)->seq()] = {impl_->rigidBodies.at(above),
                                                           std::move(joint)};
      break;
    }
  }
}

void PhysicsWorld::DropJoint(const Rigidbody& r) {
  auto it = impl_->rigidBodies.find(&r);
  if (it == impl_->rigidBodies.end()) return;
  const PhysicsBody* body = it->second;
  for (auto j = impl_->joints.begin(); j != impl_->joints.end();) {
    if (j->first == body->seq() || j->second.parent == body) {
      impl_->dynamics.removeConstraint(j->second.constraint.get());
      j = impl_->joints.erase(j);
    } else {
      ++j;
    }
  }
}

std::uint64_t PhysicsWorld::colliderChanges() const {
  return impl_->followersChanged;
}

void PhysicsWorld::Add(Collider& c) {
  ++impl_->followersChanged;
  if (impl_->colliderSeqs.contains(&c)) return;
  std::uint64_t seq = impl_->nextSeq++;
  ColliderEntry& e = impl_->colliders[seq];
  impl_->relist = true;
  e.collider = &c;
  e.handle = c.handle();
  e.seq = seq;
  e.filter = &impl_->filter;
  impl_->colliderSeqs[&c] = seq;
  impl_->Follow(c.gameObject()).colliders.push_back(&e);
  impl_->unowned.push_back(seq);
  impl_->stale = true;
}

namespace {

void Leave(PhysicsWorld::Impl& w, ColliderEntry& e) {
  PhysicsBody* body = e.body;
  e.body = nullptr;
  e.shape = nullptr;
  if (!body) return;
  body->RemoveFrom(w.dynamics);
  w.Unlist(*body);
  if (PhysicsBody* group = body->group()) w.Shelve(*group);
  if (body->rigidbody()) {
    std::erase(body->members(), &e);
    body->dirty = true;
    w.stale = true;
  } else {
    w.bodies.erase(body->seq());
    w.relist = true;
  }
}

template <class Drop>
void Unfollow(PhysicsWorld::Impl& w, const GameObject& object, Drop drop) {
  PhysicsWorld::Impl::Followers* f = w.FollowersOf(object);
  if (!f) return;
  drop(*f);
  if (f->colliders.empty() && !f->body) w.followers[object.handle().index].reset();
}

}  // namespace

void PhysicsWorld::Remove(Collider& c) {
  ++impl_->followersChanged;
  ColliderEntry* e = impl_->Entry(c);
  if (!e) return;
  Leave(*impl_, *e);
  ColliderEntry leaving = *e;
  Unfollow(*impl_, c.gameObject(), [&](Impl::Followers& f) { std::erase(f.colliders, e); });
  impl_->colliders.erase(leaving.seq);
  impl_->relist = true;
  impl_->colliderSeqs.erase(&c);
  std::erase(impl_->unowned, leaving.seq);
  impl_->reporter.Drop(leaving);
}

void PhysicsWorld::Forget(Collider& c) {
  Remove(c);
  impl_->filter.Forget(c);
}

void PhysicsWorld::Add(Rigidbody& r) {
  ++impl_->followersChanged;
  if (impl_->rigidBodies.contains(&r)) return;
  std::uint64_t seq = impl_->nextSeq++;
  auto body = std::make_unique<PhysicsBody>(seq, &r, false);
  impl_->rigidBodies[&r] = body.get();
  impl_->Follow(r.gameObject()).body = body.get();
  impl_->bodies[seq] = std::move(body);
  impl_->relist = true;
  impl_->regroup = true;
  // The colliders below may now belong to this body.
  for (Collider* c : r.gameObject().GetComponentsInChildren<Collider>()) {
    if (ColliderEntry* e = impl_->Entry(*c)) impl_->unowned.push_back(e->seq);
  }
  impl_->stale = true;
}

void PhysicsWorld::Remove(Rigidbody& r) {
  ++impl_->followersChanged;
  auto it = impl_->rigidBodies.find(&r);
  if (it == impl_->rigidBodies.end()) return;
  DropJoint(r);
  PhysicsBody* body = it->second;
  body->RemoveFrom(impl_->dynamics);
  if (body->group()) {
    impl_->Unlink(*body);
    Impl::Settled(*body);
  }
  impl_->regroup = true;
  for (ColliderEntry* e : body->members()) {
    e->body = nullptr;
    e->shape = nullptr;
    impl_->unowned.push_back(e->seq);
  }
  Unfollow(*impl_, r.gameObject(), [](Impl::Followers& f) { f.body = nullptr; });
  impl_->rigidBodies.erase(it);
  impl_->bodies.erase(body->seq());
  impl_->relist = true;
  impl_->stale = true;
}

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody& r) {
  auto it = impl_->rigidBodies.find(&r);
  if (it == impl_->rigidBodies.end()) return nullptr;
  PhysicsBody& body = *it->second;
  // Only this body: spawning code sets up many bodies in a row.
  if (!impl_->unowned.empty()) ResolveOwners();
  if (!body.ApplySettings(impl_->gravity)) {
    body.dirty = true;
    impl_->regroup = true;
    // Let go (a ragdoll's bone): a body of its own at once, for the forces
    // that come next.
    if (body.group()) impl_->Detach(body);
  }
  if (body.group()) {
    body.FollowGroup(impl_->dynamics, impl_->gravity);
    return body.rigid();
  }
  if (body.dirty) impl_->Build(body);
  // What its velocity would read had the step kept it.
  if (body.kinematic() && !impl_->dynamics.keepsKinematicState()) {
    body.CatchUpKinematic(impl_->dynamics);
  }
  return body.rigid();
}

// Each collider joins the nearest live Rigidbody at or above its object;
// triggers and colliders without one get a static body of their own.
void PhysicsWorld::ResolveOwners() {
  ++impl_->followersChanged;
  std::vector<std::uint64_t> waiting;
  waiting.swap(impl_->unowned);
  std::sort(waiting.begin(), waiting.end());
  waiting.erase(std::unique(waiting.begin(), waiting.end()), waiting.end());
  for (std::uint64_t seq : waiting) {
    auto found = impl_->colliders.find(seq);
    if (found == impl_->colliders.end()) continue;
    ColliderEntry& e = found->second;
    PhysicsBody* owner = nullptr;
    for (GameObject* o = &e.collider->gameObject(); o && !owner && !e.collider->isTrigger;
         o = o->parent()) {
      auto* r = o->GetComponent<Rigidbody>();
      auto it = r ? impl_->rigidBodies.find(r) : impl_->rigidBodies.end();
      if (it != impl_->rigidBodies.end()) owner = it->second;
    }
    bool ownsBody = e.body && !e.body->rigidbody();
    if (owner ? e.body == owner : ownsBody && e.body->trigger() == e.collider->isTrigger) continue;
    Leave(*impl_, e);
    if (!owner) {
      std::uint64_t bodySeq = impl_->nextSeq++;
      auto own = std::make_unique<PhysicsBody>(bodySeq, nullptr, e.collider->isTrigger);
      owner = own.get();
      impl_->bodies[bodySeq] = std::move(own);
      impl_->relist = true;
    }
    auto& members = owner->members();
    members.insert(std::upper_bound(members.begin(), members.end(), &e,
                                    [](auto* a, auto* b) { return a->seq < b->seq; }),
                   &e);
    e.body = owner;
    owner->dirty = true;
  }
}

void PhysicsWorld::Impl::TakeMoves() {
  taken.clear();
  moves.Take([this](const GameObject& object) { taken.push_back(&object); });
  // Before any walk: a trail that led through a reparented object is stale.
  for (const GameObject* object : taken) {
    if (NewParent(*object) && !TrailOf(*object).stops.empty()) ++treeChanged;
  }
  for (const GameObject* object : taken) {
    // Moved inside a character on its own (or brought there): what its
    // subtree carries is looked at again.
    PhysicsBody* above = NearestBodyAbove(*object);
    if (above && above->group()) {
      if (FollowersOf(*object) == nullptr || !FollowersOf(*object)->body ||
          FollowersOf(*object)->body->group() != above->group()) {
        above->group()->closedAt = 0;
      }
    }
    NoteMoved(*object, above);
  }
}

bool PhysicsWorld::Impl::NewParent(const GameObject& object) {
  const std::size_t index = object.handle().index;
  if (index >= parents.size()) parents.resize(index + 1);
  Seen& seen = parents[index];
  const bool same = seen.owner == object.handle() && seen.parent == object.parent();
  seen = {object.handle(), object.parent()};
  return !same;
}

const PhysicsWorld::Impl::Trail& PhysicsWorld::Impl::TrailOf(const GameObject& object) {
  const std::size_t index = object.handle().index;
  if (index >= trails.size()) trails.resize(index + 1);
  std::unique_ptr<Trail>& trail = trails[index];
  if (!trail) trail = std::make_unique<Trail>();
  if (trail->owner != object.handle() || trail->followersAt != followersChanged ||
      trail->treeAt != treeChanged) {
    trail->owner = object.handle();
    trail->followersAt = followersChanged;
    trail->treeAt = treeChanged;
    trail->stops.clear();
    Gather(object, -1, trail->stops);
  }
  return *trail;
}

bool PhysicsWorld::Impl::Gather(const GameObject& object, int parent,
                                std::vector<Trail::Stop>& stops) {
  const int at = int(stops.size());
  stops.push_back({&object, parent, 0});
  bool follows = FollowersOf(object) != nullptr;
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    follows = Gather(*object.child(i), at, stops) || follows;
  }
  if (!follows) {
    stops.resize(std::size_t(at));
    return false;
  }
  stops[std::size_t(at)].end = int(stops.size());
  return true;
}

const PhysicsBody::Frame& PhysicsWorld::Impl::Place(const std::vector<Trail::Stop>& stops,
                                                    int stop) {
  Visit& v = visits[std::size_t(stop)];
  if (!v.known) {
    const Trail::Stop& s = stops[std::size_t(stop)];
    v.frame = s.parent < 0 ? PhysicsBody::Frame::Of(*s.object)
                           : Place(stops, s.parent).Then(s.object->transform());
    v.known = true;
  }
  return v.frame;
}

// Down the subtree, each object's frame from its parent's, so that no body
// walks its own chain up to the root again. A body takes the pose of its
// anchor; a collider below an anchor the walk came through keeps its place
// relative to it, so an enemy walking moves one body however many bones it
// has, and a bone moved on its own moves its colliders in the group.
void PhysicsWorld::Impl::NoteMoved(const GameObject& moved, const PhysicsBody* above) {
  const std::vector<Trail::Stop>& stops = TrailOf(moved).stops;
  visits.assign(stops.size(), Visit{});
  for (int i = 0; i < int(stops.size());) {
    const Trail::Stop& s = stops[std::size_t(i)];
    if (s.parent >= 0) {
      const Visit& from = visits[std::size_t(s.parent)];
      visits[std::size_t(i)].carried = from.carried;
      visits[std::size_t(i)].frontier = from.frontier;
    }
    i = NoteFollowers(stops, i, above) ? i + 1 : s.end;
  }
}

bool PhysicsWorld::Impl::NoteFollowers(const std::vector<Trail::Stop>& stops, int stop,
                                       const PhysicsBody* above) {
  const GameObject& object = *stops[std::size_t(stop)].object;
  Visit& v = visits[std::size_t(stop)];
  const Followers* f = FollowersOf(object);
  if (!f) return true;
  if (PhysicsBody* own = f->body) {
    if (v.frontier && above != own->above && own->rigidbody()->isKinematic) {
      regroup = true;
    }
    v.frontier = false;
    PhysicsBody* carrier = own->carrier();
    if (&carrier->anchor() == &object) {
      carrier->knownFrame = Place(stops, stop);
      carrier->frameKnown = true;
      NoteMoved(carrier);
      v.carried = carrier;
      if (carrier->isGroup() && Closed(*carrier)) return false;  // nothing else below follows
    }
  }
  for (ColliderEntry* e : f->colliders) {
    if (!e->body) continue;
    PhysicsBody* carrier = e->body->carrier();
    if (carrier == v.carried) continue;
    if (&carrier->anchor() == &object) {
      carrier->knownFrame = Place(stops, stop);
      carrier->frameKnown = true;
    } else {
      const PhysicsBody::Frame& at = Place(stops, stop);
      e->placePosition = at.position;
      e->placeRotation = at.rotation;
      e->placePending = true;
      carrier->placePending = true;
    }
    NoteMoved(carrier);
  }
  return true;
}

void PhysicsWorld::Refresh(bool fields) {
  Impl& w = *impl_;
  w.TakeMoves();
  if (!w.unowned.empty() || w.regroup) w.stale = true;
  if (!fields && w.moved.empty() && !w.stale) return;
  // Between steps only queries look, and they walk the trees themselves:
  // bodies moved for them find their contact pairs in the next step, all at
  // once, instead of one search for each move.
  if (!fields && !w.dynamicPresent) w.pairsWaiting = true;
  w.broadphase.m_deferedcollide = w.pairsWaiting;
  // Whether the poll of fields found something to take over; else only
  // what marked itself stale waits to be built.
  bool changed = false;
  if (fields) {
    const std::vector<ColliderEntry*>& list = w.Colliders();
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Each collider is three objects far apart in memory (the entry, the
      // component, its object): the next ones are fetched while this one
      // is compared.
      if (i + 12 < list.size()) __builtin_prefetch(list[i + 12]);
      if (i + 8 < list.size()) __builtin_prefetch(list[i + 8]->collider);
      if (i + 4 < list.size()) __builtin_prefetch(&list[i + 4]->collider->gameObject());
      ColliderEntry& e = *list[i];
      const Collider& c = *e.collider;
      if (!e.body) continue;
      if (c.isTrigger != e.trigger) {
        w.unowned.push_back(e.seq);
        changed = true;
      } else if (c.shapeFields() != e.fields || c.gameObject().layer() != e.layer) {
        e.body->dirty = true;
        changed = true;
      }
    }
    for (PhysicsBody* body : w.moved) {
      if (!body->dirty && body->Rescaled()) {
        body->dirty = true;
        changed = true;
      }
    }
    const std::vector<PhysicsBody*>& bodies = w.Bodies();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      // As above: the body and its Rigidbody are fetched ahead.
      if (i + 8 < bodies.size()) __builtin_prefetch(bodies[i + 8]);
      if (i + 4 < bodies.size() && bodies[i + 4]->rigidbody()) {
        __builtin_prefetch(bodies[i + 4]->rigidbody());
      }
      PhysicsBody* body = bodies[i];
      if (!body->rigidbody()) continue;  // no fields to take over
      if (!body->ApplySettings(w.gravity)) {
        body->dirty = true;
        w.regroup = true;
        changed = true;
      }
    }
  }
  // Bodies that change owner may be freed here; none of them is left on
  // the moved list (Leave takes them off).
  if (!w.unowned.empty()) ResolveOwners();
  if (w.regroup) w.Regroup();
  if (changed || w.stale) {
    for (PhysicsBody* body : w.Bodies()) {
      if (body->dirty && body->group()) {
        body->group()->dirty = true;  // a part's shapes are its group's
        body->dirty = false;
      }
    }
    for (PhysicsBody* body : w.Bodies()) {
      if (body->dirty) w.Build(*body);
    }
  }
  for (PhysicsBody* body : w.moved) {
    if (body->group()) {
      // Joined a group since it moved: the group's build took the pose.
    } else if (body->dirty) {
      w.Build(*body);  // a rebuild takes the pose as well
    } else {
      body->PushPose(w.dynamics);
    }
    Impl::Settled(*body);
  }
  w.moved.clear();
  w.stale = false;
}

}  // namespace ds
