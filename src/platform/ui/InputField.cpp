/*
 * Runs text editing as a session marked by focused_: BeginEdit opens it, typing and backspace work
 * only inside it, and Submit and Cancel close it through EndEdit. Handlers of onEndEdit therefore
 * run before those of onSubmit or onCancel.
 */
#include "platform/ui/InputField.h"

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace prowl {

namespace {
// A negative limit becomes 0 instead of wrapping to a huge size_t.
size_t Limit(int characterLimit) { return characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0; }
}  // namespace

void InputField::Type(std::string_view typed) {
  if (!focused_) return;
  if (AppendTyped(text, typed, Limit(characterLimit))) {
    ShowText();
    onValueChanged.Invoke();
  }
}

void InputField::Backspace() {
  if (!focused_ || text.empty()) return;
  PopCodePoint(text);
  ShowText();
  onValueChanged.Invoke();
}

void InputField::BeginEdit() {
  if (focused_ || !IsInteractable()) return;
  GetWorld().System<UiSystem>().Focus(this);
  focused_ = true;
  // Kept so that Cancel can restore it.
  textBeforeEdit_ = text;
  ShowText();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared first, so a nested EndEdit from the calls below returns at once.
  focused_ = false;
  GetWorld().System<UiSystem>().Unfocus(this);
  ShowText();
  onEndEdit.Invoke();
}

void InputField::Submit() {
  if (!focused_) return;
  EndEdit();
  onSubmit.Invoke();
}

void InputField::Cancel() {
  if (!focused_) return;
  // Restored before EndEdit, so its handlers see the old text: "cats" typed over "cat" is "cat"
  // again by then.
  if (text != textBeforeEdit_) {
    text = textBeforeEdit_;
    onValueChanged.Invoke();
  }
  EndEdit();
  onCancel.Invoke();
}

void InputField::OnPointerClick(const UiPointer&) { BeginEdit(); }

// Ends the session without events and keeps the text typed so far.
void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) {
    focused_ = false;
    GetWorld().System<UiSystem>().Unfocus(this);
  }
}

// Picks up text assigned directly from outside.
void InputField::LateUpdate() { ShowText(); }

void InputField::ShowText() {
  // The caret goes only into the displayed copy, never into the value.
  if (Text* shown = textComponent.Get()) shown->text = focused_ ? text + kCaret : text;
  if (Text* count = countLabel.Get()) {
    const std::string used = std::to_string(CodePointCount(text));
    count->text = characterLimit > 0 ? used + "/" + std::to_string(characterLimit) : used;
  }
  if (SceneObject* hint = placeholder.Get()) hint->SetActive(text.empty() && !focused_);
}

void InputField::Register(TypeBuilder<InputField>& t) {
  t.Field("text", &InputField::text)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Field("onSubmit", &InputField::onSubmit)
      .Field("onCancel", &InputField::onCancel)
      .Field("countLabel", &InputField::countLabel);
}

PROWL_REGISTER_COMPONENT(InputField);

}  // namespace prowl
