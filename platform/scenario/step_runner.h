#pragma once

#include <string>
#include <vector>

#include "platform/engine/decode_context.h"
#include "platform/scenario/live_resolver.h"
#include "platform/scenario/scenario_step.h"
#include "platform/scenario/step_result.h"
#include "platform/scenario/touch_steps.h"

namespace ds {

class Component;
class GameObject;
class Host;

// Plays the steps that act on the game: loading scenes, running frames,
// calling operations, setting fields, raising events, tapping and moving,
// writing store keys, choosing how the local ad network's videos end, and
// working the player's controls (the input record, the touch-controls layer).
class StepRunner {
 public:
  StepRunner(Host& host, std::string file);

  StepResult Run(const ScenarioStep& step);

 private:
  void Load(const ScenarioStep& step, DecodeContext& ctx, std::vector<LoadError>& errors);
  void LoadInBackground(const ScenarioStep& step, DecodeContext& ctx,
                        std::vector<LoadError>& errors);
  void Call(const ScenarioStep& step, DecodeContext& ctx);
  void Set(const ScenarioStep& step, DecodeContext& ctx);
  void Raise(const ScenarioStep& step, DecodeContext& ctx);
  void Press(const ScenarioStep& step);
  void Input(const ScenarioStep& step);
  void PressKey(const ScenarioStep& step);
  void AimAt(const ScenarioStep& step, DecodeContext& ctx);
  GameObject* Object(const ScenarioStep& step, DecodeContext& ctx);
  Component* Target(const ScenarioStep& step, DecodeContext& ctx);

  Host& host_;
  std::string file_;
  LiveResolver resolver_;
  TouchSteps touch_;
};

}  // namespace ds
