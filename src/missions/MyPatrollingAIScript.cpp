/*
 * Runs a two-state timer. Update walks while state is above 0 and compares wait with the duration
 * of the current state; Turn and Rest switch the state and set wait back to 0. A caught insect or
 * a world-wide freeze is held in Rest instead. OnCollisionEnter sets freeze, and nothing here
 * clears it.
 */
#include "missions/MyPatrollingAIScript.h"

#include "game/SharedWorldValues.h"
#include "ai/Wandering.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"

namespace prowl {

namespace {
constexpr float kCrossFade = 0.2f;  // (s)
}  // namespace

void MyPatrollingAIScript::Start() {
  if (!mainModel) mainModel = Ref<SceneObject>(&Object());
}

void MyPatrollingAIScript::Update() {
  if (freeze || SharedWorldValues::Of(GetWorld()).freezeAll) {
    // Rest runs on each frozen frame, so wait stays at 0: once a world-wide freeze ends, the
    // insect rests its full idleDuration before it walks.
    Rest();
    return;
  }
  const float dt = static_cast<float>(Time().DeltaTime());
  if (state > 0) WalkForward(Object(), speed, dt);
  // The small slack absorbs rounding in the summed frame times, so a state does not last a frame
  // longer because wait fell a hair short.
  if (wait + 1e-6f >= idleDuration && state == 0) {
    Turn();
  } else if (wait + 1e-6f >= moveDuration && state == 1) {
    Rest();
  }
  wait += dt;
}

void MyPatrollingAIScript::Turn() {
  FaceRandomHeading(GetTransform(), Rng());
  CrossFade(movingAnimation);
  wait = 0.f;
  state = 1;
}

void MyPatrollingAIScript::Rest() {
  CrossFade(idleAnimation);
  wait = 0.f;
  state = 0;
}

void MyPatrollingAIScript::CrossFade(const AssetRef<AnimationClip>& clip) const {
  if (!clip || !mainModel) return;
  if (auto* clips = mainModel->GetComponent<Animation>()) clips->CrossFade(clip, kCrossFade);
}

void MyPatrollingAIScript::OnCollisionEnter(const Collision& collision) {
  if (freeze || !CompareTag("insect") || !collision.collider->Object().CompareTag("SpiderWeb")) return;
  auto* capsule = Object().GetComponent<CapsuleCollider>();
  // Only the first contact is looked at, and its point is also the one the insect is moved to
  // below.
  if (!capsule || collision.contacts.empty() || collision.contacts.front().thisCollider != capsule) return;
  freeze = true;
  capsule->SetEnabled(false);
  GetTransform().SetPosition(collision.contacts.front().point);
  if (mainModel) {
    if (auto* clips = mainModel->GetComponent<Animation>()) clips->SetEnabled(false);
  }
  Log("caught");
}

void MyPatrollingAIScript::Register(TypeBuilder<MyPatrollingAIScript>& t) {
  t.Field("speed", &MyPatrollingAIScript::speed)
      .Field("idleDuration", &MyPatrollingAIScript::idleDuration)
      .Field("moveDuration", &MyPatrollingAIScript::moveDuration)
      .Field("state", &MyPatrollingAIScript::state)
      .Field("wait", &MyPatrollingAIScript::wait)
      .Field("freeze", &MyPatrollingAIScript::freeze)
      .Field("movingAnimation", &MyPatrollingAIScript::movingAnimation)
      .Field("idleAnimation", &MyPatrollingAIScript::idleAnimation)
      .Field("mainModel", &MyPatrollingAIScript::mainModel);
}

PROWL_REGISTER_COMPONENT(MyPatrollingAIScript);

}  // namespace prowl
