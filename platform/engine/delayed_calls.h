#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/engine/handle.h"

namespace ds {

class Component;
class Host;
struct OperationInfo;

// One time-ordered queue of delayed calls, on game time. A call names an
// operation of its component; it dies with the component.
class DelayedCalls {
 public:
  explicit DelayedCalls(Host& host) : host_(host) {}

  // `interval` > 0 repeats the call every `interval` seconds after the first.
  // An unknown operation, or one that needs an argument, is logged and
  // nothing is scheduled.
  bool Schedule(Component& component, std::string_view operation, double delay, double interval);
  // A call of the host's own (a timed destruction), owned by no component.
  void Schedule(double delay, std::function<void()> action);
  void Cancel(Component& component);
  bool IsPending(const Component& component, std::string_view operation) const;
  std::size_t pendingCount() const { return calls_.size(); }

  // Runs every call due by `now`. Calls scheduled while this runs wait at
  // least until the next frame, so a zero-delay loop cannot hang a frame.
  void RunDue(double now);

 private:
  struct Call {
    Component* component = nullptr;
    Handle handle;
    const OperationInfo* operation = nullptr;
    double interval = 0.0;
    double due = 0.0;
    std::function<void()> action;
  };
  std::uint64_t Add(Call call);
  void Forget(Component& component, std::uint64_t id);

  Host& host_;
  std::set<std::pair<double, std::uint64_t>> order_;
  std::unordered_map<std::uint64_t, Call> calls_;
  std::uint64_t nextId_ = 1;
};

}  // namespace ds
