#pragma once
// The share of a maximum a bar shows: 0 for a maximum of 0 or less (never
// infinite or NaN), else value / maximum, clamped to 0..1.

#include <algorithm>

namespace prowl {

inline float BarShare(float value, float maximum) {
  if (!(maximum > 0.f)) return 0.f;
  return std::clamp(value / maximum, 0.f, 1.f);
}

}  // namespace prowl
