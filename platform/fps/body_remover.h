#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Removes a dead body once it has lain for its stay time in game time. It
// waits switched off until the enemy's health component switches it on at
// death, so a living enemy is never removed.
class BodyRemover : public Component {
 public:
  static constexpr std::string_view kTypeName = "BodyRemover";
  static void Describe(TypeBuilder<BodyRemover>& t);

  // Starts counting `stayTime` seconds from now.
  void On(float stayTime);
  void Off() { on = false; }

  void OnCreated() override;
  void OnFrame() override;

  bool on = false;
  float bodyStayTime = 15.0f;

 private:
  double switchedOnAt_ = 0.0;
};

}  // namespace ds
