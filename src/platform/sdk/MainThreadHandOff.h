#pragma once
// Hands SDK callbacks to the main thread. The ad and analytics stand-ins call
// back on threads of their own, as real SDKs do; game code must not touch
// objects, the preferences store or the log there. Wrapping a handler makes
// it run at the start of the world's next frame instead, before any game code.
//
//   ad.OnAdLoaded.Subscribe(sdk.HandOff().Wrap<>([this] { ... main thread ... }));
//
// A hand-off is a cheap shared handle. Once detached (its world is going
// away), posted work is dropped.

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>

namespace prowl {

class World;

class MainThreadHandOff {
 public:
  // The calling thread is taken as the main thread.
  explicit MainThreadHandOff(World& world);

  // Thread-safe. Runs `work` on the main thread at the start of the next frame.
  void Post(std::function<void()> work) const;

  // A handler that copies its arguments and runs `handler` on the main thread.
  // Name the argument types: Wrap<>(...), Wrap<const std::string&>(...).
  template <class... Args>
  std::function<void(Args...)> Wrap(std::type_identity_t<std::function<void(Args...)>> handler) const;

  bool OnMainThread() const { return std::this_thread::get_id() == target_->mainThread; }
  // Later posts are dropped; pending ones stay with the world.
  void Detach();

 private:
  struct Target {
    std::mutex mutex;
    World* world = nullptr;
    std::thread::id mainThread;
  };
  std::shared_ptr<Target> target_;
};

template <class... Args>
std::function<void(Args...)> MainThreadHandOff::Wrap(std::type_identity_t<std::function<void(Args...)>> handler) const {
  if (!handler) return {};
  return [handOff = *this, handler = std::move(handler)](Args... args) {
    handOff.Post([handler, captured = std::make_tuple(std::decay_t<Args>(args)...)]() mutable {
      std::apply(handler, captured);
    });
  };
}

}  // namespace prowl
