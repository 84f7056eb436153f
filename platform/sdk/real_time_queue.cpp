#include "platform/sdk/real_time_queue.h"

#include <algorithm>
#include <utility>

#include "platform/engine/host.h"

namespace ds {

RealTimeQueue::RealTimeQueue(Host& host) : host_(host) {
  host_.AddFrameTask([this] { DeliverDue(); });
}

RealTimeQueue::Id RealTimeQueue::After(double seconds, std::function<void()> event) {
  const Id id = nextId_++;
  const double due = host_.clock().realtime() + std::max(seconds, 0.0);
  pending_.emplace(Key{due, id}, std::move(event));
  dueById_.emplace(id, due);
  return id;
}

void RealTimeQueue::Cancel(Id id) {
  auto found = dueById_.find(id);
  if (found == dueById_.end()) return;
  pending_.erase(Key{found->second, id});
  dueById_.erase(found);
}

void RealTimeQueue::DeliverDue() {
  // Events queued by the events delivered here wait for the next frame, so a
  // handler that asks again at once cannot spin this loop.
  const Id firstLater = nextId_;
  const double now = host_.clock().realtime();
  for (;;) {
    auto next = pending_.begin();
    while (next != pending_.end() && next->first.first <= now && next->first.second >= firstLater) {
      ++next;
    }
    if (next == pending_.end() || next->first.first > now) return;
    std::function<void()> event = std::move(next->second);
    dueById_.erase(next->first.second);
    pending_.erase(next);
    event();  // may queue or cancel others: look again from the start
  }
}

}  // namespace ds
