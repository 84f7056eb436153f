/*
 * Moves a highlight to the pressed button of a group: it finds the button's mark, hides the listed
 * marks, then shows the found one.
 */
#include "controls/highlight_selected.h"

#include <string>

#include "platform/engine/missing_reference.h"

namespace ds {

void HighlightSelected::Describe(TypeBuilder<HighlightSelected>& t) {
  t.Field("HighLighted", &HighlightSelected::HighLighted).Op("Click", &HighlightSelected::Click);
}

// A button without its mark leaves the group's marks as they were.
void HighlightSelected::Click(GameObject* button) {
  if (button == nullptr) ThrowMissing("Click was given no button");
  GameObject* mark = button->child(1);
  if (mark == nullptr) {
    ThrowMissing("button '" + button->Path() + "' has no highlight mark (a second child)");
  }
  // The order matters: the pressed button's own mark may be in this list, so it is shown after the
  // loop. Unset or removed entries are skipped.
  for (const ObjectRef& other : HighLighted) {
    if (GameObject* shown = other.Get()) shown->SetActive(false);
  }
  mark->SetActive(true);
}

}  // namespace ds
