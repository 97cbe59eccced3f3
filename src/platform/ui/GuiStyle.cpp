/*
 * Exposes the style and skin fields to content by name and builds the fallback skin.
 */
#include "platform/ui/GuiStyle.h"

namespace prowl {

void GUIStyle::Register(TypeBuilder<GUIStyle>& t) {
  t.Field("textColor", &GUIStyle::textColor)
      .Field("fontSize", &GUIStyle::fontSize)
      .Field("alignment", &GUIStyle::alignment)
      .Field("wordWrap", &GUIStyle::wordWrap)
      .Field("backgroundColor", &GUIStyle::backgroundColor)
      .Field("background", &GUIStyle::background)
      .Field("borderColor", &GUIStyle::borderColor)
      .Field("padding", &GUIStyle::padding);
}

void GUISkin::Register(TypeBuilder<GUISkin>& t) {
  t.Field("box", &GUISkin::box)
      .Field("button", &GUISkin::button)
      .Field("label", &GUISkin::label)
      .Field("textField", &GUISkin::textField)
      .Field("window", &GUISkin::window);
}

// Built once, on the first call, and then shared by all callers, so it is handed out const; take a
// copy to recolour it. Fields not set here keep the GUIStyle defaults, so every font size stays 0
// and is drawn at 14.
const GUISkin& GUISkin::Default() {
  static const GUISkin skin = [] {
    GUISkin made;
    made.box.backgroundColor = {0.1f, 0.1f, 0.12f, 0.8f};
    made.box.borderColor = {1.f, 1.f, 1.f, 0.25f};
    made.box.alignment = TextAnchor::UpperCenter;
    made.button.backgroundColor = {0.25f, 0.25f, 0.3f, 0.95f};
    made.button.borderColor = {1.f, 1.f, 1.f, 0.4f};
    made.button.alignment = TextAnchor::MiddleCenter;
    // Background and border keep alpha 0, which the drawing code skips, so a label adds nothing
    // but its content.
    made.label.wordWrap = true;
    made.textField.backgroundColor = {0.f, 0.f, 0.f, 0.85f};
    made.textField.borderColor = {1.f, 1.f, 1.f, 0.5f};
    made.textField.alignment = TextAnchor::MiddleLeft;
    made.window.backgroundColor = {0.08f, 0.08f, 0.1f, 0.92f};
    made.window.borderColor = {1.f, 1.f, 1.f, 0.35f};
    made.window.alignment = TextAnchor::UpperCenter;
    return made;
  }();
  return skin;
}

}  // namespace prowl
