#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include "platform/engine/yaml_node.h"

#include "platform/scenario/store_value.h"
#include "platform/sdk/ad_settings.h"

namespace ds {

struct FieldInfo;
struct NamedValue;
struct OperationInfo;
struct SdkEvent;
struct TypeInfo;

// One checked step of a scenario file. Which members are used depends on the
// kind; values that need the running world (field values, arguments naming
// objects) are kept as YAML and decoded when the step runs.
struct ScenarioStep {
  enum class Kind {
    kLoad,
    kFrames,
    kSeconds,
    kTimeScale,
    kCall,
    kSet,
    kRaise,
    kTap,
    kMove,
    kWriteStore,
    kAdVideos,
    kActivate,
    kDeactivate,
    kEnable,
    kDisable,
    kDestroy,
    kSetValue,
    kLoadInBackground,
    kAllowActivation,
    kRaiseSdkEvent,
    kPress,
    kInput,
    kPressButton,
    kHold,
    kRelease,
    kStick,
    kAxis,
    kAimAt,
    kKey,
    kWaitForWeb,
    kExpectField,
    kExpectText,
    kExpectActive,
    kExpectActiveSelf,
    kExpectStore,
    kExpectTimeScale,
    kExpectScene,
    kExpectLog,
    kExpectNoLog,
    kExpectAnalytics,
    kExpectNoAnalytics,
    kExpectSound,
    kExpectNoSound,
    kExpectExists,
    kExpectMissing,
    kExpectEnabled,
    kExpectPosition,
    kExpectRotation,
    kExpectPlaying,
    kExpectAudioPaused,
    kExpectValue,
    kExpectLoadFails,
    kExpectLoadProgress,
    kExpectLogInOrder,
  };

  Kind kind = Kind::kFrames;
  std::string name;  // as written: "expect text"
  YamlMark mark;     // the step's key
  YamlNode source;   // the whole entry, as a recording of the run keeps it

  // The step's own value as written: an object path, "Type.member", a scene
  // name, a store key, a text to look for, a number.
  std::string subject;
  YamlNode subjectNode;
  // `on:`: the object carrying the component; empty means the first active
  // one in the world.
  std::string on;
  YamlNode onNode;

  const TypeInfo* type = nullptr;
  const FieldInfo* field = nullptr;
  const OperationInfo* operation = nullptr;
  const NamedValue* namedValue = nullptr;  // `set value`, `expect value`
  const SdkEvent* sdkEvent = nullptr;      // `raise sdk event`
  // The argument, the value to set or the expected value (arg, to, is).
  YamlNode value;
  bool hasValue = false;  // a default YamlNode is a null value, not "none"

  int count = 0;        // frames; the build index of `load`, or -1 for a name
  double number = 0.0;  // seconds, a time scale
  float fps = 60.0f;
  bool expectedFlag = true;  // `is:` of the true/false expectations, `allow activation`
  float axis = 0.0f;         // `input` on an axis, `axis`: the value it holds
  glm::vec2 stick{0.0f};     // `stick`: where it is held, each axis from -1 to 1
  glm::vec3 position{0.0f};  // `move`, `expect position`; degrees for `expect rotation`
  // `write store`: the value to write; `expect store`: the value expected, or
  // nothing when the key must be absent.
  std::optional<StoreValue> storeValue;
  VideoOutcome videoOutcome = VideoOutcome::Completed;  // `ad videos`
  // `expect log` with `times:`: exactly this many lines contain the text;
  // without it, at least one.
  std::optional<int> times;
  // `expect position`, `expect rotation` and `aim at`: how far off may pass
  // (units, degrees); nothing for the step's default.
  std::optional<double> within;
  // `expect load fails`: a text one of the load's errors must contain.
  std::optional<std::string> message;
  // `expect log in order`: the texts, each in a later line than the one before.
  std::vector<std::string> texts;

  // Expectations follow the actions in Kind.
  bool IsExpectation() const { return kind >= Kind::kExpectField; }
  // "expect text 'Canvas/Score'", as messages name the step.
  std::string Describe() const;
};

}  // namespace ds
