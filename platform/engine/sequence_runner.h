#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/sequence.h"

namespace ds {

class Component;
class Host;

// Runs the timed sequences of all components. Each sequence belongs to one
// component and is destroyed (its locals with it) when the component's
// object is deactivated or destroyed, or when the component stops it.
//
// A sequence waiting on game or real time sits in a time-ordered queue, so
// it costs nothing per frame until its time has come; frame waits resume on
// the next frame, and waits on an operation ask it once a frame.
class SequenceRunner {
 public:
  explicit SequenceRunner(Host& host) : host_(host) {}
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Runs the sequence at once up to its first wait.
  void Start(Component& owner, Sequence sequence, std::string_view name);
  void StopAll(Component& owner);
  std::size_t runningCount() const { return running_.size(); }

  // Resumes every sequence whose wait is over, in start order. One that
  // started or waited during this frame resumes on a later frame at the
  // earliest.
  void RunDue();

 private:
  using TimeQueue = std::set<std::pair<double, std::uint64_t>>;  // (wake time, id)
  struct Running {
    Component* owner = nullptr;
    Handle ownerHandle;
    Sequence::Handle coroutine;
    std::string name;
    double wakeAt = 0.0;
    std::int64_t suspendedFrame = 0;
    TimeQueue* queue = nullptr;  // the time queue it sits in, if any
    bool stopRequested = false;
  };
  void Resume(std::uint64_t id);
  void Finish(std::uint64_t id);
  bool IsResuming(std::uint64_t id) const;
  void EnqueueWaitsOfEarlierFrames();
  void Enqueue(std::uint64_t id, Running& r);
  void TakeDue(TimeQueue& queue, double now, std::vector<std::uint64_t>& due);
  bool IsOperationDone(const Running& r) const;

  Host& host_;
  std::unordered_map<std::uint64_t, Running> running_;  // ids count up in start order
  std::vector<std::uint64_t> resuming_;                 // sequences inside resume(), innermost last
  // Waits begun since the last pass: they join their queue at the first pass
  // of a later frame.
  std::vector<std::uint64_t> justSuspended_;
  TimeQueue gameTime_;
  TimeQueue realTime_;
  std::vector<std::uint64_t> nextFrame_;
  std::vector<std::uint64_t> operations_;
  std::vector<std::uint64_t> due_;  // scratch of RunDue
  std::uint64_t nextId_ = 1;
};

}  // namespace ds
