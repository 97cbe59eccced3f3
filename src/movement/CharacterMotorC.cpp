/*
 * Moves a character capsule: turns the wished direction and jump flag into a velocity, moves the
 * controller, then reads the real velocity back from the distance covered. A step runs input,
 * gravity and jumping, platform carry, capsule move and ground test, in that order. During the
 * move OnControllerColliderHit fills groundNormal and hitPlatform, which the rest of the step
 * reads. The step runs in FixedUpdate or Update as useFixedUpdate says, while platform velocity is
 * measured in FixedUpdate in both cases. On the object tagged Player, Update also sets the walk
 * and run speeds and spends or restores mana.
 */
#include "movement/CharacterMotorC.h"

#include <algorithm>
#include <cmath>

#include "game/CreatureStatus.h"
#include "movement/PlayerRunMode.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(CharacterMotorC);

namespace {

Vec3 ProjectOnto(const Vec3& v, const Vec3& onto) {
  const float lengthSquared = glm::dot(onto, onto);
  if (lengthSquared < kNormalizeEpsilon * kNormalizeEpsilon) return Vec3(0.f);
  return onto * (glm::dot(v, onto) / lengthSquared);
}

// Spherical interpolation between two unit directions.
Vec3 SlerpDirection(const Vec3& from, const Vec3& to, float amount) {
  const float cosine = std::clamp(glm::dot(from, to), -1.f, 1.f);
  const float angle = std::acos(cosine);
  // Nearly equal directions would mean dividing by a sine close to zero, so a normalized straight
  // blend is used.
  if (angle < 1e-4f) return SafeNormalize(from + (to - from) * amount);
  const float sine = std::sin(angle);
  return (from * std::sin((1.f - amount) * angle) + to * std::sin(amount * angle)) / sine;
}

float YawDegrees(const Quat& rotation) {
  const float yaw = QuatToEuler(rotation).y;
  // 350 degrees becomes -10, so a small turn back is not applied as almost a full turn.
  return yaw > 180.f ? yaw - 360.f : yaw;
}

}  // namespace

void CharacterMotorC::Awake() {
  tr = Ref<Transform>(GetTransform());
  controller = Ref<CharacterController>(GetComponent<CharacterController>());
}

float CharacterMotorC::Now() const { return static_cast<float>(Time().inFixedStep ? Time().fixedTime : Time().time); }

bool CharacterMotorC::TooSteep() const {
  const CharacterController* capsule = Controller();
  const float slopeLimit = capsule ? capsule->slopeLimit : 90.f;
  // For a unit normal, y is the cosine of the slope: with a limit of 45 degrees, 0.707 or less is
  // too steep. The zero normal of a step without ground would pass as too steep too, so callers
  // here ask only while grounded.
  return groundNormal.y <= std::cos(glm::radians(slopeLimit));
}

bool CharacterMotorC::IsSliding() const { return grounded && sliding.enabled && TooSteep(); }

bool CharacterMotorC::IsTouchingCeiling() const { return (movement.collisionFlags & CollisionFlags::Above) != 0; }

void CharacterMotorC::SetVelocity(Vec3 velocity) {
  // Puts the next step on its airborne path; the grounded one would cut an upward velocity to 0.
  grounded = false;
  movement.velocity = Sanitize(velocity);
  movement.frameVelocity = Vec3(0.f);
  SendMessage("OnExternalVelocity", {}, SendOptions::RequireReceiver);
}

// The speed limits form an ellipse: d is squeezed by k into a circle, normalized and stretched
// back. With forward 1.5 and sideways 0.6, k is 2.5; straight ahead gives 1.5 and an even diagonal
// about 0.79.
float CharacterMotorC::MaxSpeedInDirection(const Vec3& d) const {
  if (glm::dot(d, d) < kNormalizeEpsilon * kNormalizeEpsilon) return 0.f;
  if (movement.maxSidewaysSpeed == 0.f) return 0.f;
  const float k = (d.z > 0.f ? movement.maxForwardSpeed : movement.maxBackwardsSpeed) / movement.maxSidewaysSpeed;
  if (k == 0.f) return std::abs(SafeNormalize(Horizontal(d)).x) * movement.maxSidewaysSpeed;
  const Vec3 t = SafeNormalize(Vec3(d.x, 0.f, d.z / k));
  return glm::length(Vec3(t.x, 0.f, t.z * k)) * movement.maxSidewaysSpeed;
}

float CharacterMotorC::CalculateJumpVerticalSpeed(float targetJumpHeight) const {
  // The start speed that gravity uses up exactly at the wanted height: height 1 under gravity 20
  // needs about 6.3. A negative product gives 0 instead of NaN.
  return std::sqrt(std::max(0.f, 2.f * targetJumpHeight * movement.gravity));
}

float CharacterMotorC::GetMaxAcceleration(bool isGrounded) const {
  return isGrounded ? movement.maxGroundAcceleration : movement.maxAirAcceleration;
}

bool CharacterMotorC::MoveWithPlatform() const {
  // PermaLocked goes on carrying the character in the air; the other modes carry only while
  // grounded.
  return movingPlatform.enabled &&
         (grounded || movingPlatform.movementTransfer == MovementTransferOnJump::PermaLocked) &&
         movingPlatform.activePlatform;
}

bool CharacterMotorC::TransfersPlatformVelocity() const {
  return movingPlatform.enabled && (movingPlatform.movementTransfer == MovementTransferOnJump::InitTransfer ||
                                    movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer);
}

// ---- the step ------------------------------------------------------------------------

void CharacterMotorC::FixedUpdate() {
  const float dt = static_cast<float>(Time().fixedDeltaTime);
  TrackPlatform(dt);
  if (useFixedUpdate) UpdateFunction(dt);
}

void CharacterMotorC::Update() {
  if (!useFixedUpdate) UpdateFunction(Time().DeltaTime());
  if (CompareTag("Player")) RunModeUpdate();
}

void CharacterMotorC::TrackPlatform(float dt) {
  if (!movingPlatform.enabled) return;
  Transform* platform = movingPlatform.activePlatform.Get();
  if (!platform) {
    movingPlatform.platformVelocity = Vec3(0.f);
    return;
  }
  const Mat4& now = platform->LocalToWorld();
  // A platform just taken up only has its matrix recorded in this tick; its velocity is measured
  // from the next one.
  if (!movingPlatform.newPlatform && dt > 0.f) {
    const Vec4 local(movingPlatform.activeLocalPoint, 1.f);
    // Taking the same local point through both matrices lets a turning platform count too: 0.1 m
    // in a 0.02 s tick is 5 m/s.
    movingPlatform.platformVelocity = Vec3(now * local - movingPlatform.lastMatrix * local) / dt;
  }
  movingPlatform.lastMatrix = now;
  movingPlatform.newPlatform = false;
}

void CharacterMotorC::UpdateFunction(float dt) {
  // A controller added after the motor is found on the first step.
  if (!controller) controller = Ref<CharacterController>(GetComponent<CharacterController>());
  CharacterController* capsule = Controller();
  Transform* self = tr.Get();
  // The distance moved is divided by dt below, so a step without time must end here.
  if (!capsule || !self || !(dt > 0.f)) return;

  Vec3 velocity = movement.velocity;
  velocity = ApplyInputVelocityChange(velocity, dt);
  velocity = ApplyGravityAndJumping(velocity, dt);

  if (MoveWithPlatform()) CarryWithPlatform();

  // Read after the platform carry, so that the ride does not count as the character's own
  // velocity.
  const Vec3 startPos = self->Position();
  Vec3 offset = velocity * dt;
  // While grounded the capsule is also pressed down, by the step offset or the horizontal distance
  // if that is larger, to keep it on falling ground. With an offset of 0.3 m and 0.03 m travelled,
  // the press is 0.3 m.
  const float stepDrop = std::max(capsule->stepOffset, glm::length(Horizontal(offset)));
  if (grounded) offset -= stepDrop * axis::kUp;

  // Cleared right before the move, whose hits fill both again; this also drops hits left by the
  // platform carry. If no ground is touched, groundNormal stays zero and the test below reads
  // airborne.
  movingPlatform.hitPlatform = nullptr;
  groundNormal = Vec3(0.f);
  movement.collisionFlags = capsule->Move(offset);

  movement.lastHitPoint = movement.hitPoint;
  lastGroundNormal = groundNormal;

  if (movingPlatform.enabled && movingPlatform.hitPlatform &&
      movingPlatform.activePlatform.Get() != movingPlatform.hitPlatform.Get()) {
    movingPlatform.activePlatform = movingPlatform.hitPlatform;
    movingPlatform.lastMatrix = movingPlatform.activePlatform->LocalToWorld();
    movingPlatform.newPlatform = true;
  }

  // Collisions may only shorten the planned horizontal velocity, never turn it.
  const Vec3 plannedH = Horizontal(velocity);
  movement.velocity = (self->Position() - startPos) / dt;
  const Vec3 movedH = Horizontal(movement.velocity);
  const float plannedSquared = glm::dot(plannedH, plannedH);
  // Guards the division below and keeps an idle character from gaining speed when it is pushed
  // aside.
  if (plannedSquared == 0.f) {
    movement.velocity = Vec3(0.f, movement.velocity.y, 0.f);
  } else {
    // Planned (2, 0, 0) and moved (1, 0, 0.5) give 2 / 4 = 0.5, so (1, 0, 0) is kept; being pushed
    // backwards gives 0.
    const float share = std::clamp(glm::dot(movedH, plannedH) / plannedSquared, 0.f, 1.f);
    movement.velocity = plannedH * share + movement.velocity.y * axis::kUp;
  }

  if (movement.velocity.y < velocity.y - 0.001f) {
    if (movement.velocity.y < 0.f) {
      movement.velocity.y = velocity.y;  // pushed down faster than planned (the ground follow)
    } else {
      jumping.holdingJumpButton = false;  // a ceiling stopped the rise
    }
  }

  const bool groundedTest = groundNormal.y > 0.01f;
  if (grounded && !groundedTest) {
    grounded = false;
    if (TransfersPlatformVelocity()) {
      movement.frameVelocity = movingPlatform.platformVelocity;
      // Velocity is relative to the platform during the ride, so leaving it adds the platform's
      // own.
      movement.velocity += movingPlatform.platformVelocity;
    }
    SendMessage("OnFall");
    // Takes back the downward press, which met no ground and would show as a sudden drop at the
    // edge.
    self->SetPosition(self->Position() + stepDrop * axis::kUp);
  } else if (!grounded && groundedTest) {
    grounded = true;
    jumping.jumping = false;
    StartRoutine(SubtractNewPlatformVelocity());
    SendMessage("OnLand");
    if (playerLandingAnim) SendMessage("PlayLandingAnim");
  }

  // Last in the step, so the next carry measures only what the platform does from here on.
  if (MoveWithPlatform()) RememberPlatformPoint();
}

void CharacterMotorC::CarryWithPlatform() {
  Transform& platform = *movingPlatform.activePlatform;
  // Ground that has not moved carries nothing. Taking the foot point there
  // and back again through the platform's matrices misses by rounding, and
  // those tiny moves would leave the capsule off the ground for its own move.
  if (platform.LocalToWorld() == platformAtPoint_) return;
  CharacterController& capsule = *Controller();
  // The foot point kept in platform space, brought back through the current matrix, shows where
  // the platform has taken it.
  const Vec3 newGlobalPoint = platform.TransformPoint(movingPlatform.activeLocalPoint);
  const Vec3 moveDistance = newGlobalPoint - movingPlatform.activeGlobalPoint;
  if (moveDistance != Vec3(0.f)) capsule.Move(moveDistance);
  const Quat newGlobalRotation = platform.Rotation() * movingPlatform.activeLocalRotation;
  // Only the yaw is handed on, so a tilting platform turns the character but never tips it over.
  const float yaw = YawDegrees(newGlobalRotation * glm::inverse(movingPlatform.activeGlobalRotation));
  if (yaw != 0.f) tr->Rotate(Vec3(0.f, yaw, 0.f));
}

void CharacterMotorC::RememberPlatformPoint() {
  Transform& platform = *movingPlatform.activePlatform;
  const CharacterController& capsule = *Controller();
  // This is the centre of the capsule's lower sphere, not its sole: centre 1, height 2 and radius
  // 0.5 put it 0.5 above the origin.
  const Vec3 footOffset = axis::kUp * (capsule.center.y - capsule.height * 0.5f + capsule.radius);
  movingPlatform.activeGlobalPoint = tr->Position() + footOffset;
  movingPlatform.activeLocalPoint = platform.InverseTransformPoint(movingPlatform.activeGlobalPoint);
  movingPlatform.activeGlobalRotation = tr->Rotation();
  movingPlatform.activeLocalRotation = glm::inverse(platform.Rotation()) * movingPlatform.activeGlobalRotation;
  platformAtPoint_ = platform.LocalToWorld();
}

Routine CharacterMotorC::SubtractNewPlatformVelocity() {
  if (!TransfersPlatformVelocity()) co_return;
  // TrackPlatform needs two ticks before it has a velocity for a new platform, hence the two
  // waits.
  if (movingPlatform.newPlatform) {
    const Transform* platform = movingPlatform.activePlatform.Get();
    co_await NextFixedStep();
    co_await NextFixedStep();
    if (grounded && platform == movingPlatform.activePlatform.Get()) co_return;
  }
  movement.velocity -= movingPlatform.platformVelocity;
}

// ---- velocity ------------------------------------------------------------------------

Vec3 CharacterMotorC::ApplyInputVelocityChange(Vec3 velocity, float dt) {
  if (!canControl) inputMoveDirection = Vec3(0.f);

  Vec3 desired;
  if (grounded && TooSteep()) {
    // The normal's horizontal part points down the slope. Input along it is scaled by speedControl
    // and input across it by sidewaysControl: with speedControl 0.4 and slidingSpeed 15, pushing
    // downhill gives 21 and uphill 9.
    desired = SafeNormalize(Horizontal(groundNormal));
    const Vec3 along = ProjectOnto(inputMoveDirection, desired);
    desired = desired + along * sliding.speedControl + (inputMoveDirection - along) * sliding.sidewaysControl;
    desired *= sliding.slidingSpeed;
  } else {
    desired = GetDesiredHorizontalVelocity();
  }

  if (movingPlatform.enabled && movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer) {
    // Keeps the platform's velocity in the target, or the acceleration below would brake it away
    // in the air. A ground contact clears frameVelocity.
    desired += movement.frameVelocity;
    desired.y = 0.f;
  }

  if (grounded) {
    desired = AdjustGroundVelocityToNormal(desired, groundNormal);
  } else {
    // Leaves the limited change below to horizontal motion alone; ApplyGravityAndJumping restores
    // the vertical speed from movement.velocity.
    velocity.y = 0.f;
  }

  const float maxDelta = GetMaxAcceleration(grounded) * dt;
  Vec3 change = desired - velocity;
  // An acceleration of 30 over a 0.02 s step allows a change of at most 0.6 m/s.
  if (glm::dot(change, change) > maxDelta * maxDelta) change = SafeNormalize(change) * maxDelta;
  // Without control a character still slows down on the ground but keeps its velocity in the air.
  if (grounded || canControl) velocity += change;
  if (grounded) velocity.y = std::min(velocity.y, 0.f);
  return velocity;
}

Vec3 CharacterMotorC::ApplyGravityAndJumping(Vec3 velocity, float dt) {
  // Leaves before the jump code too, so a jump press has no effect while gravity is frozen.
  if (freezeGravity) return Horizontal(velocity);
  const float now = Now();

  if (!inputJump || !canControl) {
    jumping.holdingJumpButton = false;
    jumping.lastButtonDownTime = -100.f;
  }
  // A negative time means no press is waiting. The stamp stays while the button is held, so a
  // press at 3.00 in the air still jumps on landing at 3.15, but not at 3.25.
  if (inputJump && jumping.lastButtonDownTime < 0.f && canControl) jumping.lastButtonDownTime = now;

  if (grounded) {
    velocity.y = std::min(0.f, velocity.y) - movement.gravity * dt;
  } else {
    if (movement.velocity.y > limitVelocityY) movement.velocity.y = limitVelocityY;
    velocity.y = movement.velocity.y - movement.gravity * dt;
    // Holding the button cancels gravity for extraHeight divided by the start speed: 2 m at 8 m/s
    // lasts 0.25 s, which adds those 2 m to a straight jump.
    if (jumping.jumping && jumping.holdingJumpButton &&
        now < jumping.lastStartTime + jumping.extraHeight / CalculateJumpVerticalSpeed(jumping.baseHeight)) {
      velocity += jumping.jumpDir * movement.gravity * dt;
    }
    velocity.y = std::max(velocity.y, -movement.maxFallSpeed);
  }

  if (grounded) {
    if (jumping.enabled && canControl && now - jumping.lastButtonDownTime < 0.2f) {
      // Cleared before the capsule moves, so this step does not press the jumper back down.
      grounded = false;
      jumping.jumping = true;
      jumping.lastStartTime = now;
      jumping.lastButtonDownTime = -100.f;
      jumping.holdingJumpButton = true;
      const float lean = TooSteep() ? jumping.steepPerpAmount : jumping.perpAmount;
      const Vec3 normal = SafeNormalize(groundNormal);
      // A lean of 0 jumps straight up and 1 along the ground normal.
      jumping.jumpDir = normal == Vec3(0.f) ? axis::kUp : SlerpDirection(axis::kUp, normal, lean);
      // Drops the gravity just applied, so the jump starts at its full computed speed.
      velocity.y = 0.f;
      velocity += jumping.jumpDir * CalculateJumpVerticalSpeed(jumping.baseHeight);
      if (TransfersPlatformVelocity()) {
        movement.frameVelocity = movingPlatform.platformVelocity;
        velocity += movingPlatform.platformVelocity;
      }
      SendMessage("OnJump");
    } else {
      jumping.holdingJumpButton = false;
    }
  }
  return velocity;
}

Vec3 CharacterMotorC::GetDesiredHorizontalVelocity() const {
  // The limits differ by direction, so they are looked up in the character's own space. The
  // input's length still scales the result: 0.5 gives half the limit.
  const Vec3 local = tr->InverseTransformDirection(inputMoveDirection);
  float speed = MaxSpeedInDirection(local);
  if (grounded) {
    const Vec3 heading = SafeNormalize(movement.velocity);
    // Taken from the last step's real motion, positive uphill: a heading.y of 0.5 is 30 degrees.
    const float slopeAngle = glm::degrees(std::asin(std::clamp(heading.y, -1.f, 1.f)));
    speed *= movement.slopeSpeedMultiplier.Evaluate(slopeAngle);
  }
  return tr->TransformDirection(local * speed);
}

Vec3 CharacterMotorC::AdjustGroundVelocityToNormal(const Vec3& hVelocity, const Vec3& normal) const {
  // Tilts the velocity into the slope and restores its length. (0, 0, 2) on a normal of (0, 0.8,
  // -0.6) becomes (0, 1.2, 1.6), still 2 m/s.
  const Vec3 sideways = glm::cross(axis::kUp, hVelocity);
  return SafeNormalize(glm::cross(sideways, normal)) * glm::length(hVelocity);
}

void CharacterMotorC::OnControllerColliderHit(const ControllerColliderHit& hit) {
  if (!IsActiveAndEnabled()) return;  // a switched-off motor (mounted, swimming) ignores the moves of others
  // Only contacts met while moving down count as ground, and the most upright of them wins.
  if (!(hit.normal.y > 0.f && hit.normal.y > groundNormal.y && hit.moveDirection.y < 0.f)) return;
  const Vec3 fromLast = hit.point - movement.lastHitPoint;
  const bool newPoint = !(glm::dot(fromLast, fromLast) <= 0.001f);  // an infinite last point counts as new
  // A contact within about 3 cm of the last one keeps the previous normal, unless the last step
  // had no ground.
  groundNormal = newPoint || lastGroundNormal == Vec3(0.f) ? hit.normal : lastGroundNormal;
  movingPlatform.hitPlatform = Ref<Transform>(hit.GetTransform());
  movement.hitPoint = hit.point;
  movement.frameVelocity = Vec3(0.f);
}

// ---- the player's run mode ---------------------------------------------------------------

void CharacterMotorC::RunModeUpdate() {
  // Mana changes by frame time, so a second call in one frame must not count it twice.
  if (runModeFrame_ == Time().frameCount) return;
  runModeFrame_ = Time().frameCount;
  const float dt = Time().DeltaTime();
  CreatureStatus* status = GetComponent<CreatureStatus>();
  const auto regenerate = [&] {
    if (status && status->Mana() < static_cast<float>(status->MaxMana())) status->SetMana(status->Mana() + 2.5f * dt);
  };

  if (!PlayerRunMode::Of(GetWorld()).isRunning) {
    movement.maxForwardSpeed = 0.5f;
    movement.maxSidewaysSpeed = 0.35f;
    regenerate();
    return;
  }
  movement.maxForwardSpeed = 1.5f;
  const float vertical = Input::GetAxis("Vertical");
  if (vertical > 0.f) {
    // Running forward costs 1 mana a second, so from 40 it lasts 30 seconds until the limit of 10.
    if (status) status->SetMana(status->Mana() - dt);
  } else {
    regenerate();
  }
  // Tested after the spending: run mode switched on with 5 mana ends in the same frame, and the
  // walking speeds return in the next.
  if (status && status->Mana() <= 10.f) {
    PlayerRunMode::Of(GetWorld()).isRunning = false;
    if (Animator* animator = Object().GetComponentInChildren<Animator>()) animator->SetBool("isRunning", false);
    Log(kRunEndedLog);
  }
  // Strafing alone is slower than strafing with forward or backward input; a tilt below 0.2 counts
  // as none.
  movement.maxSidewaysSpeed = vertical > -0.2f && vertical < 0.2f ? 0.4f : 0.6f;
}

void CharacterMotorC::Register(TypeBuilder<CharacterMotorC>& t) {
  using M = CharacterMotorC;
  t.Field("canControl", &M::canControl)
      .Field("limitVelocityY", &M::limitVelocityY)
      .Field("freezeGravity", &M::freezeGravity)
      .Field("playerLandingAnim", &M::playerLandingAnim)
      .Field("useFixedUpdate", &M::useFixedUpdate)
      .Field("inputMoveDirection", &M::inputMoveDirection)
      .Field("inputJump", &M::inputJump)
      .Field("movement", &M::movement)
      .Field("jumping", &M::jumping)
      .Field("movingPlatform", &M::movingPlatform)
      .Field("sliding", &M::sliding)
      .Field("grounded", &M::grounded)
      .Field("groundNormal", &M::groundNormal)
      .Field("lastGroundNormal", &M::lastGroundNormal)
      .Field("tr", &M::tr)
      .Field("controller", &M::controller);
  t.Method("SetControllable", &M::SetControllable).Method("SetVelocity", &M::SetVelocity);
}

}  // namespace prowl
