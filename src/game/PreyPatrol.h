#pragma once
// A creature's wandering patrol (PatrollingAiC) as its AI sees it: a prey
// animal's AI switches the patrol to fleeing while the player is near, and a
// knock-back halts the patrol for a moment.

namespace prowl {

class PreyPatrol {
 public:
  static constexpr const char* kPartnerName = "patrol";

  // Flee mode: the patrol runs instead of walking from its next move start.
  virtual bool Running() const = 0;
  virtual void SetRun(bool run) = 0;
  // (s) of the current move and of the current standing phase.
  virtual float MoveDuration() const = 0;
  virtual void SetMoveDuration(float seconds) = 0;
  virtual void SetIdleDuration(float seconds) = 0;

 protected:
  ~PreyPatrol() = default;
};

}  // namespace prowl
