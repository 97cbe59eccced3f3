#pragma once
// A text label: UTF-8 text in the DejaVu font (regular or bold) at `fontSize`
// reference pixels, placed in its rectangle by `alignment`, wrapped at the
// rectangle's width.

#include <string>

#include "platform/ui/Graphic.h"

namespace prowl {

class Text : public Graphic {
  PROWL_COMPONENT(Text, Graphic)
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 14.f;  // (reference px)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = true;
  bool bold = false;

  void Draw(UiDrawList& list, const Rect& rect, const Color& tint, const Rect& clip) const override;

  static void Register(TypeBuilder<Text>& t);
};

}  // namespace prowl
