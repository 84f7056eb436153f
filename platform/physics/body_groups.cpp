// Groups: the kinematic Rigidbodies of one character as one Bullet body.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace ds {

PhysicsBody* PhysicsWorld::Impl::NearestBodyAbove(const GameObject& object) {
  for (const GameObject* o = object.parent(); o; o = o->parent()) {
    if (const Followers* f = FollowersOf(*o); f && f->body) return f->body;
  }
  return nullptr;
}

// Every kinematic Rigidbody joins the topmost of the kinematic bodies it
// hangs from; two or more under one top make a group, the top first. A
// group whose parts stay the same keeps its Bullet body; any other change
// makes the groups anew. Jointed bodies stay bodies of their own: their
// joints hold on to them.
void PhysicsWorld::Impl::Regroup() {
  regroup = false;
  ++followersChanged;
  std::set<const PhysicsBody*> jointed;
  for (const auto& [seq, joint] : joints) {
    jointed.insert(joint.parent);
    jointed.insert(bodies.at(seq).get());
  }
  std::vector<PhysicsBody*> rigid;
  std::vector<PhysicsBody*> groups;
  for (PhysicsBody* body : Bodies()) {
    if (body->isGroup()) {
      groups.push_back(body);
    } else if (body->rigidbody()) {
      body->above = NearestBodyAbove(body->rigidbody()->gameObject());
      rigid.push_back(body);
    }
  }
  auto animated = [&](const PhysicsBody* b) {
    return b->rigidbody()->isKinematic && !jointed.contains(b);
  };
  std::map<std::uint64_t, std::vector<PhysicsBody*>> wanted;  // by the top's seq
  for (PhysicsBody* body : rigid) {
    if (!animated(body)) continue;
    PhysicsBody* top = body;
    while (top->above && animated(top->above)) top = top->above;
    wanted[top->seq()].push_back(body);
  }
  for (auto& [top, parts] : wanted) {
    std::stable_partition(parts.begin(), parts.end(),
                          [top = top](const PhysicsBody* b) { return b->seq() == top; });
  }
  for (PhysicsBody* group : groups) {
    auto it = wanted.find(group->parts().front()->seq());
    if (it != wanted.end() && it->second == group->parts()) {
      wanted.erase(it);
    } else {
      Dissolve(*group);
    }
  }
  for (auto& [top, parts] : wanted) {
    if (parts.size() < 2) continue;
    const std::uint64_t seq = nextSeq++;
    auto group = std::make_unique<PhysicsBody>(seq, parts);
    for (PhysicsBody* part : parts) Join(*part, *group);
    bodies[seq] = std::move(group);
    relist = true;
    stale = true;
  }
}

// Whether everything that follows a transform at or below the group's anchor
// is the group's own, so that a walk down a moved subtree may stop there.
bool PhysicsWorld::Impl::Closed(PhysicsBody& group) {
  if (group.closedAt == followersChanged) return true;
  if (group.openAt == followersChanged) return false;
  const bool closed = OnlyGroupBelow(group.anchor(), group);
  (closed ? group.closedAt : group.openAt) = followersChanged;
  return closed;
}

bool PhysicsWorld::Impl::OnlyGroupBelow(const GameObject& object, const PhysicsBody& group) {
  if (const Followers* f = FollowersOf(object)) {
    if (f->body && f->body->group() != &group) return false;
    for (const ColliderEntry* e : f->colliders) {
      if (!e->body || e->body->carrier() != &group) return false;
    }
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    if (!OnlyGroupBelow(*object.child(i), group)) return false;
  }
  return true;
}

void PhysicsWorld::Impl::Join(PhysicsBody& part, PhysicsBody& group) {
  part.RemoveFrom(dynamics);
  part.JoinGroup(&group);
  part.dirty = false;  // the group builds its colliders
  group.dirty = true;
}

void PhysicsWorld::Impl::Detach(PhysicsBody& part) {
  PhysicsBody& group = *part.group();
  SetFree(part);
  Drop(group, part);
}

void PhysicsWorld::Impl::SetFree(PhysicsBody& part) {
  part.FollowGroup(dynamics, gravity);
  part.JoinGroup(nullptr);
  part.dirty = true;
}

void PhysicsWorld::Impl::Drop(PhysicsBody& group, PhysicsBody& part) {
  std::erase(group.parts(), &part);
  regroup = true;
  if (group.parts().empty()) {
    Dissolve(group);
  } else {
    Shelve(group);
  }
}

void PhysicsWorld::Impl::Dissolve(PhysicsBody& group) {
  for (PhysicsBody* part : group.parts()) SetFree(*part);
  group.RemoveFrom(dynamics);
  Unlist(group);
  bodies.erase(group.seq());
  relist = true;
  stale = true;
}

void PhysicsWorld::Impl::Unlink(PhysicsBody& part) {
  PhysicsBody& group = *part.group();
  part.JoinGroup(nullptr);
  Drop(group, part);
}

void PhysicsWorld::Impl::Shelve(PhysicsBody& group) {
  group.RemoveFrom(dynamics);
  group.members().clear();
  group.dirty = true;
  stale = true;
}

}  // namespace ds
