#include "core/click_action_list.h"

#include <algorithm>

namespace ds {

ClickActionList::Ticket ClickActionList::Add(ClickAction action) {
  actions_.emplace_back(next_, std::move(action));
  return next_++;
}

void ClickActionList::Remove(Ticket ticket) {
  std::erase_if(actions_, [ticket](const auto& entry) { return entry.first == ticket; });
}

void ClickActionList::Run() const {
  const auto snapshot = actions_;
  for (const auto& [ticket, action] : snapshot) {
    if (action) action();
  }
}

}  // namespace ds
