#pragma once
// Routines: C++20 coroutines owned by a component.
//
//   Routine Blink() {
//     for (int i = 0; i < 3; ++i) { Hide(); co_await Wait(0.1f); Show(); co_await NextFrame(); }
//   }
//   StartRoutine(Blink());
//
// The first step runs inside StartRoutine. Waits: Wait(s) counts game time
// (halts while the game-time scale is 0; s <= 0 ends at the next frame),
// WaitRealtime(s) counts unscaled time, NextFrame(), NextFixedStep(),
// EndOfFrame(), WaitUntil(predicate) (tested once a frame). `co_await Other()`
// runs another routine as a nested step. A routine ends with its owner's
// removal, its object's deactivation, or StopRoutine.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace prowl {

class RoutineScheduler;

namespace routine_detail {
struct Entry;
}

class Routine {
 public:
  struct promise_type {
    routine_detail::Entry* entry = nullptr;
    std::coroutine_handle<promise_type> continuation;  // the routine awaiting this one
    bool failed = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine inside another runs it in place; the outer one goes on
  // when the inner one ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle outer) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  Handle Release() { return std::exchange(handle_, nullptr); }
  Handle handle_;
};

// A started routine's number, never given to another: once it ended, Stop ignores it and IsRunning is false.
struct RoutineHandle {
  uint32_t id = 0;
  bool operator==(const RoutineHandle&) const = default;
  explicit operator bool() const { return id != 0; }
};

namespace routine_detail {
enum class WaitKind { None, GameTime, RealTime, NextFrame, NextFixedStep, EndOfFrame, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  std::function<bool()> predicate;
};

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle);
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

inline routine_detail::WaitAwaiter Wait(double seconds) { return {{routine_detail::WaitKind::GameTime, seconds, {}}}; }
inline routine_detail::WaitAwaiter WaitRealtime(double seconds) {
  return {{routine_detail::WaitKind::RealTime, seconds, {}}};
}
inline routine_detail::WaitAwaiter NextFrame() { return {{routine_detail::WaitKind::NextFrame, 0.0, {}}}; }
inline routine_detail::WaitAwaiter NextFixedStep() { return {{routine_detail::WaitKind::NextFixedStep, 0.0, {}}}; }
inline routine_detail::WaitAwaiter EndOfFrame() { return {{routine_detail::WaitKind::EndOfFrame, 0.0, {}}}; }
inline routine_detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {{routine_detail::WaitKind::Until, 0.0, std::move(predicate)}};
}

}  // namespace prowl
