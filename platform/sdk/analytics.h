#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/host.h"

namespace ds {

// The analytics SDK: the game reports event texts. The local implementation
// keeps every event so tests and scenarios can check them.
class Analytics : public HostService {
 public:
  explicit Analytics(Host& host) : host_(host) {}

  void ReportEvent(std::string_view text);
  const std::vector<std::string>& events() const { return events_; }
  bool WasReported(std::string_view text) const;

 private:
  Host& host_;
  std::vector<std::string> events_;
};

}  // namespace ds
