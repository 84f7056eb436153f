/*
 * Turns one YAML entry of a scenario into a typed step, or reports what is wrong with it and
 * yields nothing. The work runs in a fixed order: find the step's name, gather its options,
 * resolve its subject, and only then check the value, since that last stage relies on what the
 * earlier ones looked up. Problems are collected in a shared error list instead of stopping at the
 * first, and a growing list is how a stage is known to have failed. Types, fields, operations, SDK
 * events and input names are all resolved here, so a misspelling is found before the scenario
 * runs. Values that depend on a live scene are decoded here only as a trial.
 */
#include "platform/scenario/step_parser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/app/keyboard.h"
#include "platform/engine/closest_name.h"
#include "platform/engine/codec.h"
#include "platform/engine/component.h"
#include "platform/engine/named_values.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/type_registry.h"
#include "platform/fps/input_names.h"
#include "platform/scenario/sdk_events.h"
#include "platform/scenario/step_forms.h"
#include "platform/scenario/value_compare.h"
#include "platform/sdk/ad_settings.h"

namespace ds {

using Kind = ScenarioStep::Kind;

// Compares the number of errors before and after, so problems left by earlier entries do not spoil
// this one. A step is returned only when it added none.
std::optional<ScenarioStep> StepParser::Parse(const YamlNode& entry) {
  const std::size_t before = errors_.size();
  if (!entry.IsMap()) {
    ctx_.Expected(entry, "a step, such as tap: Canvas/Button");
    return std::nullopt;
  }
  ScenarioStep step;
  step.source = entry;
  const StepForm* form = ReadName(entry, step);
  if (!form) return std::nullopt;
  // Both calls run even if the first finds a problem, so one pass reports faults in the options
  // and in the subject alike.
  ReadOptions(*form, entry, step);
  ReadSubject(*form, step);
  // ReadValue follows step.type, step.field, step.operation, step.namedValue and step.sdkEvent
  // without testing for null. Those are set only when the earlier stages succeeded, and a required
  // value is known to be present only then too.
  if (errors_.size() == before) ReadValue(step);
  if (errors_.size() != before) return std::nullopt;
  return step;
}

// The step may stand anywhere among the entry's keys, so all of them are scanned. The first step
// name found fills the step and any further one is an error: {tap: A, hold: B} stays a tap and
// complains about `hold`. The form is still returned then, and Parse rejects the entry by its
// error count.
const StepForm* StepParser::ReadName(const YamlNode& entry, ScenarioStep& step) {
  const StepForm* found = nullptr;
  for (const auto& kv : entry.entries()) {
    // A key that is a list or a mapping is treated as an empty name, which no form has.
    const std::string key = kv.first.IsScalar() ? kv.first.Scalar() : "";
    const StepForm* form = FindForm(key);
    if (form && found) {
      ctx_.Error(kv.first, "one step per entry: '" + key + "' follows '" +
                               std::string(found->name) + "' (start it with its own '-')");
    } else if (form) {
      found = form;
      step.kind = form->kind;
      step.name = key;
      step.mark = kv.first.Mark();
      step.subjectNode = kv.second;
    }
  }
  if (found) return found;
  // With a step named, a stray key is that step's problem (ReadOptions);
  // without one, the first key that is no option is a misspelt step.
  for (const auto& kv : entry.entries()) {
    if (!IsOptionName(kv.first.IsScalar() ? kv.first.Scalar() : "")) {
      const std::string key = kv.first.IsScalar() ? kv.first.Scalar() : "";
      ctx_.Error(kv.first, "unknown step " + DescribeNode(kv.first) + StepHint(key));
      return nullptr;
    }
  }
  // Reached when the entry is empty or holds nothing but option keys, such as {to: 3}.
  ctx_.Error(entry, "a step needs a name, such as tap: Canvas/Button");
  return nullptr;
}

// Stores each option in its own field of the step. A bad option is reported and the loop goes on,
// so what is left in the step may be incomplete; Parse throws such a step away.
void StepParser::ReadOptions(const StepForm& form, const YamlNode& entry, ScenarioStep& step) {
  std::vector<std::string> seen;
  for (const auto& kv : entry.entries()) {
    const std::string key = kv.first.IsScalar() ? kv.first.Scalar() : "";
    if (FindForm(key)) continue;  // the step itself, or one ReadName refused
    // The test for an empty key is needed because unused option slots are empty strings, so a
    // search for "" would succeed in most forms.
    if (key.empty() ||
        std::find(form.options.begin(), form.options.end(), key) == form.options.end()) {
      std::string takes = OptionNames(form);
      ctx_.Error(kv.first, "'" + step.name + "' takes no " + DescribeNode(kv.first) +
                               (takes.empty() ? "" : " (it takes " + takes + ")"));
      continue;
    }
    // YAML entries are walked as a plain list, so a repeated key arrives twice. The first value is
    // kept and the second is reported.
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
      ctx_.Error(kv.first, "'" + key + "' is given twice");
      continue;
    }
    seen.push_back(key);
    if (key == "on") {
      if (!kv.second.IsScalar() || kv.second.Scalar().empty()) {
        ctx_.Expected(kv.second, "an object path");
      }
      step.on = kv.second.IsScalar() ? kv.second.Scalar() : "";
      step.onNode = kv.second;
    } else if (key == "fps") {
      double fps = 0.0;
      // ReadNumber accepts 0, which is no usable frame rate and is refused here. The && also keeps
      // a value that failed to parse from being reported a second time, since fps is still 0 then.
      if (ReadNumber(kv.second, fps, "frames per second") && fps == 0.0) {
        ctx_.Expected(kv.second, "frames per second (more than 0)");
      }
      step.fps = static_cast<float>(fps);
    } else if (key == "times") {
      int times = 0;
      if (!kv.second.IsScalar() || !ParseInt(kv.second.Scalar(), times) || times < 0) {
        ctx_.Expected(kv.second, "a number of lines (a whole number, 0 or more)");
      }
      step.times = times;
    } else if (key == "within") {
      double within = 0.0;
      // A tolerance of 0 is accepted for the expectations, where it asks for an exact match, but
      // not for `aim at`.
      if (ReadNumber(kv.second, within, "a tolerance") && within == 0.0 &&
          form.kind == Kind::kAimAt) {
        ctx_.Expected(kv.second, "a tolerance in degrees (more than 0)");
      }
      step.within = within;
    } else if (key == "message") {
      if (!kv.second.IsScalar() || kv.second.Scalar().empty()) {
        ctx_.Expected(kv.second, "a text the message contains");
      }
      step.message = kv.second.IsScalar() ? kv.second.Scalar() : "";
    } else {
      // `to`, `is` and `arg` all land here. No form takes more than one of them, so a single value
      // field is enough, and the step's kind tells what it means.
      step.value = kv.second;
      step.hasValue = true;
    }
  }
  // hasValue can stand for the required option because that is `to` or `is` wherever one is
  // required. A null such as `is: ~` still counts as given.
  if (!form.required.empty() && !step.hasValue) {
    ctx_.Error(entry, "'" + step.name + "' needs '" + std::string(form.required) + "'");
  }
}

// Reads the step's own value as the form says. The two subjects handled first must come before the
// scalar test: a list of texts is no scalar, and the outcome codec reports bad nodes itself. For
// the rest, an empty or non-scalar value is refused with the form's own wording.
void StepParser::ReadSubject(const StepForm& form, ScenarioStep& step) {
  const YamlNode& node = step.subjectNode;
  if (form.subject == Subject::kTextList) return ReadTexts(form, step);
  if (form.subject == Subject::kVideoOutcome) {
    // The enum's own codec, so the message lists every name it takes.
    if (node.IsScalar()) step.subject = node.Scalar();
    return Codec<VideoOutcome>::Decode(node, step.videoOutcome, ctx_);
  }
  if (!node.IsScalar() || node.Scalar().empty()) return ctx_.Expected(node, form.expects);
  step.subject = node.Scalar();
  switch (form.subject) {
    case Subject::kScene: {
      // A plain number is a build index; a quoted one is a scene's name.
      int index = 0;
      const bool isIndex = !IsQuoted(node) && ParseInt(step.subject, index);
      if (isIndex && index < 0) ctx_.Expected(node, "a build index (0 or more)");
      // A count of -1 marks a scene given by name. So `load: 3` gives 3, while `load: "3"` and
      // `load: Menu` both give -1 and leave the text in subject. That is why a negative index has
      // to be an error.
      step.count = isIndex ? index : -1;
      return;
    }
    case Subject::kFrames:
      if (!ParseInt(step.subject, step.count) || step.count < 0) {
        ctx_.Expected(node, "a number of frames (0 or more)");
      }
      return;
    case Subject::kNumber:
      ReadNumber(node, step.number, form.expects);
      return;
    case Subject::kOperation:
    case Subject::kField:
    case Subject::kEvent:
      return ReadMember(form, step);
    case Subject::kType:
      // Null when the type is unknown, but FindType has then reported it and the step is dropped.
      step.type = FindType(step.subject, node);
      return;
    case Subject::kValueName:
      return ReadValueName(step);
    case Subject::kSdkEvent:
      // Points into the constant event table, so the step can keep it without owning it.
      step.sdkEvent = FindSdkEvent(step.subject);
      if (!step.sdkEvent) {
        ctx_.Error(node, "unknown SDK event '" + step.subject + "'" +
                             DidYouMean(step.subject, SdkEventNames()));
      }
      return;
    case Subject::kFlag:
      Codec<bool>::Decode(node, step.expectedFlag, ctx_);
      return;
    case Subject::kInputName:
      return ReadInputName(step);
    case Subject::kTouchInput:
      return ReadTouchName(step);
    case Subject::kKeyName:
      if (!Keyboard::IsKeyName(step.subject)) {
        ctx_.Error(node, "unknown key '" + step.subject + "'" +
                             DidYouMean(step.subject, Keyboard::KeyNames()));
      }
      return;
    // Plain text needs no more than the copy made above. The other two returned before the switch
    // and are listed so that it covers every Subject.
    case Subject::kText:
    case Subject::kVideoOutcome:
    case Subject::kTextList:
      return;
  }
}

// An empty list is refused, as there would be nothing to look for. Each bad item is reported on
// its own and the good ones are kept in file order.
void StepParser::ReadTexts(const StepForm& form, ScenarioStep& step) {
  const YamlNode& node = step.subjectNode;
  if (!node.IsSequence() || node.size() == 0) return ctx_.Expected(node, form.expects);
  for (const auto& item : node.items()) {
    if (!item.IsScalar() || item.Scalar().empty()) {
      ctx_.Expected(item, "a text to look for");
      continue;
    }
    step.texts.push_back(item.Scalar());
  }
}

// `press` and `input` name a control of the player's input record
// ("pausePress", "moveY"); `press` also takes a touch button ("Pause"). The two
// sets of names never meet, so the name tells which is meant.
void StepParser::ReadInputName(ScenarioStep& step) {
  // Touch names are tried first. A touch button under `press` changes the step's kind to
  // kPressButton, so later code must go by the kind and not by the step's name, which remains
  // "press". Any other touch input here is an error that names the right step.
  if (const auto touch = FindTouchInput(step.subject)) {
    if (step.kind == Kind::kPress && *touch == TouchInputKind::kButton) {
      step.kind = Kind::kPressButton;
      return;
    }
    return WrongTouchKind(step, *touch);
  }
  // The lookup works on a record, so an empty one is handed in. Only whether the control exists
  // and whether it is an axis matter here.
  InputRecord scratch;
  const RecordControl control = FindInputControl(scratch, step.subject);
  if (!control) {
    std::vector<std::string_view> names = InputControlNames();
    // Touch buttons are suggested only for `press`, since `input` would refuse them.
    if (step.kind == Kind::kPress) {
      for (std::string_view name : TouchInputNames(TouchInputKind::kButton)) names.push_back(name);
    }
    return ctx_.Error(step.subjectNode, "unknown input control '" + step.subject + "'" +
                                            DidYouMean(step.subject, names));
  }
  // A press needs something that is on or off, and an axis takes a number instead.
  if (step.kind == Kind::kPress && control.axis) {
    ctx_.Error(step.subjectNode, "'" + step.subject + "' is an axis: set it with 'input'");
  }
}

// `hold`, `release`, `stick` and `axis` name an input of the touch-controls
// layer of the kind they work.
void StepParser::ReadTouchName(ScenarioStep& step) {
  // `hold` and `release` both fall through to the button kind.
  const TouchInputKind wanted = step.kind == Kind::kStick  ? TouchInputKind::kStick
                                : step.kind == Kind::kAxis ? TouchInputKind::kAxis
                                                           : TouchInputKind::kButton;
  const auto found = FindTouchInput(step.subject);
  if (found && *found == wanted) return;
  if (found) return WrongTouchKind(step, *found);
  // Before calling the name unknown, see whether it belongs to the other set of names, which earns
  // a more helpful message than a spelling hint.
  InputRecord scratch;
  if (FindInputControl(scratch, step.subject)) {
    return ctx_.Error(step.subjectNode, "'" + step.subject +
                                            "' is a control of the player's input record, not "
                                            "a touch input: set it with 'input'");
  }
  // All three kinds are offered, not just the wanted one. A misspelt stick under `hold` is then
  // still recognised, and the corrected name leads to the message about the right step.
  std::vector<std::string_view> names;
  for (TouchInputKind kind :
       {TouchInputKind::kButton, TouchInputKind::kAxis, TouchInputKind::kStick}) {
    for (std::string_view name : TouchInputNames(kind)) names.push_back(name);
  }
  ctx_.Error(step.subjectNode,
             "unknown touch input '" + step.subject + "'" + DidYouMean(step.subject, names));
}

// A touch input named in a step that works another kind: which step works it.
void StepParser::WrongTouchKind(const ScenarioStep& step, TouchInputKind kind) {
  const std::string name = "'" + step.subject + "'";
  switch (kind) {
    case TouchInputKind::kButton:
      return ctx_.Error(step.subjectNode, name +
                                              " is a touch button: work it with 'press', "
                                              "'hold' and 'release'");
    case TouchInputKind::kAxis:
      return ctx_.Error(step.subjectNode, name + " is a touch axis: set it with 'axis'");
    case TouchInputKind::kStick:
      return ctx_.Error(step.subjectNode, name + " is a touch stick: set it with 'stick'");
  }
}

// Finds the named value and keeps the pointer that ReadValue later uses for its check. A value
// without a setter may be expected but not set, so only `set value` is refused for it.
void StepParser::ReadValueName(ScenarioStep& step) {
  const NamedValues& values = NamedValues::Global();
  step.namedValue = values.Find(step.subject);
  if (!step.namedValue) {
    return ctx_.Error(step.subjectNode, "unknown value '" + step.subject + "'" +
                                            DidYouMean(step.subject, values.Names()));
  }
  if (step.kind == Kind::kSetValue && !step.namedValue->set) {
    ctx_.Error(step.subjectNode, "'" + step.subject + "' can only be read");
  }
}

// Reports an unknown name itself and returns null, so callers need only stop and must not add a
// second error.
const TypeInfo* StepParser::FindType(const std::string& name, const YamlNode& at) {
  const TypeRegistry& types = TypeRegistry::Global();
  const TypeInfo* type = types.Find(name);
  if (!type) {
    ctx_.Error(at, "unknown component type '" + name + "' (is it registered?)" +
                       DidYouMean(name, types.Names()));
  }
  return type;
}

// Splits the subject at its first dot: "Door.open" gives type "Door" and member "open", and any
// later dot stays in the member. The type has to be found first, because the member and the
// suggestions for it come from that type.
void StepParser::ReadMember(const StepForm& form, ScenarioStep& step) {
  const std::size_t dot = step.subject.find('.');
  if (dot == std::string::npos) return ctx_.Expected(step.subjectNode, form.expects);
  const std::string typeName = step.subject.substr(0, dot);
  const std::string member = step.subject.substr(dot + 1);
  step.type = FindType(typeName, step.subjectNode);
  if (!step.type) return;
  if (form.subject == Subject::kOperation) {
    step.operation = step.type->FindOperation(member);
    if (!step.operation) {
      std::vector<std::string_view> names;
      for (const OperationInfo& op : step.type->operations) names.push_back(op.name);
      ctx_.Error(step.subjectNode,
                 typeName + " has no operation '" + member + "'" + DidYouMean(member, names));
    }
    return;
  }
  // Scene events are looked up among the type's fields and told apart by their event flag. A plain
  // field named in `raise` is therefore found here and then refused below.
  step.field = step.type->FindField(member);
  if (!step.field) {
    std::vector<std::string_view> names;
    for (const FieldInfo& field : step.type->fields) names.push_back(field.name);
    ctx_.Error(step.subjectNode,
               typeName + " has no field '" + member + "'" + DidYouMean(member, names));
  } else if (form.subject == Subject::kEvent && !step.field->event) {
    ctx_.Error(step.subjectNode, step.subject + " is not a scene event");
  }
}

// Checks or decodes the option value by kind, once everything else about the step is known to be
// good. Kinds without a case, such as `tap`, or `expect value` with its `is`, get no check of a
// value here.
void StepParser::ReadValue(ScenarioStep& step) {
  switch (step.kind) {
    case Kind::kCall:
      return CheckArgument(step);
    case Kind::kSet:
    case Kind::kExpectField:
      return CheckFieldValue(step);
    case Kind::kMove:
      // Safe to read without testing hasValue, since the form requires `to`. The same holds for
      // the other cases that decode step.value directly.
      return Codec<glm::vec3>::Decode(step.value, step.position, ctx_);
    case Kind::kExpectText:
      if (!step.value.IsScalar()) ctx_.Expected(step.value, "a text");
      return;
    case Kind::kExpectActive:
    case Kind::kExpectActiveSelf:
      return Codec<bool>::Decode(step.value, step.expectedFlag, ctx_);
    case Kind::kExpectEnabled:
    case Kind::kExpectPlaying:
      // Without `is:` they expect true.
      if (step.hasValue) Codec<bool>::Decode(step.value, step.expectedFlag, ctx_);
      return;
    case Kind::kExpectPosition:
    case Kind::kExpectRotation:
      return Codec<glm::vec3>::Decode(step.value, step.position, ctx_);
    case Kind::kSetValue:
      // Only tests that the text suits the named value; the value is set when the step runs.
      return step.namedValue->check(step.value, ctx_);
    case Kind::kInput:
      // An axis takes a number, a flag true or false.
      if (IsInputAxis(step.subject)) return Codec<float>::Decode(step.value, step.axis, ctx_);
      return Codec<bool>::Decode(step.value, step.expectedFlag, ctx_);
    case Kind::kAxis:
      return Codec<float>::Decode(step.value, step.axis, ctx_);
    case Kind::kStick:
      return ReadStick(step);
    case Kind::kRaiseSdkEvent:
      return CheckSdkArguments(step);
    case Kind::kWriteStore:
      // Typed as the file's `store keys` are; `to: ~` is refused there too.
      step.storeValue = StoreValue::FromYaml(step.value, ctx_);
      return;
    case Kind::kExpectStore:
      // `is: ~` expects the key to be absent.
      if (!step.value.IsNull()) step.storeValue = StoreValue::FromYaml(step.value, ctx_);
      return;
    default:
      return;
  }
}

// A stick is held somewhere inside its square: -1 to 1 on each axis.
void StepParser::ReadStick(ScenarioStep& step) {
  const std::size_t before = errors_.size();
  Codec<glm::vec2>::Decode(step.value, step.stick, ctx_);
  // Stops after a failed decode, so the range test does not add a second error for the same value.
  if (errors_.size() != before) return;
  // Each axis is limited separately, so the corner [1, 1] is accepted although its length is about
  // 1.41, while [0, 1.2] is refused.
  if (std::abs(step.stick.x) > 1.0f || std::abs(step.stick.y) > 1.0f) {
    ctx_.Expected(step.value, "a stick position [x, y], each from -1 to 1");
  }
}

// Compares what the operation declares with what the entry gave: an argument too many and one too
// few are both errors. This is where `arg` becomes required or forbidden for `call`, as the form
// only says it is allowed. A fitting argument is then decoded once as a trial.
void StepParser::CheckArgument(const ScenarioStep& step) {
  const ArgKind kind = step.operation->argument;
  if (kind == ArgKind::kNone && step.hasValue) {
    return ctx_.Error(step.value, step.subject + " takes no argument");
  }
  if (kind != ArgKind::kNone && !step.hasValue) {
    return ctx_.Error(step.subjectNode, step.subject + " needs an argument: arg: (" +
                                            std::string(ArgKindName(kind)) + ")");
  }
  if (kind == ArgKind::kNone) return;
  // Decoded again when the step runs, where object paths can be resolved.
  Value scratch;
  // A separate context over the same error list: failures still count towards Parse's total, while
  // ctx_ itself is left as it was.
  DecodeContext check(file_, errors_);
  DecodeArgument(kind, step.value, scratch, check);
}

// Must run before the event's own check, because an event without arguments never looks at the
// node and would silently accept a stray `arg`.
void StepParser::CheckSdkArguments(const ScenarioStep& step) {
  const SdkEvent& event = *step.sdkEvent;
  if (event.argumentCount == 0 && step.hasValue) {
    return ctx_.Error(step.value, step.subject + " takes no argument");
  }
  if (event.argumentCount > 0 && !step.hasValue) {
    return ctx_.Error(step.subjectNode,
                      step.subject + " needs an argument: arg: (" + event.arguments + ")");
  }
  DecodeContext check(file_, errors_);
  // Decodes the arguments without a host, so nothing is raised. For two arguments, a list of three
  // is reported here, before the scenario starts.
  event.Check(step.value, check);
}

// Shared by `set` and `expect field`, so an expected value must be valid text for the field just
// as an assigned one must.
void StepParser::CheckFieldValue(const ScenarioStep& step) {
  // A detached component of the type takes the value, so that every field
  // type checks its own text; references are resolved only when the step runs.
  std::unique_ptr<Component> scratch = step.type->create();
  DecodeContext check(file_, errors_);
  // Gives the decoder the field's name for its messages.
  check.field = std::string(step.field->name);
  // The decoder writes into the temporary component through the pointer that self() provides, so
  // the component has to live until this call returns. The decoded value is then discarded with
  // it.
  step.field->decode(step.type->self(scratch.get()), step.value, check);
}

// Accepts 0 and above and reports anything else under the name in `what`. On failure `out` is left
// untouched, which callers rely on when they start it at 0. The text is parsed as a float and then
// widened, so "0.1" arrives as about 0.100000001 and should not be compared with the double 0.1.
bool StepParser::ReadNumber(const YamlNode& node, double& out, std::string_view what) {
  float value = 0.0f;
  if (!node.IsScalar() || !ParseFloat(node.Scalar(), value) || value < 0.0f) {
    ctx_.Expected(node, std::string(what) + " (0 or more)");
    return false;
  }
  out = value;
  return true;
}

}  // namespace ds
