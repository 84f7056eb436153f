/*
 * Turns one parsed step into calls on the running host and reports how it went. Run gives each
 * step its own error list and a decode context writing to it, then switches on the kind; the
 * helpers look up the object or component, act, and add to that list when they cannot. Whether the
 * list is empty at the end decides between done and broken. The resolver and the touch helper live
 * as long as the runner, while the world, the input record and the keyboard keep what one step did
 * for the next.
 */
#include "platform/scenario/step_runner.h"

#include "platform/app/keyboard.h"
#include "platform/engine/host.h"
#include "platform/engine/named_values.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/scene_manager.h"
#include "platform/fps/input_names.h"
#include "platform/scenario/sdk_events.h"
#include "platform/scenario/view_aimer.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/web_requests.h"

namespace ds {

using Kind = ScenarioStep::Kind;

// The host is kept by reference, and its world is handed to the resolver here, so both must
// outlive the runner.
StepRunner::StepRunner(Host& host, std::string file)
    : host_(host), file_(std::move(file)), resolver_(host.world()), touch_(host) {}

StepResult StepRunner::Run(const ScenarioStep& step) {
  // The context reports into this list, so a helper that calls ctx.Error breaks the step without
  // returning anything.
  std::vector<LoadError> errors;
  DecodeContext ctx(file_, errors);
  ctx.world = &host_.world();
  switch (step.kind) {
    case Kind::kLoad:
      Load(step, ctx, errors);
      break;
    case Kind::kFrames:
      // The rate becomes a frame length: 60 frames per second gives about 0.0167 seconds a frame.
      // The rate must not be zero.
      host_.RunFrames(step.count, 1.0f / step.fps);
      break;
    case Kind::kSeconds:
      host_.RunSeconds(step.number, step.fps);
      break;
    case Kind::kTimeScale:
      host_.clock().SetTimeScale(static_cast<float>(step.number));
      break;
    case Kind::kCall:
      Call(step, ctx);
      break;
    case Kind::kSet:
      Set(step, ctx);
      break;
    case Kind::kRaise:
      Raise(step, ctx);
      break;
    case Kind::kTap:
      // Object has already reported a missing object when it returns null, so the object steps
      // simply do nothing then.
      if (GameObject* object = Object(step, ctx)) host_.Tap(*object);
      break;
    case Kind::kMove:
      if (GameObject* object = Object(step, ctx)) object->transform().SetPosition(step.position);
      break;
    case Kind::kWriteStore:
      // The store's own write, as the `store keys` before the first step.
      step.storeValue->WriteTo(host_.store(), step.subject);
      break;
    case Kind::kAdVideos:
      host_.Service<AdNetwork>().SetVideoOutcome(step.videoOutcome);
      break;
    case Kind::kActivate:
    case Kind::kDeactivate:
      if (GameObject* object = Object(step, ctx)) object->SetActive(step.kind == Kind::kActivate);
      break;
    case Kind::kEnable:
    case Kind::kDisable:
      if (Component* target = Target(step, ctx)) target->SetEnabled(step.kind == Kind::kEnable);
      break;
    case Kind::kDestroy:
      // As the game's own Destroy: gone at the end of the next frame.
      if (GameObject* object = Object(step, ctx)) host_.world().Destroy(*object);
      break;
    case Kind::kSetValue:
      step.namedValue->set(host_, step.value, ctx);
      break;
    case Kind::kLoadInBackground:
      LoadInBackground(step, ctx, errors);
      break;
    case Kind::kAllowActivation:
      // A finished load can stay in backgroundLoad, so isDone is checked too: the flag is only
      // changed on a load still under way.
      if (const auto& load = host_.scenes().backgroundLoad(); load && !load->isDone()) {
        load->allowSceneActivation = step.expectedFlag;
      } else {
        ctx.Error(step.subjectNode, "no background load is running");
      }
      break;
    case Kind::kRaiseSdkEvent:
      step.sdkEvent->raise(&host_, step.value, ctx);
      break;
    case Kind::kPress:
      Press(step);
      break;
    case Kind::kInput:
      Input(step);
      break;
    case Kind::kPressButton:
      touch_.Press(step.subject, 1.0f / step.fps);
      break;
    case Kind::kHold:
      touch_.Hold(step.subject);
      break;
    case Kind::kRelease:
      touch_.Release(step.subject);
      break;
    case Kind::kStick:
      touch_.Stick(step.subject, step.stick);
      break;
    case Kind::kAxis:
      touch_.Axis(step.subject, step.axis);
      break;
    case Kind::kAimAt:
      AimAt(step, ctx);
      break;
    case Kind::kKey:
      PressKey(step);
      break;
    case Kind::kWaitForWeb:
      // The network runs on wall time; the frames stay where they are, so a
      // replay is the same frame by frame however fast the answer came.
      if (!host_.Service<WebRequests>().WaitForAnswers(step.number)) {
        // The message shows the seconds as text from the subject, while the wait itself uses the
        // parsed number.
        ctx.Error(step.subjectNode,
                  "the game's web requests got no answer in " + step.subject + " seconds");
      }
      break;
    default:
      // Kinds without a case above end here, so a new action needs its own case or it is reported
      // as an expectation.
      ctx.Error(step.subjectNode, "'" + step.name + "' is an expectation, not an action");
      break;
  }
  // This returns done or broken, never failed: an action has no expected value to miss.
  return errors.empty() ? StepResult::Done() : StepResult::Broken(std::move(errors));
}

// A count of zero or more picks the scene by its index and replaces the name; a negative count
// means the subject is the name. With count 2 the scene is whatever SceneNameAt(2) returns, and an
// empty result means there is nothing to load.
void StepRunner::Load(const ScenarioStep& step, DecodeContext& ctx,
                      std::vector<LoadError>& errors) {
  // Scene errors are collected apart so that the summary line can go in front of them; they are
  // dropped when the load succeeds.
  std::vector<LoadError> sceneErrors;
  SceneManager& scenes = host_.scenes();
  std::optional<std::string> name = step.subject;
  if (step.count >= 0) name = scenes.SceneNameAt(step.count, &sceneErrors);
  if (name && scenes.LoadSceneNow(*name, &sceneErrors)) return;
  ctx.Error(step.subjectNode, name ? "scene '" + *name + "' did not load" : "no scene to load");
  errors.insert(errors.end(), sceneErrors.begin(), sceneErrors.end());
}

// Chooses the scene by index or name as Load does, but runs no frame. The step is done once the
// load has been requested, so a later step has to run the frames that carry it on.
void StepRunner::LoadInBackground(const ScenarioStep& step, DecodeContext& ctx,
                                  std::vector<LoadError>& errors) {
  std::vector<LoadError> sceneErrors;
  std::optional<std::string> name = step.subject;
  if (step.count >= 0) name = host_.scenes().SceneNameAt(step.count, &sceneErrors);
  if (!name) {
    ctx.Error(step.subjectNode, "no scene to load");
    errors.insert(errors.end(), sceneErrors.begin(), sceneErrors.end());
    return;
  }
  // Read and checked at the end of the next frame, as the game's loading screen's.
  host_.scenes().LoadSceneAsync(*name);
}

// A control pressed as a player presses it: down for one frame, then up.
void StepRunner::Press(const ScenarioStep& step) {
  // The name must belong to a control with a flag. The pointer reaches into the input record and
  // is used again after the frame to lift the control.
  bool* flag = FindInputControl(host_.Service<InputState>().record, step.subject).flag;
  *flag = true;
  host_.RunFrames(1, 1.0f / step.fps);
  *flag = false;
}

// A control held at a value (a stick, a held button) until a later step moves it.
void StepRunner::Input(const ScenarioStep& step) {
  // Writes whichever of the two parts the control has, and runs no frame: the value is seen when a
  // later step runs one.
  const RecordControl control = FindInputControl(host_.Service<InputState>().record, step.subject);
  if (control.axis) *control.axis = step.axis;
  if (control.flag) *control.flag = step.expectedFlag;
}

// A key pressed as a player taps it: down for one frame, then up. A key
// still held is lifted first, so the tap is still a press.
void StepRunner::PressKey(const ScenarioStep& step) {
  Keyboard& keyboard = host_.Service<Keyboard>();
  keyboard.SetKey(step.subject, false);
  keyboard.SetKey(step.subject, true);
  // The frame has to run between down and up, or the game would never see the key held.
  host_.RunFrames(1, 1.0f / step.fps);
  keyboard.SetKey(step.subject, false);
}

// A step without its own tolerance uses the aimer's default. Aim runs frames itself, so game time
// moves on during this step.
void StepRunner::AimAt(const ScenarioStep& step, DecodeContext& ctx) {
  GameObject* target = Object(step, ctx);
  if (!target) return;
  ViewAimer aimer(host_);
  if (auto why =
          aimer.Aim(*target, step.within.value_or(ViewAimer::kDefaultDegrees), 1.0f / step.fps)) {
    ctx.Error(step.subjectNode, "cannot aim at it: " + *why);
  }
}

// Finds the component, prepares the argument and only then calls the operation, so a bad argument
// never reaches the game.
void StepRunner::Call(const ScenarioStep& step, DecodeContext& ctx) {
  Component* target = Target(step, ctx);
  if (!target) return;
  const OperationInfo& operation = *step.operation;
  Value argument;
  if (operation.argument != ArgKind::kNone) {
    DecodeArgument(operation.argument, step.value, argument, ctx);
    // Decoding may leave work that needs the live world, such as looking up references. It has to
    // run before the error check, which would otherwise miss its failures.
    ctx.RunDeferred(resolver_);
    if (ctx.HasErrors()) return;
  }
  host_.world().Guarded(*target, operation.name, [&] { operation.call(*target, argument); });
}

// Decodes straight into the live component: self turns the component pointer into the one the
// field's decoder expects. The deferred work follows, so the field is complete before the next
// step.
void StepRunner::Set(const ScenarioStep& step, DecodeContext& ctx) {
  Component* target = Target(step, ctx);
  if (!target) return;
  step.field->decode(step.type->self(target), step.value, ctx);
  ctx.RunDeferred(resolver_);
}

void StepRunner::Raise(const ScenarioStep& step, DecodeContext& ctx) {
  Component* target = Target(step, ctx);
  if (!target) return;
  // The field must be an event field, since its event accessor is used without a check.
  SceneEvent* event = step.field->event(step.type->self(target));
  host_.world().Guarded(*target, step.field->name, [event] { event->Raise(); });
}

// Returns null only after reporting the resolver's reason at the step's subject, so callers need
// no message of their own.
GameObject* StepRunner::Object(const ScenarioStep& step, DecodeContext& ctx) {
  std::string why;
  GameObject* object = resolver_.Resolve(step.subject, why);
  if (!object) ctx.Error(step.subjectNode, why);
  return object;
}

// Finds a component of the step's type, narrowed by the object named in on. A failure points at
// that object's node when one was given, otherwise at the subject, so the message lands on the
// text to correct.
Component* StepRunner::Target(const ScenarioStep& step, DecodeContext& ctx) {
  std::string why;
  Component* target = resolver_.FindComponent(*step.type, step.on, why);
  if (!target) ctx.Error(step.on.empty() ? step.subjectNode : step.onNode, why);
  return target;
}

}  // namespace ds
