#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/scenario/scenario_step.h"

namespace ds {

// What a step's own value is, as the parser reads it.
enum class Subject {
  kScene,
  kFrames,
  kNumber,
  kOperation,
  kField,
  kEvent,
  kText,
  kVideoOutcome,
  kType,
  kValueName,
  kSdkEvent,
  kFlag,
  kTextList,
  kInputName,
  kTouchInput,
  kKeyName,
};

// What one kind of step looks like in the file: its name, what its own value
// is, and the further keys it takes.
struct StepForm {
  std::string_view name;
  ScenarioStep::Kind kind;
  Subject subject;
  std::string_view expects;  // the step's own value, for messages
  std::array<std::string_view, 3> options{};
  std::string_view required{};  // an option that must be given
};

// The form named `name`, or null.
const StepForm* FindForm(std::string_view name);
// True for a key that is some step's further key (on, to, is, ...).
bool IsOptionName(std::string_view key);
// "(did you mean 'tap'?)" when a step is close to `wanted`, else every step there is.
std::string StepHint(std::string_view wanted);
// "on, arg": the further keys `form` takes.
std::string OptionNames(const StepForm& form);

}  // namespace ds
