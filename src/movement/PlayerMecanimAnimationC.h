#pragma once
// Drives the player creature's state-machine animator: the movement blend
// values from the axes while on the ground, the hurt flag from the attack
// controller's flinch, the run/walk toggle (key R), and states played by name
// for combat, status and mission code. Announces itself to the attack
// controller (useMecanim true) when it starts.

#include <string>

#include "game/AnimationDriver.h"
#include "platform/core/Component.h"

namespace prowl {

class Animator;
class CharacterController;

class PlayerMecanimAnimationC : public Component, public AnimationDriver {
  PROWL_COMPONENT(PlayerMecanimAnimationC, Component)
 public:
  Ref<SceneObject> player;     // the object with the character controller; own object when empty
  Ref<SceneObject> mainModel;  // carries the animator; the attack controller's model, else own object
  Ref<Animator> animator;
  Ref<CharacterController> controller;
  std::string moveHorizontalState = "horizontal";  // float parameter fed from "Horizontal"
  std::string moveVerticalState = "vertical";      // float parameter fed from "Vertical"
  std::string jumpState = "jump";                  // the jump state, and a bool parameter cleared before attack states
  std::string hurtState = "hurt";                  // bool parameter mirroring the flinch
  bool attacking = false;                          // the attack controller's isCasting, each frame
  bool flinch = false;                             // the attack controller's flinch, each frame

  // The log line of the J key's jump state: the one sign of the key press
  // that tests look for.
  static constexpr const char* kJumpKeyLog = "btn";

  void RunOrWalk();
  void AttackAnimation(std::string anim);
  void PlayAnim(std::string anim) override;
  void SetWeaponType(int val, const std::string& idle);

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<PlayerMecanimAnimationC>& t);

 private:
  Animator* AnimatorOrNull() const;
};

}  // namespace prowl
