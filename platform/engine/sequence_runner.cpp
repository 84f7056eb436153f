#include "platform/engine/sequence_runner.h"

#include <algorithm>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/missing_reference.h"

namespace ds {

SequenceRunner::~SequenceRunner() {
  for (auto& [id, r] : running_) r.coroutine.destroy();
}

void SequenceRunner::Start(Component& owner, Sequence sequence, std::string_view name) {
  Sequence::Handle coroutine = sequence.Release();
  if (!coroutine) return;
  if (!owner.gameObject().activeInHierarchy()) {
    host_.log().Write("Sequence '" + std::string(name) + "' of " + owner.DebugName() +
                      " not started: the object is inactive");
    coroutine.destroy();
    return;
  }
  std::uint64_t id = nextId_++;
  running_.emplace(id, Running{&owner, owner.handle(), coroutine, std::string(name)});
  owner.sequences_.push_back(id);
  Resume(id);
}

void SequenceRunner::StopAll(Component& owner) {
  std::vector<std::uint64_t> ids = std::move(owner.sequences_);
  owner.sequences_.clear();
  for (std::uint64_t id : ids) {
    auto it = running_.find(id);
    if (it == running_.end()) continue;
    if (IsResuming(id)) {
      // It is running right now: it ends at its next wait.
      it->second.stopRequested = true;
      continue;
    }
    it->second.coroutine.destroy();
    running_.erase(it);
  }
}

void SequenceRunner::RunDue() {
  std::vector<std::uint64_t> ids;
  ids.reserve(running_.size());
  for (const auto& [id, r] : running_) ids.push_back(id);
  for (std::uint64_t id : ids) {
    auto it = running_.find(id);
    if (it != running_.end() && !it->second.stopRequested && IsDue(it->second)) Resume(id);
  }
}

bool SequenceRunner::IsDue(const Running& r) const {
  const Clock& clock = host_.clock();
  if (clock.frameCount() <= r.suspendedFrame) return false;
  const SequenceWait& wait = r.coroutine.promise().wait;
  switch (wait.kind) {
    case SequenceWait::Kind::kGameSeconds:
      return clock.time() + 1e-9 >= r.wakeAt;
    case SequenceWait::Kind::kRealSeconds:
      return clock.realtime() + 1e-9 >= r.wakeAt;
    case SequenceWait::Kind::kFrame:
      return true;
    case SequenceWait::Kind::kAsync:
      return !wait.operation || wait.operation->isDone();
  }
  return true;
}

void SequenceRunner::Resume(std::uint64_t id) {
  Running& r = running_.at(id);
  resuming_.push_back(id);
  r.coroutine.resume();
  resuming_.pop_back();

  Running& after = running_.at(id);  // the map node is stable; re-read for clarity
  auto& promise = after.coroutine.promise();
  if (promise.error) {
    std::exception_ptr error = std::exchange(promise.error, nullptr);
    Component& owner = *after.owner;
    std::string name = after.name;
    Finish(id);
    try {
      std::rethrow_exception(error);
    } catch (const MissingReference& missing) {
      owner.gameObject().world().ReportMissing(owner, name, missing.what());
    }
    return;
  }
  if (after.coroutine.done() || after.stopRequested) {
    Finish(id);
    return;
  }
  const Clock& clock = host_.clock();
  after.suspendedFrame = clock.frameCount();
  const SequenceWait& wait = promise.wait;
  if (wait.kind == SequenceWait::Kind::kGameSeconds) after.wakeAt = clock.time() + wait.seconds;
  if (wait.kind == SequenceWait::Kind::kRealSeconds) after.wakeAt = clock.realtime() + wait.seconds;
}

void SequenceRunner::Finish(std::uint64_t id) {
  auto it = running_.find(id);
  if (it == running_.end()) return;
  Running& r = it->second;
  if (LifeTable::Get().IsAlive(r.ownerHandle)) {
    auto& ids = r.owner->sequences_;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  }
  r.coroutine.destroy();
  running_.erase(it);
}

bool SequenceRunner::IsResuming(std::uint64_t id) const {
  return std::find(resuming_.begin(), resuming_.end(), id) != resuming_.end();
}

}  // namespace ds
