/*
 * Plays a recording on a new host and tells whether the run comes out the same. Replay reads and
 * checks the file; Play then compares the content, sets the host up and goes frame by frame:
 * events, the frame, its checksum. The store and log hashes are compared last. The first
 * difference ends the run with kExitFailed, while a file or content that can't be used gives
 * kExitBadInput.
 */
#include "platform/replay/replayer.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/app/application.h"
#include "platform/app/keyboard.h"
#include "platform/engine/host.h"
#include "platform/fps/input_state.h"
#include "platform/fps/touch_input.h"
#include "platform/replay/build_version.h"
#include "platform/replay/content_hash.h"
#include "platform/replay/event_player.h"
#include "platform/replay/line_tokens.h"
#include "platform/replay/recording_reader.h"
#include "platform/replay/run_digest.h"
#include "platform/replay/store_entry_text.h"
#include "platform/scenario/exit_code.h"
#include "platform/sdk/web_requests.h"

namespace ds {

namespace {

constexpr std::string_view kDeparts = "replay departs from the recording ";

std::string Builds(const Recording& recording) {
  return "recorded by build " + recording.build + ", this is build " + std::string(BuildVersion());
}

// For messages: the events on one line with a leading space, their words quoted as in the file so
// that they can be searched for there.
std::string Inputs(const std::vector<RecordedEvent>& events) {
  std::string out;
  for (const RecordedEvent& event : events) {
    out += out.empty() ? " " : " ; ";
    for (std::size_t i = 0; i < event.words.size(); ++i) {
      out += (i ? " " : "") + LineTokens::Word(event.words[i]);
    }
  }
  return out;
}

// The file's bytes, or nothing for one that is no file or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  // With an error code this doesn't throw, and a folder or missing path simply counts as no file.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // Streaming an empty file sets the fail bit on `bytes` because no characters were inserted. `in`
  // is still good then, so the result is an empty string, and the reader gets to say the file is
  // empty.
  if (!(bytes << in.rdbuf())) return in ? std::string() : std::optional<std::string>();
  return bytes.str();
}

}  // namespace

int Replayer::Replay(const std::filesystem::path& path) {
  const std::string file = path.string();
  const std::optional<std::string> text = ReadFile(path);
  if (!text) {
    out_ << "cannot read the recording '" << file << "'\n";
    return kExitBadInput;
  }
  RecordingReader::Problem problem;
  auto recording = RecordingReader::Read(*text, problem);
  if (!recording) {
    out_ << file << ":" << problem.line << ": " << problem.message << "\n";
    out_ << (problem.otherFormat ? "FAIL " + file + ": made by another build of the game"
                                 : "FAIL " + file + ": not a valid recording")
         << "\n";
    return kExitBadInput;
  }
  return Play(*recording, file);
}

int Replayer::Play(const Recording& recording, const std::string& file) {
  // Checked before a host is made: on other content the checksums would differ for reasons that
  // have nothing to do with the game's code.
  const std::string content = ContentHash::Of(contentDir_);
  if (content != recording.contentHash) {
    out_ << "FAIL " << file << ": recorded on other content: the recording's content hash is "
         << recording.contentHash << ", the content folder '" << contentDir_.string()
         << "' hashes to " << content << " (" << Builds(recording) << ")\n";
    return kExitBadInput;
  }
  // Another build is only noted, not refused, so a recording can show whether a newer build still
  // plays the same.
  if (recording.build != BuildVersion()) out_ << file << ": " << Builds(recording) << "\n";

  // Set up as the recorded run was when its recorder was attached.
  Host host(HostOptions{.seed = recording.seed, .contentDir = contentDir_, .echoLog = false});
  // The starting store goes in before the first event or frame, so the game finds the values the
  // recorded run started from.
  for (const PersistentStore::Entry& entry : recording.store) {
    StoreEntryText::WriteTo(entry, host.store());
  }
  host.Service<Application>().SetDeveloperMode(recording.developerMode);
  host.Service<TouchInput>();
  host.Service<Keyboard>();
  host.Service<InputState>();
  host.Service<WebRequests>().ReplayAnswers();
  EventPlayer player(host, file);

  // Reports a departure and returns the exit code for the caller to return. The inputs are passed
  // when a checksum differs; an event that can't be played has its own reason in `what`.
  auto depart = [&](const std::string& where, const std::string& what,
                    const std::vector<RecordedEvent>& inputs = {}) {
    out_ << kDeparts << where << ": " << what << "\n";
    if (!inputs.empty()) out_ << "  its inputs:" << Inputs(inputs) << "\n";
    out_ << "FAIL " << file << ": the replay departs from the recording\n";
    return kExitFailed;
  };
  // Stops at the first event that can't be played and hands back why; the events after it are not
  // tried.
  auto playAll = [&](const std::vector<RecordedEvent>& events) -> std::optional<std::string> {
    for (const RecordedEvent& event : events) {
      if (auto why = player.Play(event)) return why;
    }
    return std::nullopt;
  };

  for (const RecordedFrame& frame : recording.frames) {
    const std::string where = "at frame " + std::to_string(frame.number) + " (" + file + ":" +
                              std::to_string(frame.line) + ")";
    // Events come before the frame, as they were recorded, so the frame already sees them.
    if (auto why = playAll(frame.events)) return depart(where, *why);
    host.Frame(frame.seconds);
    const WorldChecksum now = WorldChecksum::Of(host);
    // The comparison ends the replay at the first differing frame, as later frames run on from
    // that world and would tell nothing new about the cause.
    if (now != frame.checksum) {
      return depart(where, now.Differences(frame.checksum, host), frame.events);
    }
  }
  const std::string atEnd = "after its last frame (" + std::to_string(recording.frames.size()) +
                            ", " + file + ":" + std::to_string(recording.endLine) + ")";
  // These come before the hashes are taken, because the recorded store and log hashes include what
  // the inputs after the last frame did.
  if (auto why = playAll(recording.endEvents)) return depart(atEnd, *why);
  const std::string storeHash = RunDigest::StoreHash(host.store());
  const std::string logHash = RunDigest::LogHash(host.log());
  if (storeHash != recording.finalStoreHash) {
    return depart(atEnd, "the store ends otherwise (hash " + storeHash + ", recorded " +
                             recording.finalStoreHash + ")");
  }
  if (logHash != recording.logHash) {
    return depart(atEnd, "the debug log reads otherwise (hash " + logHash + ", recorded " +
                             recording.logHash + ")");
  }
  // Reached only when every checksum and both hashes matched, so this listing is also the recorded
  // run's final store.
  out_ << "store:\n";
  std::istringstream listing(RunDigest::StoreListing(host.store()));
  for (std::string line; std::getline(listing, line);) out_ << "  " << line << "\n";
  out_ << "log hash " << logHash << " (" << host.log().Lines().size() << " lines)\n";
  out_ << "ok   " << file << " (" << recording.frames.size() << " frames as recorded)\n";
  return kExitOk;
}

}  // namespace ds
