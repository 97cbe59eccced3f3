/*
 * Turns action calls into animator triggers and keeps a ground flag that gates the jump. Update
 * refreshes IsGrounded by a ray each frame, and Jump reads that stored result rather than casting
 * its own. The rigid body is only looked up here; no method pushes it, so movement requests go to
 * the animator alone.
 */
#include "movement/showcase/PoisonDartFrogCharacter.h"

#include "movement/showcase/GroundCheck.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(PoisonDartFrogCharacter);

void PoisonDartFrogCharacter::Start() {
  if (!poisonDartFrogRigid) poisonDartFrogRigid = Ref<Rigidbody>(GetComponent<Rigidbody>());
}

void PoisonDartFrogCharacter::Update() {
  // With the defaults the ray starts 0.05 above the model and is 0.2 long, so it reaches 0.15
  // below the model's position.
  const Vec3 from = GetTransform().Position() + Vec3(0.f, groundCheckOffset, 0.f);
  IsGrounded = GroundBelow(from, groundCheckDistance, Object());
}

void PoisonDartFrogCharacter::Trigger(const char* name) const {
  // The animator is searched for on every call, so a model swapped at run time is picked up, and
  // with none the action does nothing.
  if (Animator* model = Object().GetComponentInChildren<Animator>()) model->SetTrigger(name);
}

// These eight actions don't look at IsGrounded, so they fire in the air too.
void PoisonDartFrogCharacter::Attack() { Trigger("Attack"); }
void PoisonDartFrogCharacter::Hit() { Trigger("Hit"); }
void PoisonDartFrogCharacter::Eat() { Trigger("Eat"); }
void PoisonDartFrogCharacter::Death() { Trigger("Death"); }
void PoisonDartFrogCharacter::Rebirth() { Trigger("Rebirth"); }
void PoisonDartFrogCharacter::HopForward() { Trigger("HopForward"); }
void PoisonDartFrogCharacter::HopRight() { Trigger("HopRight"); }
void PoisonDartFrogCharacter::HopLeft() { Trigger("HopLeft"); }

void PoisonDartFrogCharacter::Jump() {
  if (IsGrounded) Trigger("Jump");
}

void PoisonDartFrogCharacter::Move(float v, float h) {
  Animator* model = Object().GetComponentInChildren<Animator>();
  if (!model) return;
  model->SetFloat("Forward", v);
  model->SetFloat("Turn", h);
}

void PoisonDartFrogCharacter::Register(TypeBuilder<PoisonDartFrogCharacter>& t) {
  using P = PoisonDartFrogCharacter;
  t.Field("groundCheckDistance", &P::groundCheckDistance)
      .Field("groundCheckOffset", &P::groundCheckOffset)
      .Field("IsGrounded", &P::IsGrounded)
      .Field("poisonDartFrogRigid", &P::poisonDartFrogRigid);
  t.Method("Attack", &P::Attack)
      .Method("Hit", &P::Hit)
      .Method("Eat", &P::Eat)
      .Method("Death", &P::Death)
      .Method("Rebirth", &P::Rebirth)
      .Method("HopForward", &P::HopForward)
      .Method("HopRight", &P::HopRight)
      .Method("HopLeft", &P::HopLeft)
      .Method("Jump", &P::Jump);
}

}  // namespace prowl
