/*
 * Registers the four lines of a dialogue page as named fields with the type registry.
 */
#include "roleplay/TextDialogue.h"

namespace prowl {

void TextDialogue::Register(TypeBuilder<TextDialogue>& t) {
  t.Field("textLine1", &TextDialogue::textLine1)
      .Field("textLine2", &TextDialogue::textLine2)
      .Field("textLine3", &TextDialogue::textLine3)
      .Field("textLine4", &TextDialogue::textLine4);
}

}  // namespace prowl
