#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ds {

class Host;

// Results of outside services (adverts, the store's review flow) that arrive
// some real seconds after the request. They are delivered on the frame loop,
// as a frame task, and keep coming while the game's time scale is 0: pause
// menus show adverts.
class RealTimeQueue {
 public:
  using Id = std::uint64_t;

  explicit RealTimeQueue(Host& host);

  // Runs `event` in the first frame task at least `seconds` of real time from now.
  Id After(double seconds, std::function<void()> event);
  void Cancel(Id id);
  std::size_t pending() const { return pending_.size(); }

 private:
  struct Pending {
    double due = 0.0;
    Id id = 0;
    std::function<void()> event;
  };
  void DeliverDue();

  Host& host_;
  std::vector<Pending> pending_;
  Id nextId_ = 1;
};

}  // namespace ds
