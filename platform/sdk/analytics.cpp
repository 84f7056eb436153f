#include "platform/sdk/analytics.h"

#include <algorithm>

namespace ds {

void Analytics::ReportEvent(std::string_view text) {
  events_.emplace_back(text);
}

bool Analytics::WasReported(std::string_view text) const {
  return std::find(events_.begin(), events_.end(), text) != events_.end();
}

}  // namespace ds
