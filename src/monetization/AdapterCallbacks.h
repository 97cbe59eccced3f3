#pragma once
// The SDK callbacks of one ad adapter. The SDKs call back on threads of their
// own; wrapped handlers run on the main thread at the start of the next
// frame instead (the SDK hand-off), and not at all once the adapter is gone.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/sdk/SdkServices.h"

namespace prowl {

class AdapterCallbacks {
 public:
  explicit AdapterCallbacks(SdkServices& sdk) : handOff_(sdk.HandOff()) {}
  AdapterCallbacks(const AdapterCallbacks&) = delete;
  AdapterCallbacks& operator=(const AdapterCallbacks&) = delete;

  template <class... Args>
  std::function<void(Args...)> Wrap(std::type_identity_t<std::function<void(Args...)>> handler) const {
    return handOff_.Wrap<Args...>(
        [alive = std::weak_ptr<const int>(alive_), handler = std::move(handler)](Args... args) {
          if (alive.lock()) handler(args...);
        });
  }

 private:
  MainThreadHandOff handOff_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace prowl
