/*
 * Connects nested coroutine frames to the scheduler entry that runs them. Awaiting a routine makes
 * it the entry's leaf, and its end hands leaf and control back to the outer one. A wait is
 * recorded on the entry for the scheduler to test, and an exception ends the whole chain of
 * awaiting routines.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

namespace prowl {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept {
  promise_type& inner = handle_.promise();
  inner.entry = outer.promise().entry;
  inner.continuation = outer;
  // The scheduler resumes the leaf, so a wait inside the inner routine must not wake the outer
  // one.
  if (inner.entry) inner.entry->leaf = handle_;
  return handle_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> done) noexcept {
  promise_type& promise = done.promise();
  routine_detail::Entry* started = promise.entry;  // the started routine this one belongs to
  // A failed routine does not go back to its continuation; the entry finishes instead, and control
  // returns to whoever resumed it.
  if (promise.continuation && !promise.failed) {
    if (started) started->leaf = promise.continuation;
    return promise.continuation;
  }
  if (started) started->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const std::exception& error) {
    LogError("A routine ended with an exception: ", error.what());
  } catch (...) {
    LogError("A routine ended with an unknown exception");
  }
  // Parents of a failed nested routine end too.
  for (promise_type* p = this; p; p = p->continuation ? &p->continuation.promise() : nullptr) {
    p->failed = true;
  }
}

void routine_detail::WaitAwaiter::await_suspend(Routine::Handle handle) {
  Entry* entry = handle.promise().entry;
  if (!entry) return;
  const GameTime& clock = *entry->clock;
  entry->leaf = handle;
  entry->wait = std::move(request);
  if (entry->wait.kind == WaitKind::GameTime && entry->wait.seconds <= 0.0) {
    entry->wait.kind = WaitKind::NextFrame;
  }
  switch (entry->wait.kind) {
    case WaitKind::GameTime: entry->until = clock.time + entry->wait.seconds; break;
    case WaitKind::RealTime: entry->until = clock.realtimeSinceStartup + entry->wait.seconds; break;
    default: break;
  }
  // IsReady compares this stamp with the same counter, so the choice here must match its test for
  // each phase.
  entry->waitFrame = entry->wait.kind == WaitKind::NextFixedStep ? clock.fixedStepCount : clock.frameCount;
}

}  // namespace prowl
