/*
 * Adds a label to the draw list, with its own colour multiplied by the tint it is given.
 */
#include "platform/ui/Text.h"

namespace prowl {

void Text::Draw(UiDrawList& list, const Rect& rect, const Color& tint, const Rect& clip) const {
  if (text.empty()) return;
  // `bold` is not an argument of AddText, so it is set on the returned entry.
  list.AddText(rect, text, fontSize, Multiply(color, tint), alignment, wordWrap, clip).bold = bold;
}

void Text::Register(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wordWrap", &Text::wordWrap)
      .Field("bold", &Text::bold);
}

PROWL_REGISTER_COMPONENT(Text);

}  // namespace prowl
