#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ds {

using ClickAction = std::function<void()>;

// Callbacks run in the order they were added. Adding returns a ticket, the
// only way to remove that callback again (functions cannot be compared).
class ClickActionList {
 public:
  using Ticket = std::uint64_t;

  Ticket Add(ClickAction action);
  // Removing a ticket that is not (or no longer) in the list does nothing.
  void Remove(Ticket ticket);
  // Runs the callbacks in the list when the run starts: one removed during
  // the run still runs this time, one added during the run waits for the next.
  void Run() const;

  bool empty() const { return actions_.empty(); }
  std::size_t size() const { return actions_.size(); }

 private:
  std::vector<std::pair<Ticket, ClickAction>> actions_;
  Ticket next_ = 1;
};

}  // namespace ds
