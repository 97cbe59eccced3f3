#pragma once
// A one-line text field (the player's name). A click gives it keyboard focus;
// while focused, typed text is added up to `characterLimit` characters (code
// points; 0 is no limit), Backspace removes the last character, and Return,
// Escape or a press elsewhere ends the edit and runs `onEndEdit`. While it has
// focus the game's key reads see nothing. `textComponent` shows the text;
// `placeholder` is shown while the text is empty.

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace prowl {

class InputField : public Selectable {
  PROWL_COMPONENT(InputField, Selectable)
 public:
  std::string text;
  int characterLimit = 0;
  Ref<Text> textComponent;
  Ref<SceneObject> placeholder;
  UiEvent onValueChanged;
  UiEvent onEndEdit;

  bool IsFocused() const { return focused_; }
  // Editing, as the widget layer drives it from the keyboard.
  void Type(std::string_view typed);
  void Backspace();
  void BeginEdit();
  void EndEdit();

  void LateUpdate() override;
  void OnDisable() override;
  void OnPointerClick(const UiPointer&) override;

  static void Register(TypeBuilder<InputField>& t);

 private:
  void ShowText();
  bool focused_ = false;
};

}  // namespace prowl
