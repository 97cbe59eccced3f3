#pragma once
// The character motor: turns a desired direction and a held jump button into
// motion of the character controller on the same object — walking with
// acceleration, gravity and a capped fall, jumps that go higher while the
// button is held, air control, sliding down slopes steeper than the
// controller's slope limit, and riding moving platforms.
//
// The motor reads no input itself: a driver (the player's input controller,
// an AI) writes inputMoveDirection and inputJump every frame. The step runs
// in every physics step (useFixedUpdate) or every frame; a switched-off motor
// runs nothing and resumes from its fields when switched on again.
//
// For the object tagged "Player" the motor also runs the run/walk speed mode
// every frame, spending the StatusC's mana as running stamina (see RunMode).
//
// Messages to its own object, no argument: "OnJump", "OnFall", "OnLand",
// "PlayLandingAnim" (with playerLandingAnim), and "OnExternalVelocity" from
// SetVelocity (an error line when nobody receives it).

#include "movement/CharacterMotorRecords.h"
#include "platform/core/Component.h"

namespace prowl {

class CharacterController;

class CharacterMotorC : public Component {
  PROWL_COMPONENT(CharacterMotorC, Component)
 public:
  // The log line when low mana ends the player's run: the one sign of it
  // outside the animator, which tests and timeline runs look for.
  static constexpr const char* kRunEndedLog = "here";

  bool canControl = true;      // false: no input direction, no air control, no new jump
  float limitVelocityY = 5.f;  // (m/s) cap on the upward speed carried into an airborne step
  bool freezeGravity = false;  // no vertical velocity and no jump handling while set
  bool playerLandingAnim = false;
  bool useFixedUpdate = true;
  Vec3 inputMoveDirection{0.f};  // world space, length 0..1
  bool inputJump = false;        // jump button held
  CharacterMotorMovement movement;
  CharacterMotorJumping jumping;
  CharacterMotorMovingPlatform movingPlatform;
  CharacterMotorSliding sliding;
  bool grounded = true;
  Vec3 groundNormal{0.f};  // of the ground touched in this step; zero when none
  Vec3 lastGroundNormal{0.f};
  Ref<Transform> tr;
  Ref<CharacterController> controller;

  bool IsJumping() const { return jumping.jumping; }
  bool IsSliding() const;
  bool IsTouchingCeiling() const;
  bool IsGrounded() const { return grounded; }
  bool TooSteep() const;
  Vec3 GetDirection() const { return inputMoveDirection; }
  void SetControllable(bool controllable) { canControl = controllable; }
  void SetVelocity(Vec3 velocity);
  // Top speed (m/s) for a direction in the character's local space: the
  // ellipse through the forward or backward speed (z) and the sideways speed (x).
  float MaxSpeedInDirection(const Vec3& desiredMovementDirection) const;
  float CalculateJumpVerticalSpeed(float targetJumpHeight) const;
  float GetMaxAcceleration(bool isGrounded) const;

  // The player's run/walk speed mode (see RunModeUpdate in the .cpp): at most
  // once a frame. The input controller runs it before its own speed writes,
  // so a sprint's speed wins over the run mode's for that frame.
  void RunModeUpdate();

  // One motor step of dt seconds (run by the engine; public for drivers that step it themselves).
  void UpdateFunction(float dt);

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override;

  static void Register(TypeBuilder<CharacterMotorC>& t);

 private:
  Vec3 ApplyInputVelocityChange(Vec3 velocity, float dt);
  Vec3 ApplyGravityAndJumping(Vec3 velocity, float dt);
  Vec3 GetDesiredHorizontalVelocity() const;
  Vec3 AdjustGroundVelocityToNormal(const Vec3& hVelocity, const Vec3& normal) const;
  bool MoveWithPlatform() const;
  bool TransfersPlatformVelocity() const;
  void CarryWithPlatform();
  void RememberPlatformPoint();
  void TrackPlatform(float dt);
  Routine SubtractNewPlatformVelocity();
  // The game clock: the physics step's time inside a physics step.
  float Now() const;
  CharacterController* Controller() const { return controller.Get(); }

  int64_t runModeFrame_ = -1;
  Mat4 platformAtPoint_{1.f};  // the active platform's local-to-world matrix when the foot point was taken
};

}  // namespace prowl
