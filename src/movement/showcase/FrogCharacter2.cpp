/*
 * Drives a frog that jumps by physics and turns itself upright again. Jump frees the body's
 * constraints and stops root motion, then Update calls RightItself in each frame until the frog
 * has landed upright, which restores both. jumpUp marks that span, and jumpedAt_ keeps the landing
 * test from passing right at take-off. A separate gyro object holds the upright pose being turned
 * toward.
 */
#include "movement/showcase/FrogCharacter2.h"

#include <algorithm>
#include <cmath>

#include "movement/showcase/GroundCheck.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(FrogCharacter2);
PROWL_REGISTER_COMPONENT(FrogCharacter3);

namespace {
// The rotation with only its yaw: standing upright, facing the same way.
Quat Upright(const Transform& frog) {
  // Flattening the nose direction leaves the heading. When the nose is vertical nothing is left of
  // it, but the up vector then lies level and stands in for it.
  Vec3 forward = frog.Forward();
  forward.y = 0.f;
  if (glm::length(forward) < 1e-4f) forward = Vec3(frog.Up().x, 0.f, frog.Up().z);  // nose straight down or up
  Quat upright = EulerToQuat(Vec3(0.f, frog.EulerAngles().y, 0.f));
  LookRotation(SafeNormalize(forward), axis::kUp, upright);
  return upright;
}
}  // namespace

Animator* FrogCharacter2::Model() const { return Object().GetComponentInChildren<Animator>(); }

void FrogCharacter2::Start() {
  if (!frogRigid) frogRigid = Ref<Rigidbody>(GetComponent<Rigidbody>());
  // The set to restore after a jump is read once here, so constraints changed later are replaced
  // by these on landing.
  if (const Rigidbody* body = frogRigid.Get()) lockedConstraints_ = body->constraints;
  if (!frogGyro) frogGyro = Ref<SceneObject>(GetWorld().CreateObject("FrogGyro"));
}

void FrogCharacter2::OnDestroy() {
  if (SceneObject* gyro = frogGyro.Get()) GetWorld().Destroy(*gyro);
}

void FrogCharacter2::Update() {
  const Transform& self = GetTransform();
  // Measured before RightItself runs, since its landing test uses this frame's value.
  isGrounded = GroundBelow(self.Position(), groundCheckDistance, Object());
  // The dot product is the cosine of the tilt, so a value below the limit's cosine means a greater
  // tilt.
  overturned = glm::dot(self.Up(), axis::kUp) < std::cos(glm::radians(kUprightDegrees));
  Animator* model = Model();
  if (model) model->SetBool("IsGrounded", isGrounded);
  // A frog that drops off an edge is righted as well, without any jump having begun.
  const bool falling = model && model->GetCurrentAnimatorStateInfo(0).IsName("Fall");
  if (jumpUp || falling) RightItself();
}

// Turns toward the gyro's upright pose; once back on the ground and upright,
// the locks and root motion return.
void FrogCharacter2::RightItself() {
  Transform& self = GetTransform();
  SceneObject* gyro = frogGyro.Get();
  if (!gyro) return;
  gyro->GetTransform().SetPositionAndRotation(self.Position(), Upright(self));
  const Quat upright = gyro->GetTransform().Rotation();
  const float t = std::clamp(kRightingRate * Time().DeltaTime(), 0.f, 1.f);
  self.SetRotation(glm::slerp(self.Rotation(), upright, t));
  // Just after take-off the ray can still reach the ground; without the minimum time the locks
  // could return before the frog has left it.
  const bool landed = isGrounded && Time().time - jumpedAt_ >= kTakeOffTime;
  // A fall without a jump stops here, as it released no locks. After a jump the tilt must be
  // within 5 degrees.
  if (!jumpUp || !landed || glm::dot(self.Up(), axis::kUp) < std::cos(glm::radians(5.f))) return;
  // The last few degrees are closed before the constraints return, which could otherwise hold the
  // frog at a slight tilt.
  self.SetRotation(upright);
  if (Rigidbody* body = frogRigid.Get()) body->constraints = lockedConstraints_;
  if (Animator* model = Model()) model->applyRootMotion = true;
  jumpUp = false;
}

void FrogCharacter2::Jump() {
  if (!isGrounded || overturned) return;
  Animator* model = Model();
  // Root motion would compete with the impulse for control of the position, so it stays off until
  // the landing.
  if (model) model->applyRootMotion = false;
  if (Rigidbody* body = frogRigid.Get()) {
    const Transform& self = GetTransform();
    // The constraints must go first, or they could hold back the impulse. It points to the frog's
    // own left and up in equal parts, so its size is about 1.41 times jumpSpeed.
    body->constraints = RigidbodyConstraints::None;
    body->AddForce((-self.Right() + self.Up()) * jumpSpeed, ForceMode::Impulse);
  }
  if (model) model->SetTrigger("Jump");
  jumpUp = true;
  jumpedAt_ = Time().time;
}

// Unlike Jump, eating and swimming ask for no ground contact or upright pose; the trigger is
// simply passed on.
void FrogCharacter2::Eat() {
  if (Animator* model = Model()) model->SetTrigger("Eat");
}

void FrogCharacter2::Swim() {
  if (Animator* model = Model()) model->SetTrigger("Swim");
}

void FrogCharacter2::Move(float v, float h) {
  Animator* model = Model();
  if (!model) return;
  model->SetFloat("Forward", v);
  model->SetFloat("Turn", h);
}

void FrogCharacter2::Register(TypeBuilder<FrogCharacter2>& t) {
  using F = FrogCharacter2;
  t.Field("groundCheckDistance", &F::groundCheckDistance)
      .Field("isGrounded", &F::isGrounded)
      .Field("frogRigid", &F::frogRigid)
      .Field("jumpUp", &F::jumpUp)
      .Field("jumpSpeed", &F::jumpSpeed)
      .Field("overturned", &F::overturned)
      .Field("frogGyro", &F::frogGyro);
  t.Method("Jump", &F::Jump).Method("Eat", &F::Eat).Method("Swim", &F::Swim);
}

}  // namespace prowl
