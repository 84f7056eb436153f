#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/handle.h"

namespace ds {

class Component;
class Host;
struct OperationInfo;

// One time-ordered queue of delayed calls, on game time. A call names an
// operation of its component; it dies with the component. A repeating call
// keeps its place in the tables and only moves in the queue when it fires.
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
  // Only the component's calls of `operation`.
  void Cancel(Component& component, std::string_view operation);
  bool IsPending(const Component& component, std::string_view operation) const;
  std::size_t pendingCount() const { return calls_.size(); }

  // Runs every call due by `now`, in time order (then in the order they were
  // scheduled). Calls scheduled while this runs, and the next time of a
  // repeating call, wait at least until the next frame, so a zero-delay loop
  // cannot hang a frame.
  void RunDue(double now);

 private:
  // A place in the queue: due time, then the order of scheduling.
  struct Slot {
    double due = 0.0;
    std::uint64_t order = 0;
    std::uint64_t id = 0;
    bool operator<(const Slot& other) const {
      return due < other.due || (due == other.due && order < other.order);
    }
  };
  struct Call {
    Component* component = nullptr;
    Handle handle;
    const OperationInfo* operation = nullptr;
    double interval = 0.0;
    Slot slot;
    std::function<void()> action;
  };
  using Queue = std::set<Slot>;

  std::uint64_t Add(Call call);
  void Forget(Component& component, std::uint64_t id);
  void EnqueueDeferred();

  Host& host_;
  Queue queue_;
  std::unordered_map<std::uint64_t, Call> calls_;
  // While RunDue runs, new and repeated calls wait here for the next frame.
  bool running_ = false;
  std::vector<Slot> deferred_;
  std::vector<Queue::node_type> deferredRepeats_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextOrder_ = 1;
};

}  // namespace ds
