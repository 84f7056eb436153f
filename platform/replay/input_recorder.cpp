/*
 * Records what reaches a host from outside, so that a replay can feed it in again. Watchers and
 * observer calls queue inputs as words in pending_, FrameStarting moves those into the frame about
 * to run, and FrameEnded adds the world's checksum. Changes to the input record are found by
 * comparing it with seen_, which is refreshed after frames, taps and steps. Inputs, taps, loads
 * and frames inside a step are left out, as the step's own text brings them about again.
 */
#include "platform/replay/input_recorder.h"

#include <fstream>

#include "platform/app/application.h"
#include "platform/app/keyboard.h"
#include "platform/engine/host.h"
#include "platform/fps/input_names.h"
#include "platform/fps/touch_input.h"
#include "platform/replay/build_version.h"
#include "platform/replay/line_tokens.h"
#include "platform/replay/recording_writer.h"
#include "platform/replay/run_digest.h"
#include "platform/sdk/web_requests.h"

namespace ds {

InputRecorder::InputRecorder(Host& host, std::uint64_t seed, std::string contentHash)
    : host_(host) {
  recording_.build = std::string(BuildVersion());
  recording_.seed = seed;
  recording_.contentHash = std::move(contentHash);
  recording_.developerMode = host.Service<Application>().developerMode();
  recording_.store = host.store().Entries();
  // The replay makes these services at the same point, so both runs add
  // their frame tasks in one order.
  TouchInput& touch = host.Service<TouchInput>();
  Watch(touch.Touch(), "touch");
  Watch(touch.Device(), "device");
  host.Service<Keyboard>().Watch(
      [this](const InputSource::Change& change) { OnChange("key", change); });
  // Answers from the web come on wall time: the frame that took each in is
  // part of the run.
  host.Service<WebRequests>().Watch([this](const WebRequests::Answer& answer) {
    // An answer joins the last frame begun, as pending_ would carry it into the next one; before
    // the first frame there is none to join, and it is left out.
    if (recording_.frames.empty()) return;
    recording_.frames.back().events.push_back(
        {{"web", answer.url, std::to_string(answer.responseCode), answer.error, answer.text}});
  });
  // Values already in the record are the baseline, not input.
  seen_ = host.Service<InputState>().record;
  host.SetObserver(this);
}

InputRecorder::~InputRecorder() {
  // The host and its services hold callbacks into this object, so they are cleared before it goes.
  host_.SetObserver(nullptr);
  for (InputSource* source : watched_) source->Watch({});
  host_.Service<Keyboard>().Watch({});
  host_.Service<WebRequests>().Watch({});
}

void InputRecorder::Watch(InputSource& source, std::string name) {
  source.Watch([this, name](const InputSource::Change& change) { OnChange(name, change); });
  watched_.push_back(&source);
}

bool InputRecorder::Listening() const {
  // Changes made in a step or while the game runs are results of the run, which a replay makes
  // anew.
  return !inStep_ && !host_.gameRunning();
}

void InputRecorder::Add(std::vector<std::string> words) {
  // Record changes made before this event must also come before it in the replay, so they are
  // queued first.
  TakeRecordChanges();
  pending_.push_back({std::move(words)});
}

void InputRecorder::OnChange(const std::string& source, const InputSource::Change& change) {
  if (!Listening()) return;
  const std::string name(change.name);
  using Kind = InputSource::Change::Kind;
  if (source == "key") return Add({"key", name, change.on ? "down" : "up"});
  if (change.kind == Kind::kButton) return Add({source, "button", name, change.on ? "down" : "up"});
  if (change.kind == Kind::kStick) return Add({source, "stick", name, change.on ? "on" : "off"});
  std::vector<std::string> words{source, "axis", name, LineTokens::Float(change.processed)};
  if (change.raw != change.processed) words.push_back(LineTokens::Float(change.raw));
  Add(std::move(words));
}

void InputRecorder::TakeRecordChanges() {
  InputRecord& now = host_.Service<InputState>().record;
  for (std::string_view name : InputControlNames()) {
    // Both lookups point at the same control, one in the live record and one in seen_; an axis
    // that went from 0 to 1 queues one "input" event.
    const RecordControl control = FindInputControl(now, name);
    const RecordControl seen = FindInputControl(seen_, name);
    if (control.flag && *control.flag != *seen.flag) {
      pending_.push_back({{"input", std::string(name), *control.flag ? "true" : "false"}});
    } else if (control.axis && *control.axis != *seen.axis) {
      pending_.push_back({{"input", std::string(name), LineTokens::Float(*control.axis)}});
    }
  }
  seen_ = now;
}

void InputRecorder::Step(std::string source, const std::function<void()>& run) {
  Add({"step", std::move(source)});
  // The destructor also runs when `run` throws, so recording resumes. It takes the record as the
  // step left it for the new baseline, or the step's own changes would be recorded as input as
  // well.
  struct Inside {
    InputRecorder& recorder;
    explicit Inside(InputRecorder& r) : recorder(r) { recorder.inStep_ = true; }
    ~Inside() {
      recorder.inStep_ = false;
      recorder.seen_ = recorder.host_.Service<InputState>().record;
    }
  } inside(*this);
  run();
}

void InputRecorder::FrameStarting(float realSeconds) {
  if (inStep_) return;
  TakeRecordChanges();
  recording_.frames.push_back({.number = frames() + 1,
                               .seconds = realSeconds,
                               .events = std::move(pending_),
                               .checksum = {},
                               .line = 0});
  pending_.clear();
}

void InputRecorder::FrameEnded() {
  if (inStep_ || recording_.frames.empty()) return;
  recording_.frames.back().checksum = WorldChecksum::Of(host_);
  // What the game wrote during the frame is its own doing, not input for the next.
  seen_ = host_.Service<InputState>().record;
}

void InputRecorder::Tapped(GameObject& object) {
  if (!inStep_) Add({"tap", object.Path()});
}

void InputRecorder::TapEnded() {
  // Changes the tap itself caused come back when it is replayed, so they join the baseline.
  if (!inStep_) seen_ = host_.Service<InputState>().record;
}

void InputRecorder::SceneRequested(std::string_view name, SceneRequest how) {
  if (inStep_) return;
  const char* when = how == SceneRequest::kNow          ? "now"
                     : how == SceneRequest::kEndOfFrame ? "end-of-frame"
                                                        : "background";
  Add({"load", when, std::string(name)});
}

Recording InputRecorder::Finish() const {
  Recording done = recording_;
  // Events still waiting have no frame to go to, so they are kept apart.
  done.endEvents = pending_;
  // Changes to the input record after the last frame change nothing the
  // store or log shows; they are left out.
  done.finalStoreHash = RunDigest::StoreHash(host_.store());
  done.logHash = RunDigest::LogHash(host_.log());
  return done;
}

std::optional<std::string> InputRecorder::Write(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << RecordingWriter::Write(Finish());
  // Closing flushes the last bytes, so the stream is tested only afterwards; a full disk could go
  // unnoticed otherwise.
  out.close();
  if (!out) return "cannot write '" + file.string() + "'";
  return std::nullopt;
}

}  // namespace ds
