#pragma once
// Runs the routines of one world: starts them, resumes them at the frame
// phase their wait names, and ends them with their owner.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameTime.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace prowl {

class Component;

namespace routine_detail {
struct Entry {
  Routine::Handle root;
  Routine::Handle leaf;  // the innermost routine, the one to resume
  Ref<Component> owner;
  std::string name;  // set when started by registered name
  RoutineHandle id;
  WaitRequest wait;
  double until = 0.0;     // (s) end of a timed wait, in game or real time
  int64_t waitFrame = 0;  // frame (or fixed step) the wait began on
  int activeDepth = 0;    // > 0 while one of its steps runs
  bool finished = false;
  bool stopped = false;
  const GameTime* clock = nullptr;
};
}  // namespace routine_detail

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const GameTime& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Takes the routine and runs its first step now.
  RoutineHandle Start(Component& owner, Routine routine, std::string name = {});
  void Stop(RoutineHandle handle);
  void StopNamed(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  int CountFor(const Component& owner) const;

  // Frame phases.
  void ResumeFixedStep();
  void ResumeAfterUpdate();
  void ResumeEndOfFrame();

  size_t Count() const { return entries_.size(); }

 private:
  bool IsReady(const routine_detail::Entry& entry, routine_detail::WaitKind phase) const;
  void Step(routine_detail::Entry& entry);
  void ResumeReady(routine_detail::WaitKind phase);
  void Collect();
  void Stop(routine_detail::Entry& entry);

  const GameTime& clock_;
  std::vector<std::unique_ptr<routine_detail::Entry>> entries_;
  uint32_t nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace prowl
