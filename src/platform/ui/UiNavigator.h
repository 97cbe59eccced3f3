#pragma once
// Walking the topmost FocusGroup's widgets by keyboard and gamepad (see
// FocusGroup.h), for the widget layer: once a frame, after the pointer's
// events, it reads the walking keys and moves the focus, presses the focused
// widget or steps a focused slider; it outlines the focus in the frame's
// drawing.

#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/Rect.h"

namespace prowl {

class Component;
class FocusGroup;
class InputSystem;
class SceneObject;
class Selectable;
class UiDrawList;

class UiNavigator {
 public:
  struct Widget {
    Selectable* selectable;
    Rect rect;
  };
  enum class Move { None, Up, Down, Left, Right, Next, Previous };

  // `group` is the topmost active group (null: none), `widgets` its
  // interactable widgets in drawing order. Returns the widget to press this
  // frame, or null.
  Selectable* Update(FocusGroup* group, const std::vector<Widget>& widgets, InputSystem& input);
  // The outline around the focused widget, while the focus shows.
  void Draw(UiDrawList& list, const std::vector<Widget>& widgets) const;

  Selectable* Focused() const;
  bool FocusShown() const { return shown_; }

  // The widget `move` leads to from `from` (an index in `widgets`): for the
  // arrows the nearest whose centre lies that way (the straight line
  // weighs more than the sideways offset), for Tab the next in order, round.
  static int Neighbour(const std::vector<Widget>& widgets, int from, Move move);

 private:
  Move ReadMove(const InputSystem& input) const;

  Ref<Component> group_;
  Ref<Component> focused_;
  bool shown_ = false;
};

}  // namespace prowl
