/*
 * Publishes the motor's four setting groups by field name, mixing values to tune with state that
 * the motor rewrites while it runs.
 */
#include "movement/CharacterMotorRecords.h"

namespace prowl {

// The entries up to maxFallSpeed are settings; the rest is rewritten by the steps. For the object
// tagged Player, RunModeUpdate also overwrites maxForwardSpeed and maxSidewaysSpeed, so values set
// there do not last, while maxBackwardsSpeed does.
void CharacterMotorMovement::Register(TypeBuilder<CharacterMotorMovement>& t) {
  using M = CharacterMotorMovement;
  t.Field("maxForwardSpeed", &M::maxForwardSpeed)
      .Field("maxSidewaysSpeed", &M::maxSidewaysSpeed)
      .Field("maxBackwardsSpeed", &M::maxBackwardsSpeed)
      .Field("slopeSpeedMultiplier", &M::slopeSpeedMultiplier)
      .Field("maxGroundAcceleration", &M::maxGroundAcceleration)
      .Field("maxAirAcceleration", &M::maxAirAcceleration)
      .Field("gravity", &M::gravity)
      .Field("maxFallSpeed", &M::maxFallSpeed)
      .Field("collisionFlags", &M::collisionFlags)
      .Field("velocity", &M::velocity)
      .Field("frameVelocity", &M::frameVelocity)
      .Field("hitPoint", &M::hitPoint)
      .Field("lastHitPoint", &M::lastHitPoint);
}

// From jumping onward these are running state. Both times are in seconds on the motor's Now clock,
// and a lastButtonDownTime of -100 means no press is waiting.
void CharacterMotorJumping::Register(TypeBuilder<CharacterMotorJumping>& t) {
  using J = CharacterMotorJumping;
  t.Field("enabled", &J::enabled)
      .Field("baseHeight", &J::baseHeight)
      .Field("extraHeight", &J::extraHeight)
      .Field("perpAmount", &J::perpAmount)
      .Field("steepPerpAmount", &J::steepPerpAmount)
      .Field("jumping", &J::jumping)
      .Field("holdingJumpButton", &J::holdingJumpButton)
      .Field("lastStartTime", &J::lastStartTime)
      .Field("lastButtonDownTime", &J::lastButtonDownTime)
      .Field("jumpDir", &J::jumpDir);
}

// lastMatrix is not listed: UpdateFunction sets it when the platform changes and TrackPlatform
// refreshes it. The active points and rotations are a matched pair of local and world values, so
// changing one alone moves the rider on the next carry.
void CharacterMotorMovingPlatform::Register(TypeBuilder<CharacterMotorMovingPlatform>& t) {
  using P = CharacterMotorMovingPlatform;
  t.Field("enabled", &P::enabled)
      .Field("movementTransfer", &P::movementTransfer)
      .Field("hitPlatform", &P::hitPlatform)
      .Field("activePlatform", &P::activePlatform)
      .Field("activeLocalPoint", &P::activeLocalPoint)
      .Field("activeGlobalPoint", &P::activeGlobalPoint)
      .Field("activeLocalRotation", &P::activeLocalRotation)
      .Field("activeGlobalRotation", &P::activeGlobalRotation)
      .Field("platformVelocity", &P::platformVelocity)
      .Field("newPlatform", &P::newPlatform);
}

// The two control values weigh the input across and along the slide before slidingSpeed multiplies
// the sum.
void CharacterMotorSliding::Register(TypeBuilder<CharacterMotorSliding>& t) {
  using S = CharacterMotorSliding;
  t.Field("enabled", &S::enabled)
      .Field("slidingSpeed", &S::slidingSpeed)
      .Field("sidewaysControl", &S::sidewaysControl)
      .Field("speedControl", &S::speedControl);
}

}  // namespace prowl
