/*
 * Turns noted overlaps and contacts into trigger and collision callbacks. Overlap and Contact just
 * record; Report then compares the record with what the previous Report left and sends the
 * differences, and Drop ends the trigger pairs of a collider that leaves in between. Callbacks may
 * destroy objects, so each side carries a handle that is checked before its collider is used.
 */
#include "platform/physics/contact_reporter.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_entry.h"
#include "platform/physics/rigidbody.h"

namespace ds {

bool ContactReporter::Side::alive() const {
  return LifeTable::Get().IsAlive(handle);
}

ContactReporter::Side ContactReporter::SideOf(const ColliderEntry& e) {
  return {e.collider, e.handle};
}

void ContactReporter::Overlap(const ColliderEntry& trigger, const ColliderEntry& other) {
  // The key keeps trigger and other in the order given, so two triggers passed both ways round
  // make two pairs. A new pair starts without a collider, which is how the first sighting is told
  // apart.
  TriggerPair& pair = overlaps_[{trigger.seq, other.seq}];
  if (!pair.trigger.collider) {
    pair.trigger = SideOf(trigger);
    pair.other = SideOf(other);
  }
  pair.seen = true;
}

void ContactReporter::Contact(const ColliderEntry& a, const ColliderEntry& b, const Collision& toA,
                              const Collision& toB) {
  // Unlike overlaps, a contact has no order: the first one noted for a pair is kept, and later
  // ones before the next Report are ignored.
  Key key = std::minmax(a.seq, b.seq);
  if (touching_.contains(key)) return;
  touching_[key] = Touch{SideOf(a), SideOf(b), toA, toB};
}

// A pair noted before two Reports but not before the third gets Enter, Stay, then Exit.
void ContactReporter::Report() {
  struct Event {
    Kind kind;
    Side trigger, other;
  };
  std::vector<Event> events;
  for (auto it = overlaps_.begin(); it != overlaps_.end();) {
    TriggerPair& pair = it->second;
    if (!pair.seen) {
      events.push_back({Kind::Exit, pair.trigger, pair.other});
      it = overlaps_.erase(it);
      continue;
    }
    events.push_back({pair.entered ? Kind::Stay : Kind::Enter, pair.trigger, pair.other});
    pair.entered = true;
    // Must be noted again by Overlap before the next Report, or the pair ends there.
    pair.seen = false;
    ++it;
  }
  std::vector<Touch> fresh;
  std::map<Key, bool> now;
  for (auto& [key, touch] : touching_) {
    now[key] = true;
    // A lasting contact is sent once; after a Report without it, it counts as new again.
    if (!touched_.contains(key)) fresh.push_back(touch);
  }
  touched_ = std::move(now);
  touching_.clear();

  // Sending starts once the maps are settled and works on local copies, so a callback that leads
  // back into Overlap, Contact or Drop changes nothing being walked here.
  for (const Event& e : events) Send(e.kind, e.trigger, e.other);
  for (const Touch& t : fresh) {
    if (t.a.alive() && t.b.alive()) SendCollision(t.a, t.toA);
    // Checked again because the first callback may have destroyed either side, and the collision
    // data tells one about the other.
    if (t.a.alive() && t.b.alive()) SendCollision(t.b, t.toB);
  }
}

// Call this while the leaving collider's handle is still alive, since Send stays silent for a dead
// side. Its past contacts are forgotten without a callback.
void ContactReporter::Drop(const ColliderEntry& leaving) {
  std::vector<TriggerPair> ended;
  for (auto it = overlaps_.begin(); it != overlaps_.end();) {
    if (it->first.first == leaving.seq || it->first.second == leaving.seq) {
      // A pair that never had its Enter gets no Exit either.
      if (it->second.entered) ended.push_back(it->second);
      it = overlaps_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(touched_, [&](const auto& p) {
    return p.first.first == leaving.seq || p.first.second == leaving.seq;
  });
  for (const TriggerPair& pair : ended) Send(Kind::Exit, pair.trigger, pair.other);
}

void ContactReporter::Send(Kind kind, const Side& trigger, const Side& other) {
  if (!trigger.alive() || !other.alive()) return;
  SendTo(kind, trigger, *other.collider);
  if (!trigger.alive() || !other.alive()) return;
  SendTo(kind, other, *trigger.collider);
}

namespace {

// The collider's object, and its body's object when that is another one.
std::vector<GameObject*> Receivers(Collider& c) {
  // A body on the collider's own object is not added twice, so its components hear each event
  // once.
  std::vector<GameObject*> objects{&c.gameObject()};
  if (Rigidbody* body = c.attachedRigidbody(); body && &body->gameObject() != &c.gameObject()) {
    objects.push_back(&body->gameObject());
  }
  return objects;
}

template <class F>
void EachLiveComponent(World& world, GameObject& object, std::string_view callback, F&& call) {
  // An object going inactive hears nothing more, whatever order its
  // components are switched off in.
  if (!object.activeInHierarchy()) return;
  // The count is read anew on each pass, as a callback may change the list.
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component* c = object.component(i);
    if (c->isActiveAndEnabled()) world.Guarded(*c, callback, [&] { call(*c); });
  }
}

}  // namespace

void ContactReporter::SendTo(Kind kind, const Side& to, Collider& other) {
  for (GameObject* object : Receivers(*to.collider)) {
    switch (kind) {
      case Kind::Enter:
        EachLiveComponent(world_, *object, "OnTriggerEnter",
                          [&](Component& c) { c.OnTriggerEnter(other); });
        break;
      case Kind::Stay:
        EachLiveComponent(world_, *object, "OnTriggerStay",
                          [&](Component& c) { c.OnTriggerStay(other); });
        break;
      case Kind::Exit:
        EachLiveComponent(world_, *object, "OnTriggerExit",
                          [&](Component& c) { c.OnTriggerExit(other); });
        break;
    }
  }
}

void ContactReporter::SendCollision(const Side& to, const Collision& collision) {
  for (GameObject* object : Receivers(*to.collider)) {
    EachLiveComponent(world_, *object, "OnCollisionEnter",
                      [&](Component& c) { c.OnCollisionEnter(collision); });
  }
}

}  // namespace ds
