/*
 * Builds a Recording from its text in one pass and gives up at the first fault. Reader goes
 * through the format line, the header up to 'frames', then the frame lines up to 'end'; the line
 * handlers leave their reason through Wrong, and Read adds the line number to it. Checksums are
 * written relative to the frame before, so the lines can't be read out of order or on their own.
 * CheckEvent judges an event by its words alone and needs nothing of this state.
 */
#include "platform/replay/recording_reader.h"

#include <algorithm>

#include "platform/replay/line_tokens.h"
#include "platform/replay/store_entry_text.h"

namespace ds {

namespace {

using Words = std::vector<std::string>;
using Groups = std::vector<Words>;

bool OneOf(const std::string& word, std::initializer_list<std::string_view> choices) {
  return std::find(choices.begin(), choices.end(), word) != choices.end();
}

// Checks the words after the source: control kind, name, then state. An axis takes one value or
// two, so "touch axis Move 0.5 1" passes with five words, while a button or stick has exactly
// four.
std::optional<std::string> CheckSourceEvent(const Words& w) {
  if (w.size() < 2) return "'" + w[0] + "' needs a control kind (axis, button or stick)";
  if (w[1] == "axis") {
    float value = 0.0f;
    if (w.size() < 4 || w.size() > 5) return std::string("an axis needs its name and value(s)");
    for (std::size_t i = 3; i < w.size(); ++i) {
      if (!LineTokens::ReadFloat(w[i], value)) return "'" + w[i] + "' is no number";
    }
    return std::nullopt;
  }
  if (w[1] == "button" || w[1] == "stick") {
    if (w.size() != 4) return "a " + w[1] + " needs its name and state";
    if (w[1] == "button" && !OneOf(w[3], {"down", "up"})) return std::string("expected down or up");
    if (w[1] == "stick" && !OneOf(w[3], {"on", "off"})) return std::string("expected on or off");
    return std::nullopt;
  }
  return "'" + w[1] + "' is no control kind (axis, button or stick)";
}

// A checksum word relative to the frame before: placement, then any of
// /a (active), /t (time scale), /l (log lines) that changed, then *count.
bool ReadChecksum(std::string word, WorldChecksum& sum, std::int64_t& count) {
  // `sum` comes in holding the frame before, and parts the word doesn't name keep that value:
  // after a sum with 7 log lines, "000000ff/a00000001" changes placement and active and leaves the
  // 7. On failure `sum` may be half changed, which does no harm as the reading ends there.
  count = 1;
  if (auto star = word.find('*'); star != std::string::npos) {
    // The count is the number of frames in a row that share this checksum. Zero or less would
    // stand for no frame at all, so it is refused.
    if (!LineTokens::ReadInt(std::string_view(word).substr(star + 1), count) || count < 1) {
      return false;
    }
    word.resize(star);
  }
  std::size_t start = 0;
  // `<=` lets a trailing slash through as an empty last part, which then matches no letter and is
  // refused. After the true last part `start` is size + 1, which ends the loop.
  for (bool first = true; start <= word.size(); first = false) {
    std::size_t slash = word.find('/', start);
    if (slash == std::string::npos) slash = word.size();
    const std::string_view part = std::string_view(word).substr(start, slash - start);
    std::uint64_t hex = 0;
    if (first) {
      // Exactly eight digits, so the 64-bit value read always fits the 32-bit field.
      if (part.size() != 8 || !LineTokens::ReadUnsigned(part, hex, 16)) return false;
      sum.placement = static_cast<std::uint32_t>(hex);
    } else if (part.starts_with('a')) {
      if (part.size() != 9 || !LineTokens::ReadUnsigned(part.substr(1), hex, 16)) return false;
      sum.active = static_cast<std::uint32_t>(hex);
    } else if (part.starts_with('t')) {
      if (!LineTokens::ReadFloat(part.substr(1), sum.timeScale)) return false;
    } else if (part.starts_with('l')) {
      if (!LineTokens::ReadInt(part.substr(1), sum.logLines) || sum.logLines < 0) return false;
    } else {
      return false;
    }
    start = slash + 1;
  }
  return true;
}

// Good for one text: the recording, the mode and the running checksum build up over the lines and
// are not reset, and Read moves the recording out at the end.
class Reader {
 public:
  explicit Reader(RecordingReader::Problem& problem) : problem_(problem) {}

  std::optional<Recording> Read(std::string_view text) {
    int number = 0;
    bool ended = false;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t eol = text.find('\n', at);
      // The last line may lack its newline.
      if (eol == std::string_view::npos) eol = text.size();
      std::string_view line = text.substr(at, eol - at);
      at = eol + 1;
      ++number;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // The format is settled before the other rules apply, so the first line can't be blank or a
      // '#' comment, though later ones can.
      if (number == 1) {
        if (!Format(line)) return std::nullopt;
        continue;
      }
      // Skipped lines have already been counted, so the numbers in messages still match the file.
      // Being skipped here, they are also allowed after the 'end' line.
      if (line.find_first_not_of(" \t") == std::string_view::npos || line.starts_with('#')) {
        continue;
      }
      if (ended) return Fail(number, "a line after the 'end' line");
      std::string why;
      auto groups = LineTokens::Split(line, why);
      if (!groups) return Fail(number, why);
      // Frame sets `ended` when the line is the 'end' line; Header sets `inFrames_` at 'frames',
      // so the next line goes to Frame.
      if (!(inFrames_ ? Frame(*groups, number, ended) : Header(*groups))) {
        return Fail(number, why_);
      }
    }
    if (number == 0) return Fail(1, "an empty file, not a recording");
    if (!ended) {
      // Points one past the last line, where the missing text would have been.
      return Fail(number + 1, "the recording stops before its 'end' line (is it cut short?)");
    }
    return std::move(recording_);
  }

 private:
  // Returns nullopt so that Read can report and leave in one statement; Format drops the result
  // and returns false instead.
  std::nullopt_t Fail(int line, std::string message) {
    problem_.line = line;
    problem_.message = std::move(message);
    return std::nullopt;
  }

  bool Format(std::string_view line) {
    constexpr std::string_view kHead = "duststrike recording ";
    std::int64_t format = 0;
    if (!line.starts_with(kHead) || !LineTokens::ReadInt(line.substr(kHead.size()), format)) {
      Fail(1, "not a Dust Strike recording (it starts with no 'duststrike recording' line)");
      return false;
    }
    if (format != Recording::kFormat) {
      // Lets the caller tell a recording in another format from a text that is no recording.
      problem_.otherFormat = true;
      problem_.format = static_cast<int>(format);
      Fail(1, "recorded in format " + std::to_string(format) + "; this build reads format " +
                  std::to_string(Recording::kFormat));
      return false;
    }
    return true;
  }

  // Keys may come in any order before 'frames'. Each 'store' line adds an entry, while a repeated
  // key of the other kinds replaces the earlier value. A ';' makes a second group and is refused
  // here.
  bool Header(const Groups& groups) {
    if (groups.size() != 1 || groups[0].empty()) return Wrong("a header line (key value)");
    const Words& w = groups[0];
    const std::string& key = w[0];
    if (key == "frames" && w.size() == 1) {
      // A replay compares this hash with its own content before it starts, so a recording can't do
      // without it.
      if (recording_.contentHash.empty()) return Wrong("a 'content' line before 'frames'");
      inFrames_ = true;
      return true;
    }
    if (key == "store") {
      std::string why;
      auto entry = StoreEntryText::Read(w, 1, why);
      if (!entry) return Wrong(why);
      recording_.store.push_back(std::move(*entry));
      return true;
    }
    if (w.size() != 2) return Wrong("'" + key + "' with one value");
    if (key == "build") {
      recording_.build = w[1];
    } else if (key == "seed") {
      if (!LineTokens::ReadUnsigned(w[1], recording_.seed)) return Wrong("a seed (a whole number)");
    } else if (key == "content") {
      recording_.contentHash = w[1];
    } else if (key == "developer") {
      if (!OneOf(w[1], {"on", "off"})) return Wrong("developer on or off");
      recording_.developerMode = w[1] == "on";
    } else if (key == "origin") {
      recording_.origin = w[1];
    } else {
      return Wrong("'" + key +
                   "' is no header key (build, seed, content, developer, origin, store, frames)");
    }
    return true;
  }

  // Reads "NUMBER SECONDS CHECKSUM... ; event ; event", or the 'end' line, which can carry events
  // in the same way; that is why the events are checked before the head is told apart.
  bool Frame(const Groups& groups, int line, bool& ended) {
    const Words& head = groups[0];
    if (head.empty()) return Wrong("a frame number first");
    std::vector<RecordedEvent> events;
    for (std::size_t i = 1; i < groups.size(); ++i) {
      if (groups[i].empty()) return Wrong("an input between the ';'");
      if (auto why = RecordingReader::CheckEvent(groups[i])) return Wrong(*why);
      events.push_back({groups[i]});
    }
    if (head[0] == "end") {
      ended = true;
      recording_.endLine = line;
      return End(head, std::move(events));
    }
    std::int64_t first = 0;
    std::int64_t last = 0;
    // The search starts at 1 so that a leading minus stays part of the number: "-5" then reads as
    // -5 and fails as not the frame expected.
    const std::size_t dash = head[0].find('-', 1);
    if (!LineTokens::ReadInt(head[0].substr(0, dash), first) ||
        (dash != std::string::npos && !LineTokens::ReadInt(head[0].substr(dash + 1), last))) {
      return Wrong("a frame number or a run of them (12 or 12-40), found '" + head[0] + "'");
    }
    if (dash == std::string::npos) last = first;
    const std::int64_t expected = static_cast<std::int64_t>(recording_.frames.size()) + 1;
    // Frames are numbered from 1 without gaps or repeats, so a frame's number is its index in
    // `frames` plus 1.
    if (first != expected) {
      return Wrong("frame " + std::to_string(expected) + " next, found " + head[0]);
    }
    if (last < first) return Wrong("a run that ends before it starts");
    // Has to come before the loop below, which stores a frame for each number in the run: a short
    // line such as "1-9000000000 ..." could otherwise ask for all of them.
    if (last > Recording::kMaxFrames) {
      return Wrong("more frames than a recording holds (" + std::to_string(Recording::kMaxFrames) +
                   ")");
    }
    // Events belong before one given frame, so a frame that has them gets a line of its own.
    if (last > first && !events.empty()) return Wrong("inputs on a run of frames");
    float seconds = 0.0f;
    if (head.size() < 3 || !LineTokens::ReadFloat(head[1], seconds) || seconds < 0.0f) {
      return Wrong("a time step (seconds) and the world's checksum after the frame number");
    }
    std::int64_t frame = first;
    // For "12-14 0.02 A*2 B", with A and B standing for checksum words, A goes to frames 12 and 13
    // and B to 14; `frame` ends at 15, which is last + 1.
    for (std::size_t i = 2; i < head.size(); ++i) {
      std::int64_t count = 0;
      if (!ReadChecksum(head[i], checksum_, count)) {
        return Wrong("'" + head[i] + "' is no checksum of the world");
      }
      // Compares with the frames still open in the run, so a large count is refused before
      // anything is stored for it. Once the run is full the remainder is 0 and any further word
      // fails.
      if (count > last - frame + 1) return Wrong("more checksums than frames");
      for (std::int64_t n = 0; n < count; ++n, ++frame) {
        recording_.frames.push_back(
            {.number = frame,
             .seconds = seconds,
             .events = frame == first ? events : std::vector<RecordedEvent>{},
             .checksum = checksum_,
             .line = line});
      }
    }
    if (frame != last + 1) return Wrong("fewer checksums than frames");
    return true;
  }

  bool End(const Words& head, std::vector<RecordedEvent> events) {
    std::int64_t frames = 0;
    if (head.size() != 6 || !LineTokens::ReadInt(head[1], frames) || head[2] != "store" ||
        head[4] != "log") {
      return Wrong("end FRAMES store HASH log HASH");
    }
    // Gaps between lines show up in the frame numbers, but whole lines lost just before 'end' show
    // up only in this count.
    if (frames != static_cast<std::int64_t>(recording_.frames.size())) {
      return Wrong("the end counts " + head[1] + " frames, the recording has " +
                   std::to_string(recording_.frames.size()) + " (lines lost?)");
    }
    recording_.finalStoreHash = head[3];
    recording_.logHash = head[5];
    recording_.endEvents = std::move(events);
    return true;
  }

  // Keeps the reason for Read to report and returns false, so a handler can refuse a line in one
  // statement.
  bool Wrong(std::string expected) {
    why_ = std::move(expected);
    return false;
  }

  RecordingReader::Problem& problem_;
  Recording recording_;
  bool inFrames_ = false;
  // The last checksum read. It lives across lines because the first word of a line may leave out
  // parts that didn't change since the line before.
  WorldChecksum checksum_;
  std::string why_;
};

}  // namespace

// `w` must hold at least one word; Frame refuses empty groups before it calls this.
std::optional<std::string> RecordingReader::CheckEvent(const std::vector<std::string>& w) {
  const std::string& kind = w[0];
  if (kind == "touch" || kind == "device") return CheckSourceEvent(w);
  if (kind == "key") {
    if (w.size() == 3 && OneOf(w[2], {"down", "up"})) return std::nullopt;
    return std::string("key NAME down or up");
  }
  if (kind == "input") {
    float value = 0.0f;
    // Either a switch or a finite number; ReadFloat is tried when the word is neither "true" nor
    // "false".
    if (w.size() == 3 && (OneOf(w[2], {"true", "false"}) || LineTokens::ReadFloat(w[2], value))) {
      return std::nullopt;
    }
    return std::string("input NAME and true, false or a number");
  }
  if (kind == "tap" || kind == "step") {
    // The path or step text is one word, so one with spaces must have been quoted in the file.
    if (w.size() == 2) return std::nullopt;
    return kind + (kind == "tap" ? " and an object path" : " and its text");
  }
  if (kind == "web") {
    std::int64_t code = 0;
    // Five words with the kind itself, so an empty error or text still has to be there, written as
    // "". The status may be any whole number, including zero and negatives.
    if (w.size() == 5 && LineTokens::ReadInt(w[2], code)) return std::nullopt;
    return std::string("web URL STATUS ERROR TEXT");
  }
  if (kind == "load") {
    if (w.size() == 3 && OneOf(w[1], {"now", "end-of-frame", "background"})) return std::nullopt;
    return std::string("load now, end-of-frame or background, and a scene name");
  }
  return "'" + kind + "' is no input (touch, device, key, input, tap, load, step, web)";
}

std::optional<Recording> RecordingReader::Read(std::string_view text, Problem& problem) {
  return Reader(problem).Read(text);
}

}  // namespace ds
