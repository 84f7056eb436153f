/*
 * Builds the text that names a step in messages, with its form chosen by kind.
 */
#include "platform/scenario/scenario_step.h"

#include "platform/scenario/value_compare.h"

namespace ds {

std::string ScenarioStep::Describe() const {
  switch (kind) {
    case Kind::kFrames:
    case Kind::kSeconds:
    case Kind::kTimeScale:
    case Kind::kExpectTimeScale:
    case Kind::kSetValue:
    case Kind::kExpectValue:
    case Kind::kRaiseSdkEvent:
    case Kind::kAllowActivation:
    case Kind::kExpectAudioPaused:
    case Kind::kExpectLoadProgress:
    case Kind::kWaitForWeb:
      return name + " " + subject;
    case Kind::kExpectLogInOrder:
      // The subject is a YAML node here, so it is shown from that.
      return name + " " + ShowYaml(subjectNode);
    case Kind::kCall:
    case Kind::kSet:
    case Kind::kRaise:
    case Kind::kExpectField:
    case Kind::kEnable:
    case Kind::kDisable:
    case Kind::kExpectEnabled:
      // Gives "call Door.Open on 'Level/Door'", or just "call Door.Open" without `on`.
      return name + " " + subject + (on.empty() ? "" : " on '" + on + "'");
    default:
      // A kind not listed above gets its subject in quotes.
      return name + " '" + subject + "'";
  }
}

}  // namespace ds
