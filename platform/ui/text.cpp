/*
 * Registers a text's content, colour and size under string names.
 */
#include "platform/ui/text.h"

namespace ds {

void Text::Describe(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text).Field("color", &Text::color).Field("fontSize", &Text::fontSize);
}

}  // namespace ds
