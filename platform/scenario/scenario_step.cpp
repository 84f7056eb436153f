#include "platform/scenario/scenario_step.h"

namespace ds {

std::string ScenarioStep::Describe() const {
  switch (kind) {
    case Kind::kFrames:
    case Kind::kSeconds:
    case Kind::kTimeScale:
    case Kind::kExpectTimeScale:
      return name + " " + subject;
    case Kind::kCall:
    case Kind::kSet:
    case Kind::kRaise:
    case Kind::kExpectField:
      return name + " " + subject + (on.empty() ? "" : " on '" + on + "'");
    default:
      return name + " '" + subject + "'";
  }
}

}  // namespace ds
