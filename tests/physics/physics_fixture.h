/*
 * Gives the physics tests a small world with short helpers to fill it, and a component that turns
 * physics callbacks into text. A test adds objects through PhysicsTest, attaches a ContactLog
 * where it wants to listen, calls Step() and compares what Take() returns. The helpers return
 * references to objects and components that live in the fixture's Host, so these are valid only
 * while the world keeps them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace ds::testing {

// Writes the trigger and collision calls it gets as "event other" lines.
class ContactLog : public Component {
 public:
  static constexpr std::string_view kTypeName = "ContactLog";
  static void Describe(TypeBuilder<ContactLog>&) {}

  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Note("hit", *c.collider);
    collisions.push_back(c);
  }
  // The lines so far, leaving the log empty.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
  // Take() leaves these alone, so they gather over the whole test, one for each "hit" line.
  std::vector<Collision> collisions;

 private:
  // Names the object holding the collider, which for a child collider is the child and not the
  // object with the body.
  void Note(const char* event, Collider& other) {
    lines.push_back(std::string(event) + " " + other.gameObject().name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : host(HostOptions{.seed = 1, .contentDir = {}, .echoLog = false}) {}

  PhysicsWorld& physics() { return host.Service<PhysicsWorld>(); }
  World& world() { return host.world(); }
  float dt() const { return host.clock().fixedDeltaTime(); }
  // Exactly `n` physics steps, one a frame.
  void Step(int n = 1) {
    // A frame exactly one fixed step long lets a single physics step run.
    for (int i = 0; i < n; ++i) host.Frame(dt());
  }

  GameObject& Box(std::string name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                  GameObject* parent = nullptr) {
    GameObject& o = world().CreateObject(std::move(name), parent);
    // This is a world position, even when the object has a parent.
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
  GameObject& Ball(std::string name, glm::vec3 position, float radius = 0.5f) {
    GameObject& o = world().CreateObject(std::move(name));
    o.transform().SetPosition(position);
    o.AddComponent<SphereCollider>().radius = radius;
    return o;
  }
  Rigidbody& Body(GameObject& o, float mass = 1.0f, bool kinematic = false) {
    auto& r = o.AddComponent<Rigidbody>();
    r.mass = mass;
    r.isKinematic = kinematic;
    return r;
  }
  // Adds a new log at each call, so call it once per object and keep the reference.
  ContactLog& Log(GameObject& o) { return o.AddComponent<ContactLog>(); }
  // A 40 x 1 x 40 floor whose top is at y = 0.
  GameObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

  Host host;
};

}  // namespace ds::testing
