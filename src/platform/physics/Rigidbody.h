#pragma once
// A rigid body: moves the object it sits on, with the colliders on that object
// and its children. Dynamic bodies are simulated (gravity, forces, contacts)
// and write their pose back to the transform after every fixed step, with no
// interpolation; kinematic ones go where the transform (or MovePosition) puts
// them and push dynamic bodies aside.

#include "platform/core/Component.h"

namespace prowl {

class PhysicsWorld;
struct BodyProxy;

// Freeze flags for Rigidbody::constraints (bits, combine with |).
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
PROWL_ENUM(ForceMode, {"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3})

class Rigidbody : public Component {
  PROWL_COMPONENT(Rigidbody, Component)
 public:
  float mass = 1.f;           // (kg) above 0
  float drag = 0.f;           // (1/s) linear slowing, 0 none
  float angularDrag = 0.05f;  // (1/s)
  bool useGravity = true;
  bool isKinematic = false;                      // may change at run time
  int constraints = RigidbodyConstraints::None;  // freeze flags; may change at run time
  // (m/s, rad/s) read after each step; a value written here replaces the
  // body's velocity at the next step. Kinematic bodies keep what is written.
  Vec3 velocity{0.f};
  Vec3 angularVelocity{0.f};

  // Force (N) or acceleration (m/s²) act over the next step; impulse (N·s)
  // and velocity change (m/s) at once. Kinematic bodies ignore them.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // Where the body is at the next step: a kinematic body moves there, a
  // dynamic one is placed there.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  Json DebugState() const override;

  static void Register(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsScene;
  PhysicsWorld* physics_ = nullptr;
  BodyProxy* proxy_ = nullptr;
  Vec3 pendingForce_{0.f};    // (N)
  Vec3 pendingImpulse_{0.f};  // (N·s)
  bool hasTargetPosition_ = false;
  bool hasTargetRotation_ = false;
  Vec3 targetPosition_{0.f};
  Quat targetRotation_ = IdentityQuat();
};

}  // namespace prowl
