/*
 * Runs component operations and plain actions once game time reaches their due time. calls_ holds
 * the calls by id, queue_ orders their slots, and each component's pendingCalls_ lists its own ids
 * for cancelling. While RunDue works, new calls and repeats wait in side lists that join the queue
 * at the end, so nothing scheduled during a pass runs in that pass.
 */
#include "platform/engine/delayed_calls.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/type_info.h"

namespace ds {

namespace {

// A time of NaN is never reached; as infinity the queue can still order it.
double NeverIfNaN(double due) {
  return std::isnan(due) ? std::numeric_limits<double>::infinity() : due;
}

}  // namespace

bool DelayedCalls::Schedule(Component& component, std::string_view operation, double delay,
                            double interval) {
  const TypeInfo* type = component.type();
  const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
  // Operations that take an argument are refused, because RunDue has only an empty Value to pass.
  if (!op || op->argument != ArgKind::kNone) {
    host_.log().Write(component.DebugName() + " has no operation '" + std::string(operation) +
                      "' without arguments to call later");
    return false;
  }
  Call call;
  call.component = &component;
  call.handle = component.handle();
  call.operation = op;
  call.interval = interval;
  // A negative delay counts as 0. Inside a physics step time() is the physics time, so the delay
  // counts from there.
  call.slot.due = host_.clock().time() + std::max(delay, 0.0);
  component.pendingCalls_.push_back(Add(std::move(call)));
  return true;
}

void DelayedCalls::Schedule(double delay, std::function<void()> action) {
  Call call;
  call.slot.due = host_.clock().time() + std::max(delay, 0.0);
  call.action = std::move(action);
  Add(std::move(call));
}

std::uint64_t DelayedCalls::Add(Call call) {
  std::uint64_t id = nextId_++;
  call.slot.due = NeverIfNaN(call.slot.due);
  // Each queued slot gets a fresh order number, by which EnqueueDeferred recognises outdated
  // slots.
  call.slot.order = nextOrder_++;
  call.slot.id = id;
  Slot slot = call.slot;
  calls_.emplace(id, std::move(call));
  // Queued directly, an action that schedules itself again with delay 0 would keep the loop in
  // RunDue going forever.
  if (running_) {
    deferred_.push_back(slot);
  } else {
    queue_.insert(slot);
  }
  return id;
}

void DelayedCalls::Cancel(Component& component) {
  for (std::uint64_t id : component.pendingCalls_) {
    auto it = calls_.find(id);
    if (it == calls_.end()) continue;
    // One that waits among the deferred is dropped when they are queued.
    queue_.erase(it->second.slot);
    calls_.erase(it);
  }
  component.pendingCalls_.clear();
}

void DelayedCalls::Cancel(Component& component, std::string_view operation) {
  auto& ids = component.pendingCalls_;
  std::erase_if(ids, [&](std::uint64_t id) {
    auto it = calls_.find(id);
    if (it == calls_.end()) return true;
    if (it->second.operation->name != operation) return false;
    queue_.erase(it->second.slot);
    calls_.erase(it);
    return true;
  });
}

bool DelayedCalls::IsPending(const Component& component, std::string_view operation) const {
  for (std::uint64_t id : component.pendingCalls_) {
    auto it = calls_.find(id);
    if (it != calls_.end() && it->second.operation->name == operation) return true;
  }
  return false;
}

void DelayedCalls::Forget(Component& component, std::uint64_t id) {
  auto& ids = component.pendingCalls_;
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

void DelayedCalls::RunDue(double now) {
  if (queue_.empty() || queue_.begin()->due > now) return;  // the usual frame
  running_ = true;
  while (!queue_.empty() && queue_.begin()->due <= now) {
    Queue::node_type node = queue_.extract(queue_.begin());
    const std::uint64_t id = node.value().id;
    auto it = calls_.find(id);
    Call& call = it->second;

    if (!call.component) {
      // The action is moved out and its entry erased before it runs, since it may itself schedule
      // calls and change calls_.
      std::function<void()> action = std::move(call.action);
      calls_.erase(it);
      action();
      continue;
    }
    // The component may have been destroyed since, so the handle is tested before the pointer is
    // used.
    if (!LifeTable::Get().IsAlive(call.handle)) {
      calls_.erase(it);
      continue;
    }
    Component& c = *call.component;
    const OperationInfo* op = call.operation;
    // The next time counts from the last due time, not from now, so the rhythm does not drift. Due
    // at 1.0 with interval 0.5 and now at 2.2, the call is next due at 1.5 and catches up one run
    // per pass.
    if (call.interval > 0.0) {
      // The next time reuses the call and its queue node: no allocation.
      call.slot.due = NeverIfNaN(call.slot.due + call.interval);
      call.slot.order = nextOrder_++;
      node.value() = call.slot;
      deferredRepeats_.push_back(std::move(node));
    } else {
      // Forgotten before it runs, a single call no longer counts as pending inside its own
      // operation, which may schedule itself anew.
      Forget(c, id);
      calls_.erase(it);
    }
    // Only c and op are used from here: a single call's entry is already erased, and a repeating
    // operation may cancel itself while running.
    c.gameObject().world().Guarded(c, op->name, [&] { op->call(c, Value{}); });
  }
  running_ = false;
  EnqueueDeferred();
}

void DelayedCalls::EnqueueDeferred() {
  // Calls cancelled meanwhile are gone from the table, or moved on.
  auto stillWaiting = [this](const Slot& slot) {
    auto it = calls_.find(slot.id);
    // The id alone is not enough: a repeat keeps its id but gets a new order each time, so both
    // must match.
    return it != calls_.end() && it->second.slot.order == slot.order;
  };
  for (Queue::node_type& node : deferredRepeats_) {
    if (stillWaiting(node.value())) queue_.insert(std::move(node));
  }
  deferredRepeats_.clear();
  for (const Slot& slot : deferred_) {
    if (stillWaiting(slot)) queue_.insert(slot);
  }
  deferred_.clear();
}

}  // namespace ds
