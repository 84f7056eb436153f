#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/load_error.h"

namespace ds {

// How one scenario step went. A failed expectation lets the scenario go on;
// a broken step (an object that is not there, a scene that does not load)
// ends it, since the steps after it would only report its consequences.
struct StepResult {
  enum class Status { kDone, kFailed, kBroken };

  Status status = Status::kDone;
  std::string failure;            // kFailed: "expected ..., found ..."
  std::vector<LoadError> errors;  // kBroken

  static StepResult Done() { return {}; }
  static StepResult Failed(std::string failure) {
    return {Status::kFailed, std::move(failure), {}};
  }
  static StepResult Broken(std::vector<LoadError> errors) {
    return {Status::kBroken, {}, std::move(errors)};
  }
};

}  // namespace ds
