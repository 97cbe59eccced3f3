#pragma once
// A button of the touch layout that is input rather than a click: while
// pressed it holds the named `button` ("Jump") or the key code `key` (the eat
// button holds E), as a device would. Letting go, hiding it or switching it
// off releases it. While held, the Image on its object shows `pressedColor`.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/UiPointerHandler.h"

namespace prowl {

class OnScreenButton : public Component, public UiPointerHandler {
  PROWL_COMPONENT(OnScreenButton, Component)
 public:
  std::string button;
  KeyCode key = KeyCode::None;
  Color pressedColor{1.f, 1.f, 1.f, 0.55f};

  bool IsHeld() const { return held_; }

  void OnPointerDown(const UiPointer&) override { Hold(true); }
  void OnPointerUp(const UiPointer&) override { Hold(false); }
  void OnDisable() override;
  bool ActsAsInput() const override { return true; }

  static void Register(TypeBuilder<OnScreenButton>& t);

 private:
  void Hold(bool held);
  void ShowPressed(bool pressed);
  bool held_ = false;
  Color releasedColor_;  // the image's colour before the press
};

}  // namespace prowl
