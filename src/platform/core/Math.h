#pragma once
// Vector maths for the game: GLM types with the game's frame conventions.
// Frame: +y up, +z forward, +x right. Euler angles in degrees, applied z, then
// x, then y; positive x (pitch) looks down; angles read back in [0, 360).

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace prowl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}
  bool operator==(const Color&) const = default;
};

namespace axis {
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
}  // namespace axis

// Vectors shorter than this normalise to zero.
inline constexpr float kNormalizeEpsilon = 1e-6f;

inline Quat IdentityQuat() { return Quat(1.f, 0.f, 0.f, 0.f); }

// The part of v along the ground: v with its height dropped.
inline Vec3 Horizontal(const Vec3& v) { return Vec3(v.x, 0.f, v.z); }

// Unit vector in the direction of v, or zero when v is (nearly) zero.
Vec3 SafeNormalize(const Vec3& v);
// Replaces NaN and infinite components with zero; nothing NaN reaches a transform.
Vec3 Sanitize(const Vec3& v);
// A unit quaternion, or identity when q holds NaN or is degenerate.
Quat SanitizeRotation(const Quat& q);

// Rotation from euler angles in degrees (z, then x, then y).
Quat EulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 QuatToEuler(const Quat& q);
// An angle in degrees wrapped into [0, 360).
float WrapDegrees(float degrees);
// A rotation whose +z is `forward` and whose +y leans toward `up`; nullopt-like:
// returns false when forward is zero or parallel to up.
bool LookRotation(const Vec3& forward, const Vec3& up, Quat& out);

// Game-integer arithmetic: products formed in 64 bits and saturated to 32.
int32_t SaturateToInt32(int64_t value);
int32_t MulSaturated(int32_t a, int32_t b);
int32_t AddSaturated(int32_t a, int32_t b);
// Float to int: NaN gives 0, out-of-range values clamp to the int32 range.
// Truncates toward zero.
int32_t FloatToInt(double value);
int32_t RoundToInt(double value);

}  // namespace prowl
