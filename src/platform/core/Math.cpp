/*
 * Supplies the vector, rotation and integer helpers that keep bad numbers from spreading. NaN,
 * infinite or near-zero input is turned into zero, identity or a false return, and integer results
 * stop at the int32 limits. The euler functions are a pair: QuatToEuler takes apart the exact
 * rotation order that EulerToQuat builds, so changing one means changing the other.
 */
#include "platform/core/Math.h"

#include <cmath>
#include <limits>

namespace prowl {

Vec3 SafeNormalize(const Vec3& v) {
  const float length = glm::length(v);
  // Written as a negated >= so that a NaN length, which fails every comparison, also ends up here.
  if (!(length >= kNormalizeEpsilon) || !std::isfinite(length)) return Vec3(0.f);
  return v / length;
}

Vec3 Sanitize(const Vec3& v) {
  Vec3 out = v;
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(out[i])) out[i] = 0.f;
  }
  return out;
}

Quat SanitizeRotation(const Quat& q) {
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (!std::isfinite(length) || length < 1e-6f) return IdentityQuat();
  return q / length;
}

Quat EulerToQuat(const Vec3& degrees) {
  const Vec3 radians = glm::radians(Sanitize(degrees));
  const Quat qx = glm::angleAxis(radians.x, axis::kRight);
  const Quat qy = glm::angleAxis(radians.y, axis::kUp);
  const Quat qz = glm::angleAxis(radians.z, axis::kForward);
  // The rightmost factor acts first, giving z, then x, then y.
  return qy * qx * qz;
}

float WrapDegrees(float degrees) {
  if (!std::isfinite(degrees)) return 0.f;
  // fmod keeps the sign of its input: 725 gives 5, but -90 stays -90 and needs the added turn to
  // become 270.
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0.f) wrapped += 360.f;
  // fmod of a tiny negative number can round up to exactly 360.
  if (wrapped >= 360.f) wrapped = 0.f;
  return wrapped;
}

Vec3 QuatToEuler(const Quat& q) {
  // R = Ry * Rx * Rz; m[col][row] in GLM.
  const glm::mat3 m = glm::mat3_cast(SanitizeRotation(q));
  // Column 2 is where +z ends up; its y part is -sin(pitch), as positive pitch looks down.
  const float sinPitch = -m[2][1];
  float pitch, yaw, roll;
  // The limit is reached about a quarter of a degree from vertical, where the terms used below
  // shrink towards zero.
  if (std::abs(sinPitch) > 0.99999f) {
    // Looking straight up or down: yaw and roll share one axis; keep roll 0.
    pitch = std::copysign(glm::half_pi<float>(), sinPitch);
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.f;
  } else {
    pitch = std::asin(sinPitch);
    // Both arguments carry the same positive factor cos(pitch), which cancels in atan2; the roll
    // line relies on this too.
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  }
  return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)), WrapDegrees(glm::degrees(roll))};
}

bool LookRotation(const Vec3& forward, const Vec3& up, Quat& out) {
  const Vec3 f = SafeNormalize(forward);
  if (f == Vec3(0.f)) return false;
  // The order of the cross product matters: +y cross +z gives +x. A zero result means up is zero
  // or parallel to forward, and out is left untouched.
  const Vec3 right = SafeNormalize(glm::cross(up, f));
  if (right == Vec3(0.f)) return false;
  const Vec3 trueUp = glm::cross(f, right);
  out = SanitizeRotation(glm::quat_cast(glm::mat3(right, trueUp, f)));
  return true;
}

int32_t SaturateToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t MulSaturated(int32_t a, int32_t b) {
  // Two int32 factors always fit in 64 bits: 100000 * 100000 is 10000000000, which then saturates
  // to 2147483647.
  return SaturateToInt32(static_cast<int64_t>(a) * static_cast<int64_t>(b));
}

int32_t AddSaturated(int32_t a, int32_t b) {
  return SaturateToInt32(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

int32_t FloatToInt(double value) {
  if (std::isnan(value)) return 0;
  // Limits are tested before the cast because converting an out-of-range double to int is
  // undefined.
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return FloatToInt(std::nearbyint(value));
}

}  // namespace prowl
