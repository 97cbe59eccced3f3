/*
 * Pairs the button with the id of the one listener added to it, so that Detach can remove exactly
 * that listener.
 */
#include "monetization/ButtonClick.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace prowl {

void ButtonClick::Attach(SceneObject& object, std::function<void()> onClick) {
  // A second Attach would otherwise overwrite the stored id and leave the earlier listener on the
  // button.
  Detach();
  Button* button = object.GetComponent<Button>();
  if (!button) {
    Log(object.Path(), ": an ad trigger needs a Button on its object; it does nothing");
    return;
  }
  button_ = button;
  listener_ = button->onClick.AddListener(std::move(onClick));
}

void ButtonClick::Detach() {
  if (Button* button = button_.Get(); button && listener_) button->onClick.RemoveListener(*listener_);
  button_ = nullptr;
  listener_.reset();
}

}  // namespace prowl
