#pragma once

#include <string>
#include <vector>

#include "platform/engine/host.h"
#include "platform/engine/world.h"

namespace ds::testing {

// Writes every callback it receives into a shared journal as "label:event",
// so tests can pin the order of the lifecycle.
class Recorder : public Component {
 public:
  static constexpr std::string_view kTypeName = "Recorder";
  static void Describe(TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label).Op("Ping", &Recorder::Ping);
  }
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }

  std::string label = "?";

  void Ping() { Note("ping"); }
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const char* event) { Journal().push_back(label + ":" + event); }
};

// Takes the journal's entries so far, leaving it empty.
inline std::vector<std::string> TakeJournal() {
  std::vector<std::string> out = std::move(Recorder::Journal());
  Recorder::Journal().clear();
  return out;
}

inline Recorder& AddRecorder(GameObject& o, std::string label) {
  auto& r = o.AddComponent<Recorder>();
  r.label = std::move(label);
  return r;
}

inline HostOptions QuietHost(std::filesystem::path content = {}) {
  HostOptions options;
  options.echoLog = false;
  options.contentDir = std::move(content);
  return options;
}

}  // namespace ds::testing
