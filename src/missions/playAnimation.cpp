/*
 * Asks the animator for the same state each frame, so it returns there after another state;
 * without an Animator, Awake logs it and Update does nothing.
 */
#include "missions/playAnimation.h"

#include "game/OnceLog.h"
#include "platform/animation/Animator.h"

namespace prowl {

void playAnimation::Awake() {
  anim = Ref<Animator>(GetComponent<Animator>());
  if (!anim) LogOnce(GetWorld(), Object().Path() + ": playAnimation has no Animator on its object; nothing is held");
}

void playAnimation::Update() {
  if (Animator* animator = anim.Get()) animator->Play(kIdleState);
}

void playAnimation::Register(TypeBuilder<playAnimation>& t) { t.Field("anim", &playAnimation::anim); }

PROWL_REGISTER_COMPONENT(playAnimation);

}  // namespace prowl
