/*
 * Holds the grammar of scenario steps as one constant table, with a row for each step name saying
 * what its own value is and which further keys it takes. The parser looks a key up here first,
 * then lets the row steer how the options and the subject are read, so most checks on a step's
 * shape need no code of their own. The remaining functions turn the same table into text for error
 * messages. The separate list of option names has to be kept in step with the table by hand.
 */
#include "platform/scenario/step_forms.h"

#include <vector>

#include "platform/engine/closest_name.h"

namespace ds {

namespace {

using Kind = ScenarioStep::Kind;

// Each row gives the name, kind, subject, text for messages, up to three options and the one that
// is required. For example, "set" takes `on` and `to` and fails without `to`. The size must equal
// the number of rows: with a larger one the spare rows would have an empty name, and FindForm("")
// would match them, although the parser uses "" for keys that are not scalars. `arg` is not marked
// as required, since that depends on the operation or event named.
constexpr std::array<StepForm, 53> kForms{{
    {"load", Kind::kLoad, Subject::kScene, "a scene name or build index"},
    {"frames", Kind::kFrames, Subject::kFrames, "a number of frames", {"fps"}},
    {"seconds", Kind::kSeconds, Subject::kNumber, "a number of seconds", {"fps"}},
    {"time scale", Kind::kTimeScale, Subject::kNumber, "a time scale"},
    {"call", Kind::kCall, Subject::kOperation, "Type.Operation", {"on", "arg"}},
    {"set", Kind::kSet, Subject::kField, "Type.field", {"on", "to"}, "to"},
    {"raise", Kind::kRaise, Subject::kEvent, "Type.event", {"on"}},
    {"tap", Kind::kTap, Subject::kText, "an object path"},
    {"move", Kind::kMove, Subject::kText, "an object path", {"to"}, "to"},
    {"write store", Kind::kWriteStore, Subject::kText, "a store key", {"to"}, "to"},
    {"ad videos", Kind::kAdVideos, Subject::kVideoOutcome, "how videos end"},
    {"activate", Kind::kActivate, Subject::kText, "an object path"},
    {"deactivate", Kind::kDeactivate, Subject::kText, "an object path"},
    {"enable", Kind::kEnable, Subject::kType, "a component type", {"on"}},
    {"disable", Kind::kDisable, Subject::kType, "a component type", {"on"}},
    {"destroy", Kind::kDestroy, Subject::kText, "an object path"},
    {"set value", Kind::kSetValue, Subject::kValueName, "a value's name", {"to"}, "to"},
    {"load in background", Kind::kLoadInBackground, Subject::kScene, "a scene name"},
    {"allow activation", Kind::kAllowActivation, Subject::kFlag, "true or false"},
    {"raise sdk event", Kind::kRaiseSdkEvent, Subject::kSdkEvent, "an SDK event's name", {"arg"}},
    // `press` takes a touch button or a flag of the input record; the parser
    // tells them apart by name.
    {"press", Kind::kPress, Subject::kInputName, "an input control's name", {"fps"}},
    {"input", Kind::kInput, Subject::kInputName, "an input control's name", {"to"}, "to"},
    {"hold", Kind::kHold, Subject::kTouchInput, "a touch button's name"},
    {"release", Kind::kRelease, Subject::kTouchInput, "a touch button's name"},
    {"stick", Kind::kStick, Subject::kTouchInput, "a touch stick's name", {"to"}, "to"},
    {"axis", Kind::kAxis, Subject::kTouchInput, "a touch axis's name", {"to"}, "to"},
    {"aim at", Kind::kAimAt, Subject::kText, "an object path", {"within", "fps"}},
    {"key", Kind::kKey, Subject::kKeyName, "a keyboard key's name", {"fps"}},
    {"wait for web", Kind::kWaitForWeb, Subject::kNumber, "a number of seconds (wall time)"},
    {"expect field", Kind::kExpectField, Subject::kField, "Type.field", {"on", "is"}, "is"},
    {"expect text", Kind::kExpectText, Subject::kText, "an object path", {"is"}, "is"},
    {"expect active", Kind::kExpectActive, Subject::kText, "an object path", {"is"}, "is"},
    {"expect active self", Kind::kExpectActiveSelf, Subject::kText, "an object path", {"is"}, "is"},
    {"expect store", Kind::kExpectStore, Subject::kText, "a store key", {"is"}, "is"},
    {"expect time scale", Kind::kExpectTimeScale, Subject::kNumber, "a time scale", {"within"}},
    {"expect scene", Kind::kExpectScene, Subject::kText, "a scene name"},
    {"expect log", Kind::kExpectLog, Subject::kText, "a text to look for", {"times"}},
    {"expect no log", Kind::kExpectNoLog, Subject::kText, "a text to look for"},
    {"expect analytics", Kind::kExpectAnalytics, Subject::kText, "an event text"},
    {"expect no analytics", Kind::kExpectNoAnalytics, Subject::kText, "an event text"},
    {"expect sound", Kind::kExpectSound, Subject::kText, "a clip name"},
    {"expect no sound", Kind::kExpectNoSound, Subject::kText, "a clip name"},
    {"expect exists", Kind::kExpectExists, Subject::kText, "an object path"},
    {"expect missing", Kind::kExpectMissing, Subject::kText, "an object path"},
    {"expect enabled", Kind::kExpectEnabled, Subject::kType, "a component type", {"on", "is"}},
    {"expect position",
     Kind::kExpectPosition,
     Subject::kText,
     "an object path",
     {"is", "within"},
     "is"},
    {"expect rotation",
     Kind::kExpectRotation,
     Subject::kText,
     "an object path",
     {"is", "within"},
     "is"},
    {"expect playing", Kind::kExpectPlaying, Subject::kText, "an object path", {"is"}},
    {"expect audio paused", Kind::kExpectAudioPaused, Subject::kFlag, "true or false"},
    {"expect value", Kind::kExpectValue, Subject::kValueName, "a value's name", {"is"}, "is"},
    {"expect load fails",
     Kind::kExpectLoadFails,
     Subject::kScene,
     "a scene name or build index",
     {"message"}},
    {"expect load progress", Kind::kExpectLoadProgress, Subject::kNumber, "a progress (0 to 1)"},
    {"expect log in order", Kind::kExpectLogInOrder, Subject::kTextList,
     "a list of texts to look for"},
}};

// Keeps the order of the table. The views refer to string literals, so they stay valid after the
// vector is gone.
std::vector<std::string_view> StepNameList() {
  std::vector<std::string_view> names;
  for (const StepForm& form : kForms) names.push_back(form.name);
  return names;
}

}  // namespace

// Matches the whole name exactly, spaces included, so "expect  log" with two spaces is not found.
// The pointer refers to the constant table and stays valid for the whole run.
const StepForm* FindForm(std::string_view name) {
  for (const StepForm& form : kForms) {
    if (form.name == name) return &form;
  }
  return nullptr;
}

// This must name each option used in kForms. If one were left out, an entry with that key but no
// step would be reported as a misspelt step instead of one without a name. No option may share a
// step's name either, because the parser skips step names when it reads options.
bool IsOptionName(std::string_view key) {
  return key == "on" || key == "arg" || key == "to" || key == "is" || key == "fps" ||
         key == "times" || key == "within" || key == "message";
}

// "(did you mean 'tap'?)" when a step is close, else every step there is.
std::string StepHint(std::string_view wanted) {
  const std::vector<std::string_view> names = StepNameList();
  // A close match wins, and the long list is built only when there is none.
  if (std::string hint = DidYouMean(wanted, names); !hint.empty()) return hint;
  std::string list;
  // Gives " (steps: load, frames, seconds, ...)". The leading space lets the caller append the
  // hint directly to its message.
  for (std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  return " (steps: " + list + ")";
}

// Returns "on, arg" for `call` and an empty string for `tap`, which the caller tests to leave out
// its "(it takes ...)" part.
std::string OptionNames(const StepForm& form) {
  std::string names;
  for (std::string_view option : form.options) {
    // Rows with fewer than three options are padded with empty names, which must not show up as
    // stray commas.
    if (!option.empty()) names += (names.empty() ? "" : ", ") + std::string(option);
  }
  return names;
}

}  // namespace ds
