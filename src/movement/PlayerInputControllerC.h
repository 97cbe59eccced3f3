#pragma once
// Turns the player's input into the motor's move direction and jump button,
// with walk and sprint speeds (a sprint stamina that drains while sprinting
// and recovers after a wait), a one-shot air jump that lifts the creature
// while gravity is suspended, and a dodge-roll routine.
//
// Reads "Horizontal", "Vertical", "Jump", "Fire1" and the Left Shift key.
// Expects a CharacterMotorC and a CharacterController on its object; the
// StatusC (freeze, dodge, the equipment's double jump) and the attack
// controller are partners it skips when absent.

#include "movement/DodgeSetting.h"
#include "platform/core/Component.h"

namespace prowl {

class CharacterController;
class CharacterMotorC;

class PlayerInputControllerC : public Component {
  PROWL_COMPONENT(PlayerInputControllerC, Component)
 public:
  Ref<SceneObject> mainModel;  // for the legacy dodge clip; the StatusC's model when empty
  float walkSpeed = 6.f;       // (m/s) written to the motor when a sprint ends
  float sprintSpeed = 12.f;    // (m/s) written to the motor every frame while sprinting
  bool canSprint = true;
  bool sprint = false;
  bool recover = false;         // stamina is recovering
  float staminaRecover = 1.4f;  // (s) wait after a sprint before recovery starts
  float useStamina = 0.04f;     // (s) per stamina point spent while sprinting
  bool dodging = false;
  float maxStamina = 100.f;
  float stamina = 100.f;       // set to maxStamina at start
  float recoverStamina = 0.f;  // (s) recovery timer
  bool doubleJump = false;     // the air jump is allowed by this component
  bool airJump = false;        // the air jump's lift is running
  bool airMove = false;        // an air jump was used since the last landing
  bool useMecanim = true;      // copied from the attack controller at start; picks the dodge's clip player
  DodgeSetting dodgeRollSetting;
  Ref<CharacterMotorC> motor;
  Ref<CharacterController> controller;

  // One recovery tick: +1 stamina, ending the recovery when full.
  void StaminaRecovery();
  Routine Dasher();
  Routine DoubleJumping();
  // One dodge roll with that clip (nothing here binds it to an input).
  Routine DodgeRoll(AssetRef<AnimationClip> anim);

  void Start() override;
  void Update() override;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override;

  static void Register(TypeBuilder<PlayerInputControllerC>& t);

 private:
  bool Frozen() const;
  bool StatusAllowsDoubleJump() const;
  void SetMotorSpeed(float speed);
  void RecoverStamina();
  void AirJumpLift();
  void MoveFromInput();
  RoutineHandle dasher_;
  bool shiftReleased_ = true;  // Left Shift was up since the last sprint ended: it may start one
};

}  // namespace prowl
