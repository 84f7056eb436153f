#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/sdk/ad_event.h"

namespace ds {

// Handlers a component keeps on an ad SDK's events. The SDK outlives scenes,
// so everything subscribed here is unsubscribed on Clear() and, at the
// latest, when the holder goes.
class AdSubscriptions {
 public:
  AdSubscriptions() = default;
  ~AdSubscriptions() { Clear(); }
  AdSubscriptions(const AdSubscriptions&) = delete;
  AdSubscriptions& operator=(const AdSubscriptions&) = delete;

  template <class... Args>
  void Add(AdEvent<Args...>& event, typename AdEvent<Args...>::Handler handler) {
    const auto token = event.Subscribe(std::move(handler));
    unsubscribes_.push_back([&event, token] { event.Unsubscribe(token); });
  }

  void Clear();
  bool empty() const { return unsubscribes_.empty(); }

 private:
  std::vector<std::function<void()>> unsubscribes_;
};

}  // namespace ds
