#pragma once
// Looks of the immediate-mode interface. A GUIStyle is how one kind of control
// draws (text colour and size, alignment, background); a GUISkin holds one
// style per control kind. Both are plain records: content sets them by field
// name, and copies are independent (recolouring one leaves the others alone).

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiDrawList.h"

namespace prowl {

struct GUIStyle {
  PROWL_RECORD(GUIStyle)

  Color textColor{1.f, 1.f, 1.f, 1.f};
  float fontSize = 0.f;  // (reference px) 0: the skin's default, 14
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  Color backgroundColor{0.f, 0.f, 0.f, 0.f};  // drawn under the background picture; transparent: none
  AssetRef<Sprite> background;
  Color borderColor{0.f, 0.f, 0.f, 0.f};
  Vec4 padding{4.f, 4.f, 4.f, 4.f};  // (reference px) left, top, right, bottom: where text and pictures go

  static void Register(TypeBuilder<GUIStyle>& t);
};

struct GUISkin {
  PROWL_RECORD(GUISkin)

  GUIStyle box;
  GUIStyle button;
  GUIStyle label;
  GUIStyle textField;
  GUIStyle window;

  // The look used when no skin is set.
  static const GUISkin& Default();
  static void Register(TypeBuilder<GUISkin>& t);
};

}  // namespace prowl
