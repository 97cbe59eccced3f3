/*
 * Checks reading a keyed curve between, on and outside its keys, and loading one from JSON, where
 * tangents may be left out.
 */
#include "platform/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace prowl {
namespace {

AnimationCurve SlopeCurve() {
  return AnimationCurve({{-90.f, 1.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {90.f, 0.f, 0.f, 0.f}});
}

TEST(AnimationCurveTest, FlatTangentsEaseBetweenKeysAndHoldOutside) {
  const AnimationCurve curve = SlopeCurve();
  EXPECT_FLOAT_EQ(curve.Evaluate(-200.f), 1.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(-45.f), 1.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.f), 1.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(45.f), 0.5f);  // smoothstep midpoint
  // A tenth of the way into the 0 to 90 segment, smoothstep gives 0.028, so the curve reads 0.972.
  EXPECT_NEAR(curve.Evaluate(9.f), 1.f - (3.f * 0.01f - 2.f * 0.001f), 1e-6f);
  EXPECT_FLOAT_EQ(curve.Evaluate(90.f), 0.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(500.f), 0.f);
}

TEST(AnimationCurveTest, TangentsShapeTheSegmentAndEmptyOrNanReadSafely) {
  // Tangents are slopes per unit of time, so over this segment of length 2 they count double;
  // taken unscaled, the read at 0.5 would give 0.40625.
  const AnimationCurve line({{0.f, 0.f, 1.f, 1.f}, {2.f, 2.f, 1.f, 1.f}});
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3.f), 0.f);
  EXPECT_FLOAT_EQ(SlopeCurve().Evaluate(std::nanf("")), 1.f);
}

TEST(AnimationCurveTest, ReadsFromContent) {
  AnimationCurve curve;
  ReadContext context;
  ASSERT_TRUE(ReadFields(RecordTypeOf<AnimationCurve>(), &curve,
                         Json::parse(R"({"keys": [{"time": 0, "value": 2}, {"time": 1, "value": 4}]})"), context))
      << context.error;
  EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 4.f);
}

}  // namespace
}  // namespace prowl
