#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/host_observer.h"
#include "platform/fps/input_source.h"
#include "platform/fps/input_state.h"
#include "platform/replay/recording.h"

namespace ds {

class Host;

// Records a run on `host` into a Recording: what comes from outside the game
// before each frame (the touch-controls layer's two sources, the keyboard,
// the input record, taps, scene loads, and the steps a scenario gives by
// their text), the web's answers in the frame that took them in, each
// frame's time step and the world's checksum after it.
//
// Attach it to a fresh host once the store holds what the run starts from
// and before the first frame; it takes that store as the recording's start.
// It must go before the host does. Whatever the game does in answer to an
// input (inside a frame, a tap or a recorded step) is not recorded again.
class InputRecorder final : public HostObserver {
 public:
  InputRecorder(Host& host, std::uint64_t seed, std::string contentHash);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // What the recording is of, for a reader of the file: "scenario a.yaml".
  void SetOrigin(std::string origin) { recording_.origin = std::move(origin); }

  // Runs a scenario step that changes the game other than through its input,
  // recorded by `source`, its text as the scenario's step parser reads it.
  void Step(std::string source, const std::function<void()>& run);

  // Frames recorded so far.
  std::int64_t frames() const { return static_cast<std::int64_t>(recording_.frames.size()); }
  // The recording as the run stands now: inputs after the last frame and the
  // store and log as they are.
  Recording Finish() const;
  // Finishes and writes the file; why it could not, or nothing.
  std::optional<std::string> Write(const std::filesystem::path& file) const;

  // HostObserver
  void FrameStarting(float realSeconds) override;
  void FrameEnded() override;
  void Tapped(GameObject& object) override;
  void TapEnded() override;
  void SceneRequested(std::string_view name, SceneRequest how) override;

 private:
  bool Listening() const;
  void Add(std::vector<std::string> words);
  void Watch(InputSource& source, std::string name);
  void OnChange(const std::string& source, const InputSource::Change& change);
  // Changes written straight into the input record since the last look.
  void TakeRecordChanges();

  Host& host_;
  Recording recording_;
  std::vector<RecordedEvent> pending_;
  std::vector<InputSource*> watched_;
  InputRecord seen_;  // the input record as last looked at
  bool inStep_ = false;
};

}  // namespace ds
