/*
 * Turns a Recording into the text that RecordingReader takes: header, frame lines, then the 'end'
 * line with the frame count and the two hashes. Neighbouring frames without events and with the
 * same time step share a line, and checksums are cut down to what changed. Because of that, a line
 * makes sense only after the ones before it.
 */
#include "platform/replay/recording_writer.h"

#include "platform/replay/hasher.h"
#include "platform/replay/line_tokens.h"
#include "platform/replay/store_entry_text.h"

namespace ds {

namespace {

// Puts " ;" before each event, the first too, since it follows the frame's own words; no events
// give an empty string.
std::string Events(const std::vector<RecordedEvent>& events) {
  std::string out;
  for (const RecordedEvent& event : events) {
    out += " ;";
    for (const std::string& word : event.words) out += " " + LineTokens::Word(word);
  }
  return out;
}

// The time step must be exactly equal, as a line holds one value for its whole run.
bool Quiet(const RecordedFrame& frame, const RecordedFrame& runStart) {
  return frame.events.empty() && frame.seconds == runStart.seconds;
}

}  // namespace

std::string RecordingWriter::ChecksumWord(const WorldChecksum& checksum,
                                          const WorldChecksum* previous) {
  // Placement is always written, in the eight digits the reader insists on; the other parts carry
  // a letter so that they can be left out.
  std::string out = Hasher::Hex(checksum.placement, 8);
  if (!previous || checksum.active != previous->active) {
    out += "/a" + Hasher::Hex(checksum.active, 8);
  }
  if (!previous || checksum.timeScale != previous->timeScale) {
    out += "/t" + LineTokens::Float(checksum.timeScale);
  }
  if (!previous || checksum.logLines != previous->logLines) {
    out += "/l" + std::to_string(checksum.logLines);
  }
  return out;
}

std::string RecordingWriter::Write(const Recording& r) {
  std::string out = "duststrike recording " + std::to_string(r.format) + "\n";
  out += "build " + LineTokens::Word(r.build) + "\n";
  out += "seed " + std::to_string(r.seed) + "\n";
  out += "content " + LineTokens::Word(r.contentHash) + "\n";
  out += std::string("developer ") + (r.developerMode ? "on" : "off") + "\n";
  if (!r.origin.empty()) out += "origin " + LineTokens::Word(r.origin) + "\n";
  for (const PersistentStore::Entry& entry : r.store) {
    out += "store " + StoreEntryText::Write(entry) + "\n";
  }
  out += "frames\n";
  // Null makes the first word spell out all its parts, giving the reader a full starting point.
  const WorldChecksum* previous = nullptr;
  for (std::size_t i = 0; i < r.frames.size();) {
    const RecordedFrame& first = r.frames[i];
    // A frame with inputs stands alone; quiet frames after it join a run.
    std::size_t end = i + 1;
    if (first.events.empty()) {
      while (end < r.frames.size() && Quiet(r.frames[end], first)) ++end;
    }
    std::string line = std::to_string(first.number);
    // `end` is one past the run, so frames 12 to 14 give "12-14", and a lone frame gives just
    // "12".
    if (end - i > 1) line += "-" + std::to_string(r.frames[end - 1].number);
    line += " " + LineTokens::Float(first.seconds);
    // Checksums in order, a repeated one as word*count.
    for (std::size_t j = i; j < end;) {
      std::size_t same = j + 1;
      while (same < end && r.frames[same].checksum == r.frames[j].checksum) ++same;
      line += " " + ChecksumWord(r.frames[j].checksum, previous);
      // Three equal checksums become one word with "*3"; a single one gets no count, which reads
      // back as 1.
      if (same - j > 1) line += "*" + std::to_string(same - j);
      // Points into `r.frames`, which stays unchanged here, and carries over to the next line,
      // just as the reader keeps its running checksum.
      previous = &r.frames[j].checksum;
      j = same;
    }
    out += line + Events(first.events) + "\n";
    i = end;
  }
  out += "end " + std::to_string(r.frames.size()) + " store " + r.finalStoreHash + " log " +
         r.logHash + Events(r.endEvents) + "\n";
  return out;
}

}  // namespace ds
