/*
 * Passes hops and walking to the animator found in the children, with a ground flag gating the
 * hop. Update refreshes isGrounded each frame and Jump reads it, so Jump answers for the last
 * Update, not the moment of the call.
 */
#include "movement/showcase/SimpleFrogCharacter.h"

#include "movement/showcase/GroundCheck.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(SimpleFrogCharacter);

// Searched afresh on each call; callers must handle null.
Animator* SimpleFrogCharacter::Model() const { return Object().GetComponentInChildren<Animator>(); }

void SimpleFrogCharacter::Update() {
  isGrounded = GroundBelow(GetTransform().Position(), groundCheckDistance, Object());
}

void SimpleFrogCharacter::Jump() {
  if (!isGrounded) return;
  if (Animator* model = Model()) model->SetTrigger("Jump");
}

void SimpleFrogCharacter::Move(float v, float h) {
  Animator* model = Model();
  if (!model) return;
  model->SetFloat("Forward", v);
  model->SetFloat("Turn", h);
}

void SimpleFrogCharacter::Register(TypeBuilder<SimpleFrogCharacter>& t) {
  t.Field("groundCheckDistance", &SimpleFrogCharacter::groundCheckDistance)
      .Field("isGrounded", &SimpleFrogCharacter::isGrounded);
  t.Method("Jump", &SimpleFrogCharacter::Jump);
}

}  // namespace prowl
