#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/replay/world_checksum.h"
#include "platform/store/persistent_store.h"

namespace ds {

// One thing that came from outside the game, as the words of its line:
// "touch button Fire down", "tap Hud/Pause", "step {call: GamePlay.Pause}".
struct RecordedEvent {
  std::vector<std::string> words;
  bool operator==(const RecordedEvent&) const = default;
};

// One frame: what came from outside before it (in order), its time step and
// the world's checksum after it.
struct RecordedFrame {
  std::int64_t number = 0;  // from 1
  float seconds = 0.0f;
  std::vector<RecordedEvent> events;
  WorldChecksum checksum;
  int line = 0;  // in the file it was read from
};

// A run as docs/replay.md describes it: how the host was set up, each frame,
// and the store and log as the run left them.
struct Recording {
  static constexpr int kFormat = 1;
  // Over nine hours at 60 frames a second: a run count past it is a garbled
  // (or hostile) file, not a reason to fill the memory.
  static constexpr std::int64_t kMaxFrames = 2'000'000;

  int format = kFormat;
  std::string build;
  std::uint64_t seed = 1;
  std::string contentHash;
  bool developerMode = false;
  std::string origin;                         // what was recorded: "scenario arena.yaml", "bot"
  std::vector<PersistentStore::Entry> store;  // before the first frame
  std::vector<RecordedFrame> frames;
  std::vector<RecordedEvent> endEvents;  // after the last frame
  int endLine = 0;
  std::string finalStoreHash;
  std::string logHash;
};

}  // namespace ds
