/*
 * Pins down the rotation conventions, the parent and child arithmetic, the handling of degenerate
 * input and the change stamps of Transform, along with saturating integer helpers. Poses are
 * compared within a tolerance, while values that must stay untouched are compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace prowl {
namespace {

// The tolerance absorbs float rounding from the sines and cosines behind 90 degree turns.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Transform, EulerConventions) {
  // Yaw 90 faces +x, pitch +30 looks down, roll +90 tips up toward -x.
  ExpectNear(EulerToQuat({0.f, 90.f, 0.f}) * axis::kForward, axis::kRight);
  EXPECT_LT((EulerToQuat({30.f, 0.f, 0.f}) * axis::kForward).y, 0.f);
  ExpectNear(EulerToQuat({0.f, 0.f, 90.f}) * axis::kUp, -axis::kRight);
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
  const Vec3 cases[] = {{10.f, 20.f, 30.f}, {-10.f, -20.f, -30.f}, {45.f, 270.f, 0.f}, {80.f, 350.f, 5.f}};
  for (const Vec3& euler : cases) {
    // The angles may come back as other numbers for the same rotation, -10 as 350 for example, so
    // the test checks their range and then what the rotation does to a vector. Three different
    // components keep a swapped axis from passing unnoticed.
    const Vec3 back = QuatToEuler(EulerToQuat(euler));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
    // Same rotation either way.
    ExpectNear(EulerToQuat(back) * Vec3(1.f, 2.f, 3.f), EulerToQuat(euler) * Vec3(1.f, 2.f, 3.f));
  }
}

TEST(Transform, HierarchyConvertsPointsAndDirections) {
  World world;
  auto& parent = world.CreateObject("P");
  auto& child = world.CreateObject("C", &parent.GetTransform());
  Transform& p = parent.GetTransform();
  Transform& c = child.GetTransform();
  p.SetPosition({10.f, 0.f, 0.f});
  p.SetEulerAngles({0.f, 90.f, 0.f});
  p.SetLocalScale(Vec3(2.f));
  c.SetLocalPosition({0.f, 0.f, 1.f});
  // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by
  // 10 to (12, 0, 0). Another order of these steps would give another point.
  ExpectNear(c.Position(), {12.f, 0.f, 0.f});
  ExpectNear(c.Forward(), axis::kRight);
  ExpectNear(p.InverseTransformPoint(c.Position()), {0.f, 0.f, 1.f});
  ExpectNear(p.TransformDirection(axis::kForward), axis::kRight);
  // A vector takes the parent's scale and a direction does not, hence length 2 here and 1 on the
  // line above.
  ExpectNear(p.TransformVector(axis::kForward), 2.f * axis::kRight);

  // To keep the world pose, the child must take over the parent's scale of 2 as its own.
  c.SetParent(nullptr, true);  // world pose stays
  ExpectNear(c.Position(), {12.f, 0.f, 0.f});
  ExpectNear(c.LossyScale(), Vec3(2.f));
}

TEST(Transform, LookAtKeepsRotationForZeroOrVerticalDirections) {
  World world;
  Transform& t = world.CreateObject("A").GetTransform();
  t.LookAt({0.f, 0.f, -5.f});
  ExpectNear(t.Forward(), {0.f, 0.f, -1.f});
  const Quat before = t.Rotation();
  // The object is at the origin, so this direction has zero length and the next one is parallel to
  // up. Neither defines a heading, and the exact comparison shows that the rotation was not even
  // recomputed.
  t.LookAt(t.Position());
  t.LookAt({0.f, 10.f, 0.f});
  EXPECT_EQ(t.Rotation(), before);
}

TEST(Transform, NoNaNReachesATransform) {
  World world;
  Transform& t = world.CreateObject("A").GetTransform();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  t.SetPosition({nan, 1.f, 2.f});
  t.SetRotation(Quat(nan, 0.f, 0.f, 0.f));
  // The NaN costs only its own component: x reads 0 while y and z take the new values. The
  // rotation reads as identity.
  ExpectNear(t.Position(), {0.f, 1.f, 2.f});
  EXPECT_EQ(t.Rotation(), IdentityQuat());
  // This vector is too short to give a reliable direction, so the result is zero and not a unit
  // vector.
  EXPECT_EQ(SafeNormalize(Vec3(1e-8f)), Vec3(0.f));
}

TEST(Transform, RotateAroundMovesAndTurns) {
  World world;
  Transform& t = world.CreateObject("A").GetTransform();
  t.SetPosition({1.f, 0.f, 0.f});
  // Yaw 90 takes +x to -z and +z to +x; the position follows the first and the forward axis the
  // second.
  t.RotateAround(Vec3(0.f), axis::kUp, 90.f);
  ExpectNear(t.Position(), {0.f, 0.f, -1.f});
  ExpectNear(t.Forward(), {1.f, 0.f, 0.f});
}

TEST(Transform, ChangeStampSeesChangesAnywhereAboveButNotBeside) {
  World world;
  auto& root = world.CreateObject("Root");
  auto& child = world.CreateObject("Child", &root.GetTransform());
  auto& other = world.CreateObject("Other");
  // A stamp is kept as a plain number and compared later, so a caller can notice a change without
  // storing the pose.
  const uint64_t seen = child.GetTransform().ChangeStamp();
  EXPECT_LE(seen, Transform::LatestChangeStamp());

  other.GetTransform().SetPosition({1.f, 0.f, 0.f});
  EXPECT_EQ(child.GetTransform().ChangeStamp(), seen);
  // A dirty parent changed again still counts (the dirty flag alone would miss it).
  root.GetTransform().SetPosition({0.f, 1.f, 0.f});
  const uint64_t afterFirst = child.GetTransform().ChangeStamp();
  EXPECT_GT(afterFirst, seen);
  root.GetTransform().SetPosition({0.f, 2.f, 0.f});
  EXPECT_GT(child.GetTransform().ChangeStamp(), afterFirst);
  const uint64_t beforeReparent = child.GetTransform().ChangeStamp();
  // A new parent must count as a change too, even though neither object was moved.
  child.GetTransform().SetParent(&other.GetTransform());
  EXPECT_GT(child.GetTransform().ChangeStamp(), beforeReparent);
}

TEST(GameIntegers, SaturateAndClamp) {
  // The product is 10^10, beyond the 32-bit limit of about 2.1 * 10^9, so it stops at the limit
  // and does not wrap.
  EXPECT_EQ(MulSaturated(100000, 100000), INT32_MAX);
  EXPECT_EQ(MulSaturated(-100000, 100000), INT32_MIN);
  EXPECT_EQ(AddSaturated(INT32_MAX, 1), INT32_MAX);
  EXPECT_EQ(FloatToInt(std::nan("")), 0);
  EXPECT_EQ(FloatToInt(1e20), INT32_MAX);
  // The fraction is cut toward zero; rounding down would give -3.
  EXPECT_EQ(FloatToInt(-2.7), -2);
}

}  // namespace
}  // namespace prowl
