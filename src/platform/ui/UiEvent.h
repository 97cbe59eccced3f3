#pragma once
// A widget event (a button's click, a pointer entering): the calls content
// binds to it, then the listeners code adds. Copying a widget copies the
// content calls only; code listeners belong to the code that added them,
// which removes them with the handle it got.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/UiCall.h"

namespace prowl {

class UiEvent {
 public:
  using Listener = std::function<void()>;
  using ListenerId = uint64_t;

  std::vector<UiCall> calls;  // content bindings, in order

  UiEvent() = default;
  UiEvent(const UiEvent& other) : calls(other.calls) {}
  UiEvent& operator=(const UiEvent& other) {
    calls = other.calls;
    return *this;
  }

  ListenerId AddListener(Listener listener);
  // Removes only that listener; unknown ids are ignored.
  void RemoveListener(ListenerId id);
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  // Content calls first, then listeners; a listener added or removed while
  // the event runs takes effect from the next time.
  void Invoke() const;

 private:
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId nextId_ = 1;
};

// Content writes an event as the list of its calls.
template <>
struct ValueCodec<UiEvent> {
  static std::string Name() { return "event"; }
  static bool Read(UiEvent& value, const Json& json, ReadContext& context) {
    return ValueCodec<std::vector<UiCall>>::Read(value.calls, json, context);
  }
  static Json Write(const UiEvent& value) { return ValueCodec<std::vector<UiCall>>::Write(value.calls); }
  static bool HasRefs() { return true; }
  static void VisitRefs(UiEvent& value, const RefVisitor& visit) {
    ValueCodec<std::vector<UiCall>>::VisitRefs(value.calls, visit);
  }
};

}  // namespace prowl
