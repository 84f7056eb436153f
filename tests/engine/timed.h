/*
 * Supplies a component whose sequences leave traces a test can read: they append to marks around
 * their waits, and some hold an AliveFlag local that clears localsAlive when the coroutine frame
 * goes away, whether by finishing or by being stopped.
 */
#pragma once

#include <vector>

#include "platform/engine/world.h"

namespace ds::testing {

// Sets a flag while alive: shows that a sequence's locals were destroyed.
struct AliveFlag {
  bool* flag;
  explicit AliveFlag(bool* f) : flag(f) { *flag = true; }
  ~AliveFlag() { *flag = false; }
  // A copy would clear the shared flag when it died, while the original was still alive.
  AliveFlag(const AliveFlag&) = delete;
  AliveFlag& operator=(const AliveFlag&) = delete;
};

// Operations and sequences that note the game time at which they ran.
class Timed : public Component {
 public:
  static constexpr std::string_view kTypeName = "Timed";
  static void Describe(TypeBuilder<Timed>& t) {
    // Registering WaitThenMark here is what lets sequence_test.cpp start it by name with a float.
    t.Op("Tick", &Timed::Tick)
        .Op("Again", &Timed::Again)
        .Op("Needs", &Timed::Needs)
        .Op("WaitThenMark", &Timed::WaitThenMark);
  }

  std::vector<double> ticks;
  // The unit depends on the writer: game seconds, real seconds, a frame count, or a plain step
  // number.
  std::vector<double> marks;
  int agains = 0;
  bool localsAlive = false;
  ObjectRef missing;

  void Tick() { ticks.push_back(time().time()); }
  void Again() {
    ++agains;
    Invoke("Again", 0.0);
  }
  void Needs(int) {}
  Sequence WaitThenMark(float seconds) {
    AliveFlag alive(&localsAlive);
    co_await WaitSeconds(seconds);
    marks.push_back(time().time());
  }
  Sequence RealWaitThenMark(double seconds) {
    co_await WaitRealSeconds(seconds);
    marks.push_back(time().realtime());
  }
  // Marks before waiting, so the first mark falls at the start and the sequence ends one frame
  // after its last.
  Sequence EveryFrame(int frames) {
    for (int i = 0; i < frames; ++i) {
      marks.push_back(double(time().frameCount()));
      co_await NextFrame();
    }
  }
  Sequence Until(std::shared_ptr<const AsyncOperation> op) {
    co_await WaitUntil(op);
    marks.push_back(double(time().frameCount()));
  }
  Sequence StopsItself() {
    AliveFlag alive(&localsAlive);
    marks.push_back(1);
    StopAllSequences();
    marks.push_back(2);  // runs: a sequence ends at its next wait
    co_await NextFrame();
    marks.push_back(3);
  }
  Sequence UsesMissing() {
    co_await NextFrame();
    missing->SetActive(false);
    marks.push_back(1);
  }
};

}  // namespace ds::testing
