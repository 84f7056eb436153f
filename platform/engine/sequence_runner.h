#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/sequence.h"

namespace ds {

class Component;
class Host;

// Runs the timed sequences of all components. Each sequence belongs to one
// component and is destroyed (its locals with it) when the component's
// object is deactivated or destroyed, or when the component stops it.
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

  // Resumes every sequence whose wait is over. One that started or waited
  // during this frame resumes on a later frame at the earliest.
  void RunDue();

 private:
  struct Running {
    Component* owner = nullptr;
    Handle ownerHandle;
    Sequence::Handle coroutine;
    std::string name;
    double wakeAt = 0.0;
    std::int64_t suspendedFrame = 0;
    bool stopRequested = false;
  };
  bool IsDue(const Running& r) const;
  void Resume(std::uint64_t id);
  void Finish(std::uint64_t id);
  bool IsResuming(std::uint64_t id) const;

  Host& host_;
  std::map<std::uint64_t, Running> running_;  // by start order
  std::vector<std::uint64_t> resuming_;       // sequences inside resume(), innermost last
  std::uint64_t nextId_ = 1;
};

}  // namespace ds
