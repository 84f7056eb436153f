#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"

namespace ds {

using ClickAction = std::function<void()>;

// Callbacks run in the order they were added, each on behalf of the component
// that added it. Adding returns a ticket, the only way to remove that callback
// again (functions cannot be compared).
//
// Each callback runs guarded on its own: a missing reference inside one ends
// only that callback, with one log line naming its owner and the list
// ("Missing reference in 'Level3/Story' LevelStory LastEnemy: ..."), and the
// callbacks after it still run. A callback whose owner has been destroyed no
// longer runs.
class ClickActionList {
 public:
  using Ticket = std::uint64_t;

  // `name` is the list's name in log lines.
  explicit ClickActionList(std::string_view name) : name_(name) {}

  Ticket Add(Component& owner, ClickAction action);
  // Removing a ticket that is not (or no longer) in the list does nothing.
  void Remove(Ticket ticket);
  // Runs the callbacks in the list when the run starts: one removed during
  // the run still runs this time, one added during the run waits for the next.
  void Run() const;

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Ticket ticket;
    Ref<Component> owner;
    ClickAction action;
  };

  std::string_view name_;
  std::vector<Entry> entries_;
  Ticket next_ = 1;
};

}  // namespace ds
