#pragma once
// The immediate-mode interface, called from a component's OnGUI (once each
// frame, between FramePhase::GuiBegin and GuiEnd; headless runs make the pass
// too, so the logic runs in tests). Rectangles are canvas units: reference
// pixels from the top left (Screen::Width()/Height() give the canvas size).
// Inside a window function, rectangles are relative to the window.
//
//   windowRect = GUI::Window(3, windowRect, [this](int) {
//     if (GUI::Button({310, 2, 30, 30}, "X")) OnOffMenu();
//     GUI::DragWindow();
//   }, "Skill");
//
// A button fires when the pointer is released over it after being pressed on
// it. Windows take the pointer before what lies under them; a press in one
// brings it to the front, and GUI::DragWindow() lets it be dragged.

#include <functional>
#include <string>

#include "platform/core/Asset.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"

namespace prowl {

// What a control shows: text, a picture, and hover text (GUI::tooltip).
struct GUIContent {
  std::string text;
  const Asset* image = nullptr;  // a texture
  std::string tooltip;

  GUIContent() = default;
  GUIContent(const char* label) : text(label) {}
  GUIContent(std::string label) : text(std::move(label)) {}
  GUIContent(const Asset* picture) : image(picture) {}
  GUIContent(std::string label, const Asset* picture, std::string hover = {})
      : text(std::move(label)), image(picture), tooltip(std::move(hover)) {}
  GUIContent(const Asset* picture, std::string hover) : image(picture), tooltip(std::move(hover)) {}
};

class GUI {
 public:
  using WindowFunction = std::function<void(int id)>;

  // The skin for the controls that follow (null: GUISkin::Default()); reset
  // at the start of each pass.
  static const GUISkin* skin;
  // Hover text of the control under the pointer drawn so far in this window
  // (or outside windows); empty when none.
  static std::string tooltip;

  // Returns the rectangle, moved when it is being dragged.
  static Rect Window(int id, const Rect& rect, const WindowFunction& function, const std::string& title);
  static Rect Window(int id, const Rect& rect, const WindowFunction& function, const std::string& title,
                     const GUIStyle& style);
  // Inside a window function: a press on `area` (window-relative; default the
  // whole window) that no control took starts dragging the window.
  static void DragWindow();
  static void DragWindow(const Rect& area);

  static void Box(const Rect& rect, const GUIContent& content);
  static void Box(const Rect& rect, const GUIContent& content, const GUIStyle& style);
  static bool Button(const Rect& rect, const GUIContent& content);
  static bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style);
  static void Label(const Rect& rect, const GUIContent& content);
  static void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style);
  // `maxLength` counts characters (UTF-8 code points); 0 or less: no limit.
  static std::string TextField(const Rect& rect, const std::string& text, int maxLength);
  static std::string TextField(const Rect& rect, const std::string& text, int maxLength, const GUIStyle& style);
  static void DrawTexture(const Rect& rect, const Asset* texture);
  // Controls inside are relative to the group and clipped to it.
  static void BeginGroup(const Rect& rect);
  static void EndGroup();
};

}  // namespace prowl
