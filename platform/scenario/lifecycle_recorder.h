#pragma once

#include <string>
#include <string_view>

#include "platform/engine/type_builder.h"

namespace ds {

// Writes one debug-log line per callback it gets, "<label> OnEnabled", so a
// scenario can check what ran and in which order (`expect log in order`).
// The label defaults to the object's path. OnFrame and OnPhysicsStep are
// logged only with `everyFrame`, since they come every frame.
class LifecycleRecorder : public Component {
 public:
  static constexpr std::string_view kTypeName = "LifecycleRecorder";
  static void Describe(TypeBuilder<LifecycleRecorder>& t);

  std::string label;
  bool everyFrame = false;

  void OnCreated() override { Record("OnCreated"); }
  void OnEnabled() override { Record("OnEnabled"); }
  void OnFirstFrame() override { Record("OnFirstFrame"); }
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDisabled() override { Record("OnDisabled"); }
  void OnDestroyed() override { Record("OnDestroyed"); }
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTapped() override { Record("OnTapped"); }

 private:
  void Record(std::string_view callback, std::string_view other = {});
};

}  // namespace ds
