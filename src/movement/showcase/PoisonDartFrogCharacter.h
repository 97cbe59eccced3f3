#pragma once
// The showcase's poison dart frog: attacks, flinches, eats, dies and comes
// back, hops forward, right and left, and jumps (while grounded) by triggers
// of the same names on its state machine; walks and turns ("Forward",
// "Turn"). Grounded: a ray straight down from groundCheckOffset above the
// model reaches something within groundCheckDistance below that point.

#include "platform/core/Component.h"

namespace prowl {

class Animator;
class Rigidbody;

class PoisonDartFrogCharacter : public Component {
  PROWL_COMPONENT(PoisonDartFrogCharacter, Component)
 public:
  float groundCheckDistance = 0.2f;  // (m)
  float groundCheckOffset = 0.05f;   // (m) above the model, where the ray starts
  bool IsGrounded = false;
  Ref<Rigidbody> poisonDartFrogRigid;  // own one when empty

  void Attack();
  void Hit();
  void Eat();
  void Death();
  void Rebirth();
  void HopForward();
  void HopRight();
  void HopLeft();
  void Jump();
  void Move(float v, float h);

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<PoisonDartFrogCharacter>& t);

 private:
  void Trigger(const char* name) const;
};

}  // namespace prowl
