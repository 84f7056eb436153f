/*
 * Registers the layout fields under string names, so they can be reached by name; no layout is
 * computed here.
 */
#include "platform/ui/rect_transform.h"

namespace ds {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchor", &RectTransform::anchor)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("scale", &RectTransform::scale);
}

}  // namespace ds
