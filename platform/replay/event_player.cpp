/*
 * Replays recorded events by their first word, the kind, from which Play picks the service or
 * helper that takes the rest. The word layouts mirror those InputRecorder writes, so a change to
 * one needs the same change in the other. A helper returns nothing once the event is handed over,
 * else a message saying why it could not be.
 */
#include "platform/replay/event_player.h"

#include "platform/app/keyboard.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/yaml_parser.h"
#include "platform/fps/input_names.h"
#include "platform/fps/touch_input.h"
#include "platform/replay/line_tokens.h"
#include "platform/scenario/step_parser.h"
#include "platform/sdk/web_requests.h"

namespace ds {

// steps_ is given file_, not the parameter, which has been moved from by then; this needs file_
// declared before steps_ in the class.
EventPlayer::EventPlayer(Host& host, std::string file)
    : host_(host), file_(std::move(file)), steps_(host, file_) {}

std::optional<std::string> EventPlayer::Play(const RecordedEvent& event) {
  // An event without words throws here; the later indexes are unchecked, so an event must hold as
  // many words as its kind needs.
  const std::string& kind = event.words.at(0);
  if (kind == "touch" || kind == "device") return Source(event);
  if (kind == "key") {
    host_.Service<Keyboard>().SetKey(event.words[1], event.words[2] == "down");
    return std::nullopt;
  }
  if (kind == "input") return Input(event);
  if (kind == "tap") return Tap(event);
  if (kind == "load") return Load(event);
  if (kind == "step") return Step(event);
  if (kind == "web") {
    std::int64_t code = 0;
    LineTokens::ReadInt(event.words[2], code);
    host_.Service<WebRequests>().GiveAnswer({.url = event.words[1],
                                             .error = event.words[3],
                                             .text = event.words[4],
                                             .responseCode = static_cast<long>(code)});
    return std::nullopt;
  }
  return "'" + kind + "' is no input";
}

std::optional<std::string> EventPlayer::Source(const RecordedEvent& event) {
  const std::vector<std::string>& w = event.words;
  TouchInput& touch = host_.Service<TouchInput>();
  InputSource& source = w[0] == "touch" ? touch.Touch() : touch.Device();
  if (w[1] == "axis") {
    float processed = 0.0f;
    float raw = 0.0f;
    LineTokens::ReadFloat(w[3], processed);
    // InputRecorder leaves the raw value out when it equals the processed one, so an axis event
    // with 0.5 as its only number sets both to 0.5.
    raw = processed;
    if (w.size() > 4) LineTokens::ReadFloat(w[4], raw);
    source.SetAxis(w[2], processed, raw);
  } else if (w[1] == "button") {
    source.SetButton(w[2], w[3] == "down");
  } else {
    source.SetStickPressed(w[2], w[3] == "on");
  }
  return std::nullopt;
}

std::optional<std::string> EventPlayer::Input(const RecordedEvent& event) {
  const std::string& name = event.words[1];
  const std::string& value = event.words[2];
  const RecordControl control = FindInputControl(host_.Service<InputState>().record, name);
  // A flag takes only the words "true" and "false"; an axis has its number read straight into the
  // live record through the pointer.
  if (control.flag && (value == "true" || value == "false")) {
    *control.flag = value == "true";
  } else if (!control.axis || !LineTokens::ReadFloat(value, *control.axis)) {
    return "the input record has no " + std::string(control.axis ? "axis" : "flag") + " '" + name +
           "'";
  }
  return std::nullopt;
}

std::optional<std::string> EventPlayer::Tap(const RecordedEvent& event) {
  const std::string& path = event.words[1];
  // The path is looked up in the world as it stands now, so a run that has drifted from the
  // recorded one can show up here as a missing or inactive object.
  GameObject* object = host_.world().FindByPath(path);
  if (!object) return "no object at '" + path + "' to tap";
  if (!object->activeInHierarchy()) return "'" + path + "' is not active, so it cannot be tapped";
  host_.Tap(*object);
  return std::nullopt;
}

std::optional<std::string> EventPlayer::Load(const RecordedEvent& event) {
  // A load that fails fails as it did in the recorded run: the log shows it.
  const std::string& when = event.words[1];
  const std::string& name = event.words[2];
  SceneManager& scenes = host_.scenes();
  if (when == "now") {
    scenes.LoadSceneNow(name);
  } else if (when == "end-of-frame") {
    scenes.LoadScene(name);
  } else {
    // Any other word loads asynchronously; InputRecorder writes "background" for it.
    scenes.LoadSceneAsync(name);
  }
  return std::nullopt;
}

std::optional<std::string> EventPlayer::Step(const RecordedEvent& event) {
  std::vector<LoadError> errors;
  // The errors are captured by reference, so one lambda serves both parsers below; messages "a"
  // and "b" come out as "a; b".
  auto describe = [&errors] {
    std::string out;
    for (const LoadError& e : errors) out += (out.empty() ? "" : "; ") + e.message;
    return out;
  };
  auto node = ParseYaml(event.words[1], file_, errors);
  if (!node) return "step '" + event.words[1] + "' is no YAML: " + describe();
  StepParser parser(file_, errors);
  auto step = parser.Parse(*node);
  if (!step) return "step '" + event.words[1] + "': " + describe();
  // A step that broke in the recorded run (the scenario's last) breaks here
  // again; the world's checksum tells whether it did the same.
  steps_.Run(*step);
  return std::nullopt;
}

}  // namespace ds
