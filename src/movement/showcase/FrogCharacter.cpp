/*
 * Probes the ground under the limbs in each frame and passes jump and movement requests to the
 * animator. It applies no movement itself. Jump relies on the grounded flag from the latest
 * Update.
 */
#include "movement/showcase/FrogCharacter.h"

#include "movement/showcase/GroundCheck.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(FrogCharacter);

// Searched for on each call and not kept, so a replaced model is picked up; callers must handle
// null.
Animator* FrogCharacter::Model() const { return Object().GetComponentInChildren<Animator>(); }

void FrogCharacter::Update() {
  // Assumes no ground until a limb finds some. Unassigned limbs are skipped, so a frog with none
  // assigned never counts as grounded.
  isGrounded = false;
  for (const Ref<SceneObject>* limb : {&leftFoot, &rightFoot, &leftHand, &rightHand}) {
    const SceneObject* part = limb->Get();
    if (part && GroundBelow(part->GetTransform().Position(), groundCheckDistance, Object())) {
      isGrounded = true;
      // One limb is enough, so the remaining rays are saved.
      return;
    }
  }
}

void FrogCharacter::Jump() {
  if (!isGrounded) return;
  if (Animator* model = Model()) model->SetTrigger("Jump");
}

void FrogCharacter::Move(float v, float h) {
  Animator* model = Model();
  if (!model) return;
  model->SetFloat("Forward", v);
  model->SetFloat("Turn", h);
}

void FrogCharacter::Register(TypeBuilder<FrogCharacter>& t) {
  t.Field("leftFoot", &FrogCharacter::leftFoot)
      .Field("rightFoot", &FrogCharacter::rightFoot)
      .Field("leftHand", &FrogCharacter::leftHand)
      .Field("rightHand", &FrogCharacter::rightHand)
      .Field("groundCheckDistance", &FrogCharacter::groundCheckDistance)
      .Field("isGrounded", &FrogCharacter::isGrounded);
  t.Method("Jump", &FrogCharacter::Jump);
}

}  // namespace prowl
