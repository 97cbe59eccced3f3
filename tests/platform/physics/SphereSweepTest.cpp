/*
 * Sweeps a sphere of radius 0.5 along a straight path against one fixed triangle and checks the
 * first contact with its face, edges and corners. Each case gives a start, a movement and the
 * expected share of that movement, contact point and normal. After a hit, the same sweep is
 * repeated with a closer contact already stored, which it must not replace.
 */
#include <gtest/gtest.h>

#include "platform/physics/SphereSweep.h"

namespace prowl {
namespace {

// The triangle (0,0,0) (2,0,0) (0,0,2) lies flat; a sphere of radius 0.5 moves over it.
const btVector3 kTriangle[3] = {btVector3(0, 0, 0), btVector3(2, 0, 0), btVector3(0, 0, 2)};

struct SweepCase {
  const char* name;
  btVector3 from, delta;
  bool hits;
  float fraction;
  btVector3 point, normal;
};

class SphereSweepCases : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SphereSweepCases, FirstContactWithFaceEdgeOrCorner) {
  const SweepCase& c = GetParam();
  SphereSweepHit hit;
  ASSERT_EQ(SweepSphereTriangle(c.from, c.delta, 0.5f, kTriangle, hit), c.hits) << c.name;
  // For a miss, the remaining expected values are only placeholders.
  if (!c.hits) return;
  EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f) << c.name;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(hit.point[i], c.point[i], 1e-4f) << c.name;
    EXPECT_NEAR(hit.normal[i], c.normal[i], 1e-4f) << c.name;
  }
  // A contact already found earlier is kept.
  SphereSweepHit earlier;
  // Half the fraction is an earlier contact. In the pressing case both are 0, so an equal contact
  // is not replaced either.
  earlier.fraction = c.fraction * 0.5f;
  EXPECT_FALSE(SweepSphereTriangle(c.from, c.delta, 0.5f, kTriangle, earlier));
}

const float kDiag = 0.70710678f;

// The sphere touches when its centre is 0.5 m away: from y = 2 moving down 2 m, that is 1.5 / 2 =
// 0.75. Normals point from the triangle towards the sphere's centre, so a hit from below gives -y.
// A sphere that already overlaps counts as a hit at fraction 0 only when it moves further in.
INSTANTIATE_TEST_SUITE_P(
    Cases, SphereSweepCases,
    ::testing::Values(
        SweepCase{"face from above", {0.5f, 2, 0.5f}, {0, -2, 0}, true, 0.75f, {0.5f, 0, 0.5f}, {0, 1, 0}},
        SweepCase{"face from below", {0.5f, -2, 0.5f}, {0, 4, 0}, true, 0.375f, {0.5f, 0, 0.5f}, {0, -1, 0}},
        SweepCase{"edge from the side", {1, 0, -2}, {0, 0, 2}, true, 0.75f, {1, 0, 0}, {0, 0, -1}},
        SweepCase{"corner head on", {-2, 0, 0}, {2, 0, 0}, true, 0.75f, {0, 0, 0}, {-1, 0, 0}},
        // 0.25 m beside the corner: it touches when 0.433 m above it.
        SweepCase{"corner from above past the rim",
                  {-0.15f, 2, -0.2f},
                  {0, -2, 0},
                  true,
                  (2.f - 0.4330127f) / 2.f,
                  {0, 0, 0},
                  {-0.3f, 0.8660254f, -0.4f}},
        // In the triangle's plane, 0.707 m from the long edge: 0.207 m to go of 1.414.
        SweepCase{
            "diagonal edge", {1.5f, 0, 1.5f}, {-1, 0, -1}, true, 0.2071068f / 1.4142136f, {1, 0, 1}, {kDiag, 0, kDiag}},
        SweepCase{"moving along above the face", {0.5f, 0.6f, 0.2f}, {0, 0, 1}, false, 0, {}, {}},
        SweepCase{"passing wide", {-2, 0, 3}, {4, 0, 0}, false, 0, {}, {}},
        SweepCase{"touching and leaving", {0.5f, 0.4f, 0.5f}, {0, 1, 0}, false, 0, {}, {}},
        SweepCase{"touching and pressing", {0.5f, 0.4f, 0.5f}, {0, -1, 0}, true, 0, {0.5f, 0, 0.5f}, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<SweepCase>& param) {
      std::string name = param.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

}  // namespace
}  // namespace prowl
