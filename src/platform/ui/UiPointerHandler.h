#pragma once
// What a widget component hears from the pointer. The widget layer finds the
// topmost widget under the pointer and hands the event to the nearest handler
// on it or its ancestors; a press goes on to that handler's release, drags and
// click (a click is a release over the widget that took the press).

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace prowl {

struct UiPointer {
  int pointerId = -1;
  int button = 0;
  Vec2 position{0.f};       // canvas units
  Vec2 pressPosition{0.f};  // where the press began
  Rect rect;                // the handler's widget, as laid out when the press began (or now)
};

class UiPointerHandler {
 public:
  virtual ~UiPointerHandler() = default;
  virtual void OnPointerEnter(const UiPointer&) {}
  virtual void OnPointerExit(const UiPointer&) {}
  virtual void OnPointerDown(const UiPointer&) {}
  virtual void OnPointerUp(const UiPointer&) {}
  virtual void OnPointerClick(const UiPointer&) {}
  virtual void OnDrag(const UiPointer&) {}
  // On-screen controls are input: they hear the pointer while input is polled,
  // so what they emit counts in the same frame. Others hear it in the
  // pointer-event phase.
  virtual bool ActsAsInput() const { return false; }
};

}  // namespace prowl
