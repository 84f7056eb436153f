#pragma once

#include <string>
#include <vector>

#include "platform/engine/decode_context.h"
#include "platform/scenario/live_resolver.h"
#include "platform/scenario/scenario_step.h"
#include "platform/scenario/step_result.h"

namespace ds {

class GameObject;
class Host;

// Checks the expect steps of a scenario against the running game and says
// what was found when one does not hold.
class ExpectationChecker {
 public:
  // How far off `expect position` and `expect rotation` pass without `within`.
  static constexpr double kDefaultDistance = 0.001;
  static constexpr double kDefaultDegrees = 0.1;

  ExpectationChecker(Host& host, std::string file);

  StepResult Check(const ScenarioStep& step);

 private:
  StepResult Field(const ScenarioStep& step, DecodeContext& ctx);
  StepResult Text(const ScenarioStep& step, DecodeContext& ctx);
  StepResult Active(const ScenarioStep& step, DecodeContext& ctx);
  StepResult Store(const ScenarioStep& step);
  StepResult Log(const ScenarioStep& step);
  StepResult LogTimes(const ScenarioStep& step, int times);
  StepResult Analytics(const ScenarioStep& step);
  StepResult Sound(const ScenarioStep& step);
  StepResult Exists(const ScenarioStep& step);
  StepResult Enabled(const ScenarioStep& step, DecodeContext& ctx);
  StepResult Position(const ScenarioStep& step, DecodeContext& ctx);
  StepResult Rotation(const ScenarioStep& step, DecodeContext& ctx);
  StepResult Playing(const ScenarioStep& step, DecodeContext& ctx);
  StepResult LoadFails(const ScenarioStep& step);
  StepResult LoadProgress(const ScenarioStep& step);
  StepResult LogInOrder(const ScenarioStep& step);
  std::vector<const GameObject*> Roots() const;
  GameObject* Object(const ScenarioStep& step, DecodeContext& ctx);

  Host& host_;
  std::string file_;
  LiveResolver resolver_;
};

}  // namespace ds
