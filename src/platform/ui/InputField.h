#pragma once
// A one-line text field (the player's name). A click gives it keyboard focus;
// while focused, typed text is added up to `characterLimit` characters (code
// points; 0 is no limit) and Backspace removes the last character. Return
// ends the edit and runs `onSubmit`; Escape puts back the text the edit began
// with and runs `onCancel`; a press elsewhere just ends it. Every end runs
// `onEndEdit`. While it has focus the game's key reads see nothing.
// `textComponent` shows the text, with a caret after it while editing;
// `placeholder` is shown while the text is empty and the field is not being
// edited; `countLabel` shows the characters used against the limit ("12/16").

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
  UiEvent onSubmit;
  UiEvent onCancel;
  Ref<Text> countLabel;

  static constexpr const char* kCaret = "|";

  bool IsFocused() const { return focused_; }
  // Editing, as the widget layer drives it from the keyboard.
  void Type(std::string_view typed);
  void Backspace();
  void BeginEdit();
  void EndEdit();
  void Submit();  // Return
  void Cancel();  // Escape

  void LateUpdate() override;
  void OnDisable() override;
  void OnPointerClick(const UiPointer&) override;

  static void Register(TypeBuilder<InputField>& t);

 private:
  void ShowText();
  bool focused_ = false;
  std::string textBeforeEdit_;
};

}  // namespace prowl
