#pragma once
// Where the sun's shadow maps look: each cascade covers the part of the
// camera's view between two distances. The cascade is the sphere around that
// slice of the view frustum, seen along the light: a sphere keeps its size
// whichever way the camera turns, and its centre is moved in whole
// shadow-map texels, so shadow edges stand still while the camera pans.

#include "platform/core/Math.h"

namespace prowl {

struct ViewSlice {
  Mat4 cameraToWorld{1.f};    // rotation and position of the camera (+z forward)
  float tanHalfFov = 0.577f;  // tan(vertical field of view / 2)
  float aspect = 16.f / 9.f;  // width / height
  float nearDistance = 0.3f;  // (m) along the view
  float farDistance = 40.f;   // (m)
};

// The world-space corners of the slice: near face then far face.
void SliceCorners(const ViewSlice& slice, Vec3 (&corners)[8]);

// World to light clip space (x, y, depth in -1..1) for a cascade over
// `slice`, lit along `lightDirection` (unit, the way the light travels), on a
// map of `mapSize` texels a side. Casters up to `reach` metres toward the
// light from the sphere are still in the map (tall trees outside the view
// that shade the ground in it).
Mat4 FitShadowCascade(const ViewSlice& slice, const Vec3& lightDirection, int mapSize, float reach = 60.f);

}  // namespace prowl
