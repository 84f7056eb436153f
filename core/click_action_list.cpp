#include "core/click_action_list.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace ds {

ClickActionList::Ticket ClickActionList::Add(Component& owner, ClickAction action) {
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
