#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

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
  // Ordered by due time, then by request, so a frame looks only at what is
  // due however many events wait.
  using Key = std::pair<double, Id>;
  void DeliverDue();

  Host& host_;
  std::map<Key, std::function<void()>> pending_;
  std::unordered_map<Id, double> dueById_;
  Id nextId_ = 1;
};

}  // namespace ds
