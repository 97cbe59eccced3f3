/*
 * Owns one heap entry per started routine and resumes, at each frame phase, those whose wait is
 * met, in the order they were started. Stopping only sets a flag. Collect destroys ended entries
 * once no step is running (resumeDepth_ is 0), because a routine may stop itself or start others
 * from inside its own step.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace prowl {

using routine_detail::Entry;
using routine_detail::WaitKind;

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
  if (!routine.Valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->root = routine.Release();
  entry->leaf = entry->root;
  entry->owner = Ref<Component>(owner);
  entry->name = std::move(name);
  entry->id = RoutineHandle{nextId_++};
  entry->clock = &clock_;
  // Must be set before the first step, since the awaiters reach the entry through the promise.
  entry->root.promise().entry = entry.get();
  Entry& started = *entry;
  entries_.push_back(std::move(entry));
  // Copied now because Collect below destroys the entry if the routine already ended in its first
  // step.
  const RoutineHandle id = started.id;
  Step(started);
  if (resumeDepth_ == 0) Collect();
  return id;
}

void RoutineScheduler::Step(Entry& entry) {
  if (entry.finished || entry.stopped) return;
  // Cleared before resuming, because the resumed body writes its next wait into the same field.
  entry.wait = {};
  ++entry.activeDepth;
  ++resumeDepth_;
  entry.leaf.resume();
  --resumeDepth_;
  --entry.activeDepth;
}

void RoutineScheduler::Stop(Entry& entry) { entry.stopped = true; }

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& entry : entries_) {
    if (entry->id == handle) Stop(*entry);
  }
  if (resumeDepth_ == 0) Collect();
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
  for (auto& entry : entries_) {
    if (entry->owner.Get() == &owner && entry->name == name) Stop(*entry);
  }
  if (resumeDepth_ == 0) Collect();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& entry : entries_) {
    if (entry->owner.Get() == &owner) Stop(*entry);
  }
  if (resumeDepth_ == 0) Collect();
}

void RoutineScheduler::StopEverything() {
  for (auto& entry : entries_) Stop(*entry);
  if (resumeDepth_ == 0) Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& entry : entries_) {
    if (entry->id == handle) return !entry->finished && !entry->stopped;
  }
  return false;
}

int RoutineScheduler::CountFor(const Component& owner) const {
  int count = 0;
  for (const auto& entry : entries_) {
    if (entry->owner.Get() == &owner && !entry->finished && !entry->stopped) ++count;
  }
  return count;
}

bool RoutineScheduler::IsReady(const Entry& entry, WaitKind phase) const {
  if (entry.finished || entry.stopped || entry.activeDepth > 0) return false;
  const WaitKind kind = entry.wait.kind;
  if (phase == WaitKind::NextFixedStep) {
    return kind == WaitKind::NextFixedStep && clock_.fixedStepCount > entry.waitFrame;
  }
  if (phase == WaitKind::EndOfFrame) {
    // Without a frame check, a wait begun earlier in this frame ends in this frame.
    return kind == WaitKind::EndOfFrame;
  }
  // A wait begun in frame 7 is first tested in frame 8, however short it is.
  if (clock_.frameCount <= entry.waitFrame) return false;
  switch (kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameTime: return clock_.time >= entry.until - GameTime::kTolerance;
    case WaitKind::RealTime: return clock_.realtimeSinceStartup >= entry.until - GameTime::kTolerance;
    case WaitKind::Until: return !entry.wait.predicate || entry.wait.predicate();
    default: return false;
  }
}

void RoutineScheduler::ResumeReady(WaitKind phase) {
  // Routines started during this pass wait for the next one.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Looked up by index each time, because a step may start routines and make entries_
    // reallocate. The entry itself stays in place on the heap.
    Entry& entry = *entries_[i];
    if (IsReady(entry, phase)) Step(entry);
  }
  if (resumeDepth_ == 0) Collect();
}

void RoutineScheduler::ResumeFixedStep() { ResumeReady(WaitKind::NextFixedStep); }
void RoutineScheduler::ResumeAfterUpdate() { ResumeReady(WaitKind::None); }
void RoutineScheduler::ResumeEndOfFrame() { ResumeReady(WaitKind::EndOfFrame); }

void RoutineScheduler::Collect() {
  // Destroying a frame runs destructors that may stop other routines; take the
  // dead entries out first.
  std::vector<std::unique_ptr<Entry>> dead;
  auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const auto& entry) {
    // An entry whose step is still on the call stack is kept even when stopped; destroying its
    // frame would pull it from under the running code.
    return !(entry->finished || entry->stopped) || entry->activeDepth > 0;
  });
  std::move(keep, entries_.end(), std::back_inserter(dead));
  entries_.erase(keep, entries_.end());
  // While this is raised, a stop called from a destructor only sets the flag and does not enter
  // Collect again; a later Collect takes that entry.
  ++resumeDepth_;
  // Inner routines held by the root's frame are destroyed with it, through Routine's destructor.
  for (auto& entry : dead) entry->root.destroy();
  --resumeDepth_;
}

}  // namespace prowl
