#include "platform/engine/sequence_runner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/missing_reference.h"

namespace ds {

namespace {

// A timed wait is over once its clock has reached the wake time (with a
// little slack for the sums of float steps).
constexpr double kSlack = 1e-9;

}  // namespace

SequenceRunner::~SequenceRunner() {
  // In start order, so that the locals' destructors run in the same order
  // on every run.
  std::vector<std::uint64_t> ids;
  ids.reserve(running_.size());
  for (const auto& entry : running_) ids.push_back(entry.first);
  std::sort(ids.begin(), ids.end());
  for (std::uint64_t id : ids) running_.at(id).coroutine.destroy();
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
    Running& r = it->second;
    if (IsResuming(id)) {
      // It is running right now: it ends at its next wait.
      r.stopRequested = true;
      continue;
    }
    // The frame and operation lists drop ids that have gone when they are
    // next walked; the time queues may hold them for a long time.
    if (r.queue) r.queue->erase({r.wakeAt, id});
    r.coroutine.destroy();
    running_.erase(it);
  }
}

void SequenceRunner::RunDue() {
  EnqueueWaitsOfEarlierFrames();
  const Clock& clock = host_.clock();
  auto nothingDue = [](const TimeQueue& queue, double now) {
    return queue.empty() || queue.begin()->first > now + kSlack;
  };
  if (nextFrame_.empty() && operations_.empty() && nothingDue(gameTime_, clock.time()) &&
      nothingDue(realTime_, clock.realtime())) {
    return;  // the usual frame
  }
  due_.clear();
  TakeDue(gameTime_, clock.time(), due_);
  TakeDue(realTime_, clock.realtime(), due_);
  due_.insert(due_.end(), nextFrame_.begin(), nextFrame_.end());
  nextFrame_.clear();
  // Operations are asked when their turn comes: one that an earlier
  // sequence finishes in this pass resumes its waiter in this pass too.
  due_.insert(due_.end(), operations_.begin(), operations_.end());
  operations_.clear();
  // Ids are in start order; the lists are mostly in order already.
  if (!std::is_sorted(due_.begin(), due_.end())) std::sort(due_.begin(), due_.end());

  // Resuming may start sequences; they wait in justSuspended_ for a later
  // frame, so due_ does not change under this loop.
  for (std::uint64_t id : due_) {
    auto it = running_.find(id);
    if (it == running_.end() || it->second.stopRequested) continue;
    const Running& r = it->second;
    if (r.coroutine.promise().wait.kind == SequenceWait::Kind::kAsync && !IsOperationDone(r)) {
      operations_.push_back(id);
      continue;
    }
    Resume(id);
  }
}

void SequenceRunner::EnqueueWaitsOfEarlierFrames() {
  if (justSuspended_.empty()) return;
  const std::int64_t frame = host_.clock().frameCount();
  std::size_t kept = 0;
  for (std::uint64_t id : justSuspended_) {
    auto it = running_.find(id);
    if (it == running_.end()) continue;
    // Never in the frame it waited.
    if (it->second.suspendedFrame >= frame) {
      justSuspended_[kept++] = id;
      continue;
    }
    Enqueue(id, it->second);
  }
  justSuspended_.resize(kept);
}

void SequenceRunner::Enqueue(std::uint64_t id, Running& r) {
  switch (r.coroutine.promise().wait.kind) {
    case SequenceWait::Kind::kGameSeconds:
      r.queue = &gameTime_;
      break;
    case SequenceWait::Kind::kRealSeconds:
      r.queue = &realTime_;
      break;
    case SequenceWait::Kind::kFrame:
      nextFrame_.push_back(id);
      return;
    case SequenceWait::Kind::kAsync:
      operations_.push_back(id);
      return;
  }
  // A wait of NaN seconds is never over; as infinity the queue can order it.
  if (std::isnan(r.wakeAt)) r.wakeAt = std::numeric_limits<double>::infinity();
  r.queue->emplace(r.wakeAt, id);
}

void SequenceRunner::TakeDue(TimeQueue& queue, double now, std::vector<std::uint64_t>& due) {
  while (!queue.empty() && queue.begin()->first <= now + kSlack) {
    std::uint64_t id = queue.begin()->second;
    queue.erase(queue.begin());
    running_.at(id).queue = nullptr;
    due.push_back(id);
  }
}

bool SequenceRunner::IsOperationDone(const Running& r) const {
  const SequenceWait& wait = r.coroutine.promise().wait;
  return !wait.operation || wait.operation->isDone();
}

void SequenceRunner::Resume(std::uint64_t id) {
  Running& r = running_.at(id);
  resuming_.push_back(id);
  r.coroutine.resume();
  resuming_.pop_back();

  Running& after = running_.at(id);  // the node is stable; re-read: resume() may add sequences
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
  justSuspended_.push_back(id);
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
