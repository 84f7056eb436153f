#pragma once

#include <optional>
#include <string>

#include "platform/replay/recording.h"
#include "platform/scenario/step_runner.h"

namespace ds {

class Host;

// Gives a host the inputs of a recording, one event at a time, as they came
// in the recorded run: to the touch layer's sources, the keyboard and the
// input record, as taps and scene loads, and a step's text through the
// scenario's own step parser and runner.
class EventPlayer {
 public:
  // `file` names the recording in the problems of a step.
  EventPlayer(Host& host, std::string file);

  // Nothing once played, else why the event could not be.
  std::optional<std::string> Play(const RecordedEvent& event);

 private:
  std::optional<std::string> Source(const RecordedEvent& event);
  std::optional<std::string> Input(const RecordedEvent& event);
  std::optional<std::string> Tap(const RecordedEvent& event);
  std::optional<std::string> Load(const RecordedEvent& event);
  std::optional<std::string> Step(const RecordedEvent& event);

  Host& host_;
  std::string file_;
  StepRunner steps_;
};

}  // namespace ds
