#include "core/click_action_list.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace ds {

ClickActionList::Ticket ClickActionList::Add(Component& owner, ClickAction action) {
  // The list outlives scenes: callbacks left by owners that have gone are
  // dropped here, so it does not grow from one mission to the next.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.owner; });
  entries_.push_back({next_, Ref<Component>(&owner), std::move(action)});
  return next_++;
}

void ClickActionList::Remove(Ticket ticket) {
  std::erase_if(entries_, [ticket](const Entry& entry) { return entry.ticket == ticket; });
}

void ClickActionList::Run() const {
  const auto snapshot = entries_;
  for (const Entry& entry : snapshot) {
    Component* owner = entry.owner.Get();
    if (owner == nullptr || !entry.action) continue;
    owner->gameObject().world().Guarded(*owner, name_, entry.action);
  }
}

}  // namespace ds
