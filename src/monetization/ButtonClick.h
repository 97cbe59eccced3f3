#pragma once
// A click listener that a trigger adds to the button on its own object while
// it is enabled, and removes again: only its own, so other listeners and the
// content's bindings of that button stay.

#include <functional>
#include <optional>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace prowl {

class ButtonClick {
 public:
  // Listens to the button on `object`; nothing (and a log line) when it has none.
  void Attach(SceneObject& object, std::function<void()> onClick);
  void Detach();

 private:
  Ref<Button> button_;
  std::optional<UiEvent::ListenerId> listener_;
};

}  // namespace prowl
