#pragma once
// Advances every live animator and clip player once a frame, after Update and
// the routines, and writes their poses (FramePhase::Animation). Components
// join from OnEnable and leave from OnDisable, and are advanced in the order
// they joined.

#include <cstddef>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace prowl {

class World;

// What the system drives: an animator or a clip player.
class Animated {
 public:
  virtual ~Animated() = default;
  // `deltaTime` is the scaled frame time, `unscaledDeltaTime` the real one
  // (both seconds, clamped like the clock's).
  virtual void AdvanceAnimation(double deltaTime, double unscaledDeltaTime) = 0;
};

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(World&) {}

  // Joins the system (from OnEnable) and leaves it (from OnDisable).
  static void Join(World& world, Animated& animated);
  static void Leave(World& world, Animated& animated);

  void OnPhase(FramePhase phase, World& world) override;
  size_t Count() const;

 private:
  std::vector<Animated*> members_;  // null where one left during a pass
  bool advancing_ = false;
};

}  // namespace prowl
