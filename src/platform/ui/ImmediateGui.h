#pragma once
// The state behind GUI (Gui.h) for one world: the pointer of this frame, the
// control that took the press, keyboard focus of text fields, windows with
// their stacking order and drag, and what each layer draws. The widget layer
// begins a pass before the components' OnGUI and ends it after; the pass's
// drawing goes over the widgets, windows in their stacking order.
//
// Controls are told apart by their call order within their window (as in any
// immediate-mode interface, a window should draw the same controls each
// frame). The windows of the last pass decide which one a press lands in.

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Gui.h"
#include "platform/ui/UiDrawList.h"

namespace prowl {

class InputSystem;

class ImmediateGui {
 public:
  static constexpr int kNoWindow = INT_MIN;

  // The pass running now, or null outside OnGUI.
  static ImmediateGui* Current();

  void BeginPass(InputSystem& input);
  // Appends the pass's drawing to `out`.
  void EndPass(UiDrawList& out);

  // Whether a window of the last pass covers the point (widgets under it
  // do not get the pointer).
  bool CoversPoint(Vec2 point) const;
  bool HasKeyboardFocus() const { return focus_.layer != kNoControl; }
  // Front-most last.
  const std::vector<int>& WindowOrder() const { return order_; }
  // The last pass's rectangle of a window.
  const Rect* WindowRect(int id) const;

  Rect Window(int id, const Rect& rect, const GUI::WindowFunction& function, const std::string& title,
              const GUIStyle& style);
  void DragWindow(const Rect* area);
  void Box(const Rect& rect, const GUIContent& content, const GUIStyle& style);
  bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style);
  void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style);
  std::string TextField(const Rect& rect, const std::string& text, int maxLength, const GUIStyle& style);
  void DrawTexture(const Rect& rect, const Asset* texture);
  void BeginGroup(const Rect& rect);
  void EndGroup();

 private:
  static constexpr int kNoControl = INT_MIN + 1;
  struct ControlId {
    int layer = kNoControl;
    int index = 0;
    bool operator==(const ControlId&) const = default;
  };
  struct Scope {
    int layer = kNoWindow;
    Vec2 origin{0.f};
    Rect clip;
  };
  struct WindowState {
    Rect rect;
    bool declared = false;  // in this pass
  };

  const Scope& Top() const { return scopes_.back(); }
  UiDrawList& Layer();
  ControlId NextControl();
  Rect ToScreen(const Rect& local) const { return local.Offset(Top().origin); }
  bool Reachable(const Rect& screen, Vec2 point) const;
  bool Hovered(const Rect& screen) const;
  void Hover(const Rect& screen, const GUIContent& content);
  void DrawStyled(const Rect& screen, const GUIStyle& style, const GUIContent& content, const Color& tint);
  int WindowAt(Vec2 point) const;

  InputSystem* input_ = nullptr;
  std::vector<Scope> scopes_;
  std::map<int, int> controlCounts_;  // per layer, this pass
  std::map<int, WindowState> windows_;
  std::vector<int> order_;
  UiDrawList base_;
  std::map<int, UiDrawList> windowLists_;

  // This frame's pointer.
  Vec2 pointer_{0.f};
  bool pressed_ = false;
  Vec2 pressPosition_{0.f};
  bool released_ = false;
  Vec2 releasePosition_{0.f};
  bool held_ = false;
  int pressLayer_ = kNoWindow;  // where this frame's press landed
  int hoverLayer_ = kNoWindow;
  bool pressTaken_ = false;  // a control of this pass took this frame's press

  ControlId active_;  // took the press; fires on release over it
  ControlId focus_;   // text field with the keyboard
  bool focusSeen_ = false;
  int dragging_ = kNoWindow;
  Vec2 dragFrom_{0.f};
  Rect dragRect_;
};

}  // namespace prowl
