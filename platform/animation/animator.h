#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/array.h"
#include "platform/engine/codec.h"
#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

enum class IKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

template <>
struct EnumNames<IKGoal> {
  static constexpr std::array names{"LeftFoot", "RightFoot", "LeftHand", "RightHand"};
};

// Implemented by components that pin hands and feet through the animator's
// goals: each animated frame, after the animations, the animator on the same
// object calls them once for every layer that has its IK pass switched on.
class AnimatorIKReceiver {
 public:
  virtual ~AnimatorIKReceiver() = default;
  virtual void OnAnimatorIK(int layerIndex) = 0;
};

// Drives an object's animations. There is no state machine behind it yet, so
// it only holds what game code sets: parameters by name (unknown names read
// as 0 or false; triggers stay set until reset) and the hand and foot goals.
class Animator : public Component {
 public:
  static constexpr std::string_view kTypeName = "Animator";
  static void Describe(TypeBuilder<Animator>& t);

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string name);
  void ResetTrigger(std::string name);
  bool GetTrigger(std::string_view name) const;
  // The parameter itself (made at 0 / false if new), for code that writes it
  // every frame without a lookup. It stays valid while the animator lives.
  float& FloatParameter(std::string_view name);
  bool& BoolParameter(std::string_view name);

  // Weights are clamped into [0, 1].
  void SetIKPosition(IKGoal goal, glm::vec3 position) { Goal(goal).position = position; }
  void SetIKRotation(IKGoal goal, glm::quat rotation) { Goal(goal).rotation = rotation; }
  void SetIKPositionWeight(IKGoal goal, float weight);
  void SetIKRotationWeight(IKGoal goal, float weight);
  glm::vec3 GetIKPosition(IKGoal goal) const { return Goal(goal).position; }
  glm::quat GetIKRotation(IKGoal goal) const { return Goal(goal).rotation; }
  float GetIKPositionWeight(IKGoal goal) const { return Goal(goal).positionWeight; }
  float GetIKRotationWeight(IKGoal goal) const { return Goal(goal).rotationWeight; }

  // The IK pass: once a frame while the animator is live, for each layer in
  // `ikPassLayers` in order, every AnimatorIKReceiver on the object in
  // component order. With no layers listed (the default) there is no pass.
  void OnFrame() override;
  void RunIKPass();

  float speed = 1.0f;
  Array<int> ikPassLayers;

 private:
  struct IKTarget {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };
  // Throws std::out_of_range for a value outside the enum.
  IKTarget& Goal(IKGoal goal) { return goals_.at(static_cast<std::size_t>(goal)); }
  const IKTarget& Goal(IKGoal goal) const { return goals_.at(static_cast<std::size_t>(goal)); }

  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> integers_;
  std::set<std::string, std::less<>> triggers_;
  std::array<IKTarget, 4> goals_{};
};

}  // namespace ds
