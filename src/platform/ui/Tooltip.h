#pragma once
// Hover text at a fixed place: while the pointer is over this widget, `panel`
// is shown (where content placed it) with `text` in its `label`.

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPointerHandler.h"

namespace prowl {

class Tooltip : public Component, public UiPointerHandler {
  PROWL_COMPONENT(Tooltip, Component)
 public:
  std::string text;
  Ref<SceneObject> panel;
  Ref<Text> label;

  void OnPointerEnter(const UiPointer&) override;
  void OnPointerExit(const UiPointer&) override;
  void OnDisable() override;

  static void Register(TypeBuilder<Tooltip>& t);

 private:
  void Hide();
};

}  // namespace prowl
