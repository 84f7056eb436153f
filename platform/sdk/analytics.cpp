/*
 * Keeps each reported text in memory and, while a file is open, also writes it as one JSON line.
 * The text joins the list before its line is written, so the list's length numbers the lines from
 * 1.
 */
#include "platform/sdk/analytics.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace ds {

void Analytics::ReportEvent(std::string_view text) {
  events_.emplace_back(text);
  Append(text);
}

bool Analytics::WasReported(std::string_view text) const {
  return std::find(events_.begin(), events_.end(), text) != events_.end();
}

void Analytics::SetFile(std::filesystem::path file) {
  out_.close();
  // Closing a stream with no open file sets its fail bit, so the flags are reset here.
  out_.clear();
  file_ = std::move(file);
  if (file_.empty()) return;
  std::error_code ignored;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
  out_.open(file_, std::ios::app | std::ios::binary);
  if (!out_) host_.log().Write("Analytics: cannot write " + file_.string());
}

void Analytics::Append(std::string_view text) {
  // After a failed write, later events stay in memory only, until SetFile opens a file again.
  if (!out_.is_open() || !out_) return;
  // Times are the host's clocks, so a replayed run writes the same lines.
  nlohmann::json line = {{"event", std::string(text)},
                         {"seq", events_.size()},
                         {"frame", host_.clock().frameCount()},
                         {"time", host_.clock().time()},
                         {"realtime", host_.clock().realtime()}};
  // Invalid UTF-8 in an event text is replaced rather than dropping the line.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
}

std::filesystem::path Analytics::DefaultFile() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  // An unset, empty or relative value falls back to HOME, and without HOME to the current folder.
  if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
    base = dataHome;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
  }
  return base / "dust-strike" / "analytics.jsonl";
}

}  // namespace ds
