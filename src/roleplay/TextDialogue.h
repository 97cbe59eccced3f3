#pragma once
// One page of talk: up to four lines.

#include <string>

#include "platform/core/TypeRegistry.h"

namespace prowl {

struct TextDialogue {
  PROWL_RECORD(TextDialogue)
  std::string textLine1, textLine2, textLine3, textLine4;
  static void Register(TypeBuilder<TextDialogue>& t);
};

}  // namespace prowl
