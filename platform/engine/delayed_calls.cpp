#include "platform/engine/delayed_calls.h"

#include <algorithm>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/type_info.h"

namespace ds {

bool DelayedCalls::Schedule(Component& component, std::string_view operation, double delay,
                            double interval) {
  const TypeInfo* type = component.type();
  const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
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
  call.due = host_.clock().time() + std::max(delay, 0.0);
  component.pendingCalls_.push_back(Add(std::move(call)));
  return true;
}

void DelayedCalls::Schedule(double delay, std::function<void()> action) {
  Call call;
  call.due = host_.clock().time() + std::max(delay, 0.0);
  call.action = std::move(action);
  Add(std::move(call));
}

std::uint64_t DelayedCalls::Add(Call call) {
  std::uint64_t id = nextId_++;
  order_.emplace(call.due, id);
  calls_.emplace(id, std::move(call));
  return id;
}

void DelayedCalls::Cancel(Component& component) {
  for (std::uint64_t id : component.pendingCalls_) {
    auto it = calls_.find(id);
    if (it == calls_.end()) continue;
    order_.erase({it->second.due, id});
    calls_.erase(it);
  }
  component.pendingCalls_.clear();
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
  const std::uint64_t firstNew = nextId_;
  while (!order_.empty()) {
    auto [due, id] = *order_.begin();
    // Entries are ordered by time, then by age: once a new one is at the
    // front, everything due now is new.
    if (due > now || id >= firstNew) break;
    order_.erase(order_.begin());
    Call call = std::move(calls_.at(id));
    calls_.erase(id);

    if (!call.component) {
      call.action();
      continue;
    }
    if (!LifeTable::Get().IsAlive(call.handle)) continue;
    Component& c = *call.component;
    Forget(c, id);
    if (call.interval > 0.0) {
      Call next = call;
      next.due = call.due + call.interval;
      c.pendingCalls_.push_back(Add(std::move(next)));
    }
    const OperationInfo* op = call.operation;
    c.gameObject().world().Guarded(c, op->name, [&] { op->call(c, Value{}); });
  }
}

}  // namespace ds
