/*
 * Registers the curve's fields for content and evaluates it as a cubic Hermite spline, relying on
 * keys in ascending time.
 */
#include "platform/core/AnimationCurve.h"

#include <cmath>

namespace prowl {

void CurveKey::Register(TypeBuilder<CurveKey>& t) {
  t.Field("time", &CurveKey::time)
      .Field("value", &CurveKey::value)
      .Field("inTangent", &CurveKey::inTangent)
      .Field("outTangent", &CurveKey::outTangent);
}

void AnimationCurve::Register(TypeBuilder<AnimationCurve>& t) { t.Field("keys", &AnimationCurve::keys); }

float AnimationCurve::Evaluate(float at) const {
  if (keys.empty()) return 0.f;
  // NaN would slip past both end comparisons below, so it is caught here; either infinity also
  // gives the first value.
  if (!std::isfinite(at)) return keys.front().value;
  if (at <= keys.front().time) return keys.front().value;
  if (at >= keys.back().time) return keys.back().value;
  size_t next = 1;
  while (next < keys.size() && keys[next].time < at) ++next;
  const CurveKey& a = keys[next - 1];
  const CurveKey& b = keys[next];
  const float span = b.time - a.time;
  if (span <= 0.f) return b.value;
  const float s = (at - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes per unit of time, while s runs from 0 to 1 between the keys, so each is
  // multiplied by the span.
  return (2.f * s3 - 3.f * s2 + 1.f) * a.value + (s3 - 2.f * s2 + s) * span * a.outTangent +
         (-2.f * s3 + 3.f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace prowl
