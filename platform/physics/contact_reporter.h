#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/physics/physics_world.h"

namespace ds {

class World;
struct ColliderEntry;

// Turns each step's overlaps and contacts into trigger enter/stay/exit and
// collision enter calls on the components of both objects.
class ContactReporter {
 public:
  explicit ContactReporter(World& world) : world_(world) {}

  // Found during the step.
  void Overlap(const ColliderEntry& trigger, const ColliderEntry& other);
  void Contact(const ColliderEntry& a, const ColliderEntry& b, const Collision& toA,
               const Collision& toB);
  // After the step: enter for new pairs, stay for lasting ones, exit for the
  // rest; collision enter for new contacts.
  void Report();
  // A collider left the world: its overlaps end now.
  void Drop(const ColliderEntry& leaving);

 private:
  struct Side {
    Collider* collider = nullptr;
    Handle handle;
    bool alive() const;
  };
  struct TriggerPair {
    Side trigger, other;
    bool entered = false;
    bool seen = false;
  };
  struct Touch {
    Side a, b;
    Collision toA, toB;
  };
  enum class Kind { Enter, Stay, Exit };
  using Key = std::pair<std::uint64_t, std::uint64_t>;

  static Side SideOf(const ColliderEntry& e);
  void Send(Kind kind, const Side& trigger, const Side& other);
  void SendTo(Kind kind, const Side& to, Collider& other);
  void SendCollision(const Side& to, const Collision& collision);

  World& world_;
  std::map<Key, TriggerPair> overlaps_;
  std::map<Key, Touch> touching_;  // this step's contacts
  std::map<Key, bool> touched_;    // last step's
};

}  // namespace ds
