#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/yaml_node.h"

#include "platform/engine/decode_context.h"
#include "platform/engine/load_error.h"
#include "platform/fps/input_names.h"
#include "platform/scenario/scenario_step.h"

namespace ds {

struct StepForm;

// Reads one entry of a scenario's `steps` list and checks everything that
// does not need the running world: the step's name and keys, the types of
// its values, and the component types, fields and operations it names.
class StepParser {
 public:
  StepParser(std::string file, std::vector<LoadError>& errors)
      : file_(std::move(file)), errors_(errors), ctx_(file_, errors) {}

  // The checked step, or nothing with its problems added to the errors.
  std::optional<ScenarioStep> Parse(const YamlNode& entry);

 private:
  const StepForm* ReadName(const YamlNode& entry, ScenarioStep& step);
  void ReadOptions(const StepForm& form, const YamlNode& entry, ScenarioStep& step);
  void ReadSubject(const StepForm& form, ScenarioStep& step);
  void ReadMember(const StepForm& form, ScenarioStep& step);
  void ReadTexts(const StepForm& form, ScenarioStep& step);
  void ReadInputName(ScenarioStep& step);
  void ReadTouchName(ScenarioStep& step);
  void WrongTouchKind(const ScenarioStep& step, TouchInputKind kind);
  void ReadStick(ScenarioStep& step);
  void ReadValueName(ScenarioStep& step);
  const TypeInfo* FindType(const std::string& name, const YamlNode& at);
  void CheckSdkArguments(const ScenarioStep& step);
  void ReadValue(ScenarioStep& step);
  void CheckArgument(const ScenarioStep& step);
  void CheckFieldValue(const ScenarioStep& step);
  bool ReadNumber(const YamlNode& node, double& out, std::string_view what);

  std::string file_;
  std::vector<LoadError>& errors_;
  DecodeContext ctx_;
};

}  // namespace ds
