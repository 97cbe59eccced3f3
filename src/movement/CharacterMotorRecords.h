#pragma once
// The settings and state records a CharacterMotorC owns. Distances in metres,
// speeds in m/s, times in game seconds, angles in degrees.

#include <limits>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace prowl {

class Transform;

// How a platform's motion carries over when the character leaves it.
enum class MovementTransferOnJump {
  None = 0,
  InitTransfer = 1,   // the platform velocity is added once, at the jump or fall
  PermaTransfer = 2,  // as InitTransfer, and keeps being added to the desired velocity
  PermaLocked = 3,    // the character keeps moving with the platform while airborne
};
PROWL_ENUM(MovementTransferOnJump, {"None", 0}, {"InitTransfer", 1}, {"PermaTransfer", 2}, {"PermaLocked", 3})

struct CharacterMotorMovement {
  PROWL_RECORD(CharacterMotorMovement)
  float maxForwardSpeed = 6.f;    // (m/s) along local +z; also what the run modes write
  float maxSidewaysSpeed = 6.f;   // (m/s) along local x; the scale of the speed ellipse
  float maxBackwardsSpeed = 6.f;  // (m/s) along local -z
  // Speed factor by the angle (deg) of the velocity above the horizontal.
  AnimationCurve slopeSpeedMultiplier{{{-90.f, 1.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {90.f, 0.f, 0.f, 0.f}}};
  float maxGroundAcceleration = 30.f;  // (m/s²)
  float maxAirAcceleration = 20.f;     // (m/s²)
  float gravity = 10.f;                // (m/s²) downward
  float maxFallSpeed = 20.f;           // (m/s)
  int collisionFlags = 0;              // of the last move: 1 sides, 2 above, 4 below
  Vec3 velocity{0.f};                  // (m/s)
  Vec3 frameVelocity{0.f};             // (m/s) platform velocity inherited at the last jump or fall
  Vec3 hitPoint{0.f};
  Vec3 lastHitPoint{std::numeric_limits<float>::infinity(), 0.f, 0.f};

  static void Register(TypeBuilder<CharacterMotorMovement>& t);
};

struct CharacterMotorJumping {
  PROWL_RECORD(CharacterMotorJumping)
  bool enabled = true;
  float baseHeight = 1.f;        // (m) reached by a tap
  float extraHeight = 4.1f;      // (m) gained on top while the button stays held
  float perpAmount = 0.f;        // 0..1 lean of the jump toward the ground normal on walkable ground
  float steepPerpAmount = 0.5f;  // the same on too-steep ground
  bool jumping = false;
  bool holdingJumpButton = false;
  float lastStartTime = 0.f;          // (s) game clock
  float lastButtonDownTime = -100.f;  // (s) game clock; -100: no press pending
  Vec3 jumpDir{0.f, 1.f, 0.f};

  static void Register(TypeBuilder<CharacterMotorJumping>& t);
};

struct CharacterMotorMovingPlatform {
  PROWL_RECORD(CharacterMotorMovingPlatform)
  bool enabled = true;
  MovementTransferOnJump movementTransfer = MovementTransferOnJump::PermaTransfer;
  Ref<Transform> hitPlatform;     // what the feet hit during this step
  Ref<Transform> activePlatform;  // being ridden; replaced on landing elsewhere, never cleared
  Vec3 activeLocalPoint{0.f};     // foot point in the platform's space
  Vec3 activeGlobalPoint{0.f};
  Quat activeLocalRotation = IdentityQuat();
  Quat activeGlobalRotation = IdentityQuat();
  Mat4 lastMatrix{1.f};        // platform's local-to-world at the last physics step (not content)
  Vec3 platformVelocity{0.f};  // (m/s) at the foot point
  bool newPlatform = false;    // became active in this step

  static void Register(TypeBuilder<CharacterMotorMovingPlatform>& t);
};

struct CharacterMotorSliding {
  PROWL_RECORD(CharacterMotorSliding)
  bool enabled = true;
  float slidingSpeed = 15.f;    // (m/s) down a too-steep slope
  float sidewaysControl = 1.f;  // share of the input across the slope
  float speedControl = 0.4f;    // share of the input along the fall line

  static void Register(TypeBuilder<CharacterMotorSliding>& t);
};

}  // namespace prowl
