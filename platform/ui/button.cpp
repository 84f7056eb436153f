/*
 * Registers a button's members under string names and raises onClick only while it is interactable
 * and active.
 */
#include "platform/ui/button.h"

namespace ds {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Op("Click", &Button::Click);
}

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Raise();
}

}  // namespace ds
