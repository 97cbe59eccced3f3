#pragma once
// A showcase frog with a rigid body that leaps: Jump, only grounded and
// upright, lets go of root motion and of the body's locks and throws it by
// (-right + up) × jumpSpeed; after take-off (and while its "Fall" clip plays)
// it is turned back upright about a helper object, "FrogGyro", before the
// locks and root motion come back. It also eats ("Eat") and swims ("Swim"),
// and walks and turns ("Forward", "Turn"). "IsGrounded" mirrors the ground
// test every frame.

#include "platform/core/Component.h"

namespace prowl {

class Animator;
class Rigidbody;

class FrogCharacter2 : public Component {
  PROWL_COMPONENT(FrogCharacter2, Component)
 public:
  static constexpr float kUprightDegrees = 30.f;  // tilted more than this, the frog is overturned
  static constexpr float kRightingRate = 6.f;     // (1/s) of the turn back upright
  static constexpr double kTakeOffTime = 0.15;    // (s) after a jump before a landing counts

  float groundCheckDistance = 0.2f;  // (m) below the model
  bool isGrounded = false;
  Ref<Rigidbody> frogRigid;  // own one when empty
  bool jumpUp = false;       // in the air after a jump, until it stands upright again
  float jumpSpeed = 3.f;     // (m/s per kg) of the leap's impulse
  bool overturned = false;
  Ref<SceneObject> frogGyro;  // made at start: where "upright" is

  void Jump();
  void Eat();
  void Swim();
  void Move(float v, float h);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Register(TypeBuilder<FrogCharacter2>& t);

 protected:
  Animator* Model() const;

 private:
  void RightItself();

  int lockedConstraints_ = 0;  // the body's locks at start, given back on landing
  double jumpedAt_ = 0.0;
};

// The same frog under the showcase's other name.
class FrogCharacter3 : public FrogCharacter2 {
  PROWL_COMPONENT(FrogCharacter3, FrogCharacter2)
 public:
  static void Register(TypeBuilder<FrogCharacter3>&) {}
};

}  // namespace prowl
