#include "platform/ui/UiEvent.h"

#include <algorithm>

namespace prowl {

UiEvent::ListenerId UiEvent::AddListener(Listener listener) {
  const ListenerId id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void UiEvent::RemoveListener(ListenerId id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// The listeners as they stood when the event began: a content call that
// hides the button (and so removes a trigger's listener) does not cancel
// that listener's part in this click.
void UiEvent::Invoke() const {
  const std::vector<UiCall> boundCalls = calls;
  const auto snapshot = listeners_;
  for (const UiCall& call : boundCalls) call.Invoke();
  for (const auto& [id, listener] : snapshot) {
    if (listener) listener();
  }
}

}  // namespace prowl
