#pragma once
// A curve of keyed values over a parameter (time, an angle...), cubic
// Hermite between keys with the keys' tangents; before the first key and
// after the last it holds the end value. Content gives it as
//   {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...]}
// with the keys in ascending time.

#include <vector>

#include "platform/core/TypeRegistry.h"

namespace prowl {

struct CurveKey {
  PROWL_RECORD(CurveKey)
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;   // slope (value per unit of time) arriving at the key
  float outTangent = 0.f;  // slope leaving the key
  static void Register(TypeBuilder<CurveKey>& t);
};

struct AnimationCurve {
  PROWL_RECORD(AnimationCurve)
  std::vector<CurveKey> keys;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<CurveKey> curveKeys) : keys(std::move(curveKeys)) {}

  // 0 for a curve without keys.
  float Evaluate(float at) const;

  static void Register(TypeBuilder<AnimationCurve>& t);
};

}  // namespace prowl
