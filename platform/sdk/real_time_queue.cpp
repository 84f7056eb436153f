#include "platform/sdk/real_time_queue.h"

#include <algorithm>
#include <utility>

#include "platform/engine/host.h"

namespace ds {

RealTimeQueue::RealTimeQueue(Host& host) : host_(host) {
  host_.AddFrameTask([this] { DeliverDue(); });
}

RealTimeQueue::Id RealTimeQueue::After(double seconds, std::function<void()> event) {
  Id id = nextId_++;
  pending_.push_back({host_.clock().realtime() + std::max(seconds, 0.0), id, std::move(event)});
  return id;
}

void RealTimeQueue::Cancel(Id id) {
  std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

void RealTimeQueue::DeliverDue() {
  // Events queued by the events delivered here wait for the next frame, so a
  // handler that asks again at once cannot spin this loop.
  const Id firstLater = nextId_;
  const double now = host_.clock().realtime();
  for (;;) {
    auto next = pending_.end();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->id >= firstLater || it->due > now) continue;
      if (next == pending_.end() || std::pair(it->due, it->id) < std::pair(next->due, next->id)) {
        next = it;
      }
    }
    if (next == pending_.end()) return;
    std::function<void()> event = std::move(next->event);
    pending_.erase(next);
    event();
  }
}

}  // namespace ds
