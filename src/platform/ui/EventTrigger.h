#pragma once
// Binds a widget's pointer events to calls in content: a press, a release, a
// click, the pointer entering and leaving (a tooltip shown on hover).

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiPointerHandler.h"

namespace prowl {

class EventTrigger : public Component, public UiPointerHandler {
  PROWL_COMPONENT(EventTrigger, Component)
 public:
  UiEvent onPress;
  UiEvent onRelease;
  UiEvent onClick;
  UiEvent onEnter;
  UiEvent onLeave;

  void OnPointerDown(const UiPointer&) override { onPress.Invoke(); }
  void OnPointerUp(const UiPointer&) override { onRelease.Invoke(); }
  void OnPointerClick(const UiPointer&) override { onClick.Invoke(); }
  void OnPointerEnter(const UiPointer&) override { onEnter.Invoke(); }
  void OnPointerExit(const UiPointer&) override { onLeave.Invoke(); }

  static void Register(TypeBuilder<EventTrigger>& t) {
    t.Field("onPress", &EventTrigger::onPress)
        .Field("onRelease", &EventTrigger::onRelease)
        .Field("onClick", &EventTrigger::onClick)
        .Field("onEnter", &EventTrigger::onEnter)
        .Field("onLeave", &EventTrigger::onLeave);
  }
};

}  // namespace prowl
