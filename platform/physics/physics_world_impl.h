// The physics world's Bullet objects and bookkeeping.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/object.h"
#include "platform/physics/collider_entry.h"
#include "platform/physics/collision_filter.h"
#include "platform/physics/contact_reporter.h"
#include "platform/physics/dynamics_world.h"
#include "platform/physics/pair_filter.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"

namespace ds {

struct PhysicsWorld::Impl {
  explicit Impl(Host& h) : host(h), moves(MovedObjectsOf(h)), pairs(filter), reporter(h.world()) {
    moves.Watch();
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairs);
    dynamics.setGravity(ToBulletGravity());
    dynamics.setForceUpdateAllAabbs(false);
    // A moving body's box in the broadphase reaches half its size ahead
    // along its move, so that an enemy walking or turning is re-indexed
    // every few frames instead of every frame. Queries and contacts still
    // meet the shapes exactly: a looser box only lets more candidates in.
    broadphase.setVelocityPrediction(1.0f);
  }
  btVector3 ToBulletGravity() const { return {gravity.x, gravity.y, gravity.z}; }

  Host& host;
  MovedObjects& moves;
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  CollisionFilter filter;
  PairFilter pairs;
  ContactReporter reporter;
  // Bullet fills its contact pools when the world is made (4,096 of each by
  // default, megabytes that a mission start waits for); past this many it
  // allocates as it goes, so a bigger pile of bodies still works.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

  // Both in registration order, so every walk repeats exactly.
  std::map<std::uint64_t, ColliderEntry> colliders;
  std::unordered_map<const Collider*, std::uint64_t> colliderSeqs;
  std::map<std::uint64_t, std::unique_ptr<PhysicsBody>> bodies;
  std::unordered_map<const Rigidbody*, PhysicsBody*> rigidBodies;
  std::vector<std::uint64_t> unowned;  // colliders waiting for their body
  // What follows each object's transform: its colliders and its Rigidbody's
  // body, by the object's handle index (dense, reused as objects go), so a
  // moved subtree costs one load an object, not a search or a hash.
  struct Followers {
    std::vector<ColliderEntry*> colliders;
    PhysicsBody* body = nullptr;
  };
  std::vector<std::unique_ptr<Followers>> followers;
  Followers& Follow(const GameObject& object) {
    const std::size_t index = object.handle().index;
    if (index >= followers.size()) followers.resize(index + 1);
    if (!followers[index]) followers[index] = std::make_unique<Followers>();
    return *followers[index];
  }
  Followers* FollowersOf(const GameObject& object) {
    const std::size_t index = object.handle().index;
    return index < followers.size() ? followers[index].get() : nullptr;
  }
  struct Joint {
    PhysicsBody* parent = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
  };
  std::map<std::uint64_t, Joint> joints;    // ragdoll joints, by the child's body
  std::vector<const btDbvtNode*> rayStack;  // reused by every ray cast
  // The dynamic bodies and the triggers of the step under way.
  std::vector<PhysicsBody*> stepDynamic;
  std::vector<PhysicsBody*> stepTriggers;
  // What each trigger touched at the last step, body by body, with the
  // versions of the trigger and of each body then (by the trigger's seq).
  struct Sensed {
    std::uint64_t seq;
    std::uint64_t version;
    std::vector<ColliderEntry*> touched;
  };
  struct TriggerMemory {
    std::uint64_t version = 0;
    std::vector<Sensed> sensed;
  };
  std::map<std::uint64_t, TriggerMemory> triggerMemory;
  std::vector<PhysicsBody*> nearTrigger;  // reused by every trigger
  std::uint64_t nextSeq = 1;
  bool stale = true;  // some body or collider waits to be (re)built
  // Bodies moved since the last step have not looked for contact pairs yet:
  // the step's broadphase pass must (Bullet's deferred collide).
  bool pairsWaiting = false;
  // A dynamic body was in the world at the last step or has been built
  // since. While there is one, a body moved between steps looks for its
  // pairs as soon as its box is re-indexed (every few moves), rather than
  // the step pairing every body that moved lately against everything.
  bool dynamicPresent = false;
  // Bodies whose objects moved since Bullet last took their poses, filled
  // from the moved-object list and emptied in the same refresh.
  std::vector<PhysicsBody*> moved;

  // Flat copies of the two maps for the walks every step makes; `relist`
  // after any insertion or removal.
  std::vector<ColliderEntry*> colliderList;
  std::vector<PhysicsBody*> bodyList;
  bool relist = true;
  const std::vector<ColliderEntry*>& Colliders() {
    Relist();
    return colliderList;
  }
  const std::vector<PhysicsBody*>& Bodies() {
    Relist();
    return bodyList;
  }
  void Relist() {
    if (!relist) return;
    relist = false;
    colliderList.clear();
    for (auto& [seq, e] : colliders) colliderList.push_back(&e);
    bodyList.clear();
    for (auto& [seq, body] : bodies) bodyList.push_back(body.get());
  }

  // Fills `moved` from the objects moved since the last call: a moved object
  // carries every body at or below it. In the order the objects first moved
  // and then down each subtree, so a run repeats exactly without a sort.
  void TakeMoves();
  std::vector<const GameObject*> taken;  // reused by every TakeMoves

  // The way down a moved object's subtree to what follows transforms there
  // (its colliders and bodies), in the order of a walk down the subtree:
  // each object with followers or with followers below it, its parent's
  // place in the list and the end of its own subtree. An enemy's health bar
  // and its empty model parts are not on it, so moving an enemy visits its
  // root, its model and its hips, not every object it has. Kept while
  // nothing starts or stops following anything and no object carrying
  // followers changes parent.
  struct Trail {
    struct Stop {
      const GameObject* object;
      int parent;  // -1 for the moved object
      int end;     // one past its last descendant on the list
    };
    Handle owner;
    std::uint64_t followersAt = 0;
    std::uint64_t treeAt = 0;
    std::vector<Stop> stops;
  };
  std::vector<std::unique_ptr<Trail>> trails;  // by the moved object's handle index
  std::uint64_t treeChanged = 1;               // an object carrying followers changed parent
  const Trail& TrailOf(const GameObject& object);
  // Appends `object` and the ways below it to what follows; false (with
  // nothing appended) when nothing follows at or below it.
  bool Gather(const GameObject& object, int parent, std::vector<Trail::Stop>& stops);
  // The parent each taken object had when last taken, by handle index.
  struct Seen {
    Handle owner;
    const GameObject* parent = nullptr;
  };
  std::vector<Seen> parents;
  bool NewParent(const GameObject& object);

  // One stop on the walk down a moved subtree: its place in the world,
  // composed from its parent's only when a body asks for it, and what the
  // walk carries on below it. `carried`: the Bullet body whose anchor the
  // walk came through, whose colliders below keep their places relative
  // to it. `frontier`: no Rigidbody between the moved object and here, so
  // a body met here may have a new body above it (the object was moved to
  // another parent); `above` is then the nearest body above the moved
  // object, and so above this one too.
  struct Visit {
    bool known = false;
    PhysicsBody::Frame frame;
    const PhysicsBody* carried = nullptr;
    bool frontier = true;
  };
  std::vector<Visit> visits;  // reused by every walk
  const PhysicsBody::Frame& Place(const std::vector<Trail::Stop>& stops, int stop);
  void NoteMoved(const GameObject& moved, const PhysicsBody* above);
  // One stop's followers; false when the rest of its subtree needs no look
  // (a character whose bones are all its own).
  bool NoteFollowers(const std::vector<Trail::Stop>& stops, int stop, const PhysicsBody* above);
  void Build(PhysicsBody& body) {
    body.Build(dynamics, gravity);
    dynamicPresent = dynamicPresent || body.dynamic();
  }
  void NoteMoved(PhysicsBody* body) {
    if (body->movePending) return;
    body->movePending = true;
    moved.push_back(body);
  }
  // Off the moved list, after a push, a rebuild or a step that needs neither.
  static void Settled(PhysicsBody& body) {
    body.movePending = false;
    body.frameKnown = false;
    body.DropPlacements();
  }
  void Unlist(PhysicsBody& body) {
    if (!body.movePending) return;
    std::erase(moved, &body);
    Settled(body);
  }

  // Groups (`PhysicsBody`): the kinematic Rigidbodies that hang one from
  // another, gathered under the topmost of them.
  bool regroup = true;  // bodies came, went or changed kinds since the last grouping
  void Regroup();
  // Counts every change of what follows which object; a group knows at
  // which count its subtree held nothing but its own.
  std::uint64_t followersChanged = 1;
  bool Closed(PhysicsBody& group);
  bool OnlyGroupBelow(const GameObject& object, const PhysicsBody& group);
  PhysicsBody* NearestBodyAbove(const GameObject& object);
  // A part leaves its group, moving at the group's speed; the group is
  // rebuilt without it.
  void Detach(PhysicsBody& part);
  // A part on its own again, at the speed its group gave it.
  void SetFree(PhysicsBody& part);
  // `part` has left `group`: the group goes when it was the last, else it is
  // rebuilt.
  void Drop(PhysicsBody& group, PhysicsBody& part);
  void Dissolve(PhysicsBody& group);
  void Join(PhysicsBody& part, PhysicsBody& group);
  // A part's Rigidbody is going.
  void Unlink(PhysicsBody& part);
  // Out of Bullet until its next build, which gathers its parts anew: a
  // part or one of its colliders is going or changing.
  void Shelve(PhysicsBody& group);

  ColliderEntry* Entry(const Collider& c) {
    auto it = colliderSeqs.find(&c);
    return it == colliderSeqs.end() ? nullptr : &colliders.at(it->second);
  }
};

}  // namespace ds
