#pragma once
// An engine service that takes part in the frame (input, physics, animation,
// widgets, rendering, scene loading). A world owns its systems and calls each
// at the phases of the frame, in ascending Order() within a phase.

namespace prowl {

class World;
class SceneObject;
class Component;

enum class FramePhase {
  PollInput,      // 1. devices polled, input names computed; SDK callbacks handed over before this
  PointerEvents,  // 2. widget clicks delivered
  PhysicsStep,    // 4. inside each fixed step, after FixedUpdate: step and deliver contacts
  Animation,      // 5. after Update and routines, before LateUpdate
  Render,         // 6. draw the frame
  GuiBegin,       // 6. before the components' OnGUI pass
  GuiEnd,         // 6. after it
  EndOfFrame,     // 7. after removals: pending scene loads
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnPhase(FramePhase phase, World& world) = 0;
  // Lower runs first within a phase.
  virtual int Order() const { return 0; }
};

}  // namespace prowl
