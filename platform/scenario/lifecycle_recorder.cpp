/*
 * Turns engine callbacks into debug-log lines: each handler passes its callback's name, and for a
 * contact the other object's path, to Record, which builds and writes the line.
 */
#include "platform/scenario/lifecycle_recorder.h"

#include "platform/engine/debug_log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace ds {

void LifecycleRecorder::Describe(TypeBuilder<LifecycleRecorder>& t) {
  t.Field("label", &LifecycleRecorder::label).Field("everyFrame", &LifecycleRecorder::everyFrame);
}

void LifecycleRecorder::OnPhysicsStep() {
  if (everyFrame) Record("OnPhysicsStep");
}

void LifecycleRecorder::OnFrame() {
  if (everyFrame) Record("OnFrame");
}

void LifecycleRecorder::OnTriggerEnter(Collider& other) {
  Record("OnTriggerEnter", other.gameObject().Path());
}

void LifecycleRecorder::OnTriggerStay(Collider& other) {
  Record("OnTriggerStay", other.gameObject().Path());
}

void LifecycleRecorder::OnTriggerExit(Collider& other) {
  Record("OnTriggerExit", other.gameObject().Path());
}

void LifecycleRecorder::OnCollisionEnter(const Collision& collision) {
  // The collision may carry no object; the empty text then makes Record leave the path off.
  Record("OnCollisionEnter", collision.gameObject ? collision.gameObject->Path() : "");
}

void LifecycleRecorder::Record(std::string_view callback, std::string_view other) {
  // With label "Door", a trigger entered by "Player" gives "Door OnTriggerEnter Player"; no label
  // means the object's own path.
  std::string line = label.empty() ? gameObject().Path() : label;
  line += " ";
  line += callback;
  if (!other.empty()) line += " " + std::string(other);
  log().Write(line);
}

}  // namespace ds
