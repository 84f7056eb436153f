#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/host.h"

namespace ds {

// The analytics SDK: the game reports event texts. The local implementation
// keeps every event so tests and scenarios can check them and, once a file
// is set, appends each one to it as a JSON line.
class Analytics : public HostService {
 public:
  explicit Analytics(Host& host) : host_(host) {}

  void ReportEvent(std::string_view text);
  const std::vector<std::string>& events() const { return events_; }
  bool WasReported(std::string_view text) const;

  // Where later events are appended (folders are made as needed); an empty
  // path stops writing. The game sets DefaultFile() at start-up; tests set
  // none unless they check the file.
  void SetFile(std::filesystem::path file);
  const std::filesystem::path& file() const { return file_; }
  // $XDG_DATA_HOME/dust-strike/analytics.jsonl, or under ~/.local/share.
  static std::filesystem::path DefaultFile();

 private:
  void Append(std::string_view text);

  Host& host_;
  std::vector<std::string> events_;
  std::filesystem::path file_;
  std::ofstream out_;
};

}  // namespace ds
