// Bullet's dynamics world, with the per-step work on kinematic bodies cut to
// what can make a difference.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace ds {

// Kinematic bodies (an enemy's hit boxes, the player's capsule) move only
// when the physics world pushes them, and each push sets their box in the
// broadphase: the step does not redo the boxes of static or kinematic
// objects. Their velocities matter only to a dynamic body they meet, so
// while no dynamic body is awake the step does not work them out either;
// the physics world keeps what it needs to catch up (`KeepsKinematicState`).
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // One step of `dt`, with or without the kinematic bodies' velocities.
  void Step(btScalar dt, bool keepKinematicState) {
    keepKinematicState_ = keepKinematicState;
    stepLength_ = dt;
    stepSimulation(dt, 0);
    ++steps_;
    SettleStatics();
  }
  // Static colliders sleep, as Bullet's static rigid bodies do, so that a
  // dynamic body asleep on one costs the step nothing. One that has just
  // been placed or moved is awake for the next step, so that the bodies
  // asleep against it meet it where it is now.
  void WakeStatic(btCollisionObject* object);
  void removeCollisionObject(btCollisionObject* object) override;
  // Steps taken so far: a body pushed after step n notes n.
  std::uint64_t steps() const { return steps_; }
  bool keepsKinematicState() const { return keepKinematicState_; }
  btScalar stepLength() const { return stepLength_; }  // of the last step

 protected:
  void saveKinematicState(btScalar dt) override;
  void updateAabbs() override;

 private:
  void SettleStatics();

  std::vector<btCollisionObject*> wokenStatics_;
  std::uint64_t steps_ = 0;
  bool keepKinematicState_ = true;
  btScalar stepLength_ = 0;
};

}  // namespace ds
