/*
 * Copies input into the snake's animator on each physics step and records which base-layer state
 * it is in. Start fills the empty references first; if no animator turns up, FixedUpdate does
 * nothing and currentBaseState keeps its last value.
 */
#include "movement/showcase/SnakeControlScript.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(SnakeControlScript);

int SnakeControlScript::IdleState() {
  // Hashed once, on the first call; the result compares with currentBaseState, which holds the
  // same kind of full-path hash.
  static const int idle = StringToHash("Base Layer.Idle");
  return idle;
}

void SnakeControlScript::Start() {
  if (!anim) anim = Ref<Animator>(Object().GetComponentInChildren<Animator>());
  if (!col) col = Ref<CapsuleCollider>(GetComponent<CapsuleCollider>());
  if (Animator* model = anim.Get(); model && model->layerCount() == 2) model->SetLayerWeight(1, 1.f);
}

void SnakeControlScript::FixedUpdate() {
  Animator* model = anim.Get();
  if (!model) return;
  model->SetFloat("Speed", Input::GetAxis("Vertical"));
  model->SetFloat("Direction", Input::GetAxis("Horizontal"));
  model->speed = animSpeed;
  currentBaseState = model->GetCurrentAnimatorStateInfo(0).fullPathHash;
  // Writes the held state, not the press, so releasing a button clears its boolean on the next
  // step.
  for (const char* button : kButtons) model->SetBool(button, Input::GetButton(button));
}

void SnakeControlScript::Register(TypeBuilder<SnakeControlScript>& t) {
  using S = SnakeControlScript;
  t.Field("animSpeed", &S::animSpeed)
      .Field("lookSmoother", &S::lookSmoother)
      .Field("anim", &S::anim)
      .Field("currentBaseState", &S::currentBaseState)
      .Field("col", &S::col);
}

}  // namespace prowl
