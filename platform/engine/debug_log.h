#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ds {

// The host's debug log: plain lines, no levels. Every line is kept so tests and
// scenarios can look for it, and echoed to stderr unless echo is switched off.
class DebugLog {
 public:
  void Write(std::string_view line);

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<std::string> lines_;
  bool echo_ = true;
};

}  // namespace ds
