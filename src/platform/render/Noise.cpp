#include "platform/render/Noise.h"

#include <algorithm>
#include <cmath>

namespace prowl {

void NoiseSettings::Register(TypeBuilder<NoiseSettings>& t) {
  t.Field("frequency", &NoiseSettings::frequency)
      .Field("octaves", &NoiseSettings::octaves)
      .Field("persistence", &NoiseSettings::persistence)
      .Field("lacunarity", &NoiseSettings::lacunarity)
      .Field("seed", &NoiseSettings::seed);
}

namespace {
// Integer hash (lowbias32) of a lattice point; uniform in [0, 1].
float Lattice(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) / static_cast<float>(0xFFFFFF);
}

float Smooth(float t) { return t * t * (3.f - 2.f * t); }
}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const auto ix = static_cast<int32_t>(fx);
  const auto iy = static_cast<int32_t>(fy);
  const float tx = Smooth(x - fx);
  const float ty = Smooth(y - fy);
  const float a = Lattice(ix, iy, seed);
  const float b = Lattice(ix + 1, iy, seed);
  const float c = Lattice(ix, iy + 1, seed);
  const float d = Lattice(ix + 1, iy + 1, seed);
  const float top = a + (b - a) * tx;
  const float bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, const NoiseSettings& settings) {
  const int octaves = std::clamp(settings.octaves, 1, 8);
  float frequency = settings.frequency;
  float amplitude = 1.f;
  float sum = 0.f;
  float total = 0.f;
  for (int octave = 0; octave < octaves; ++octave) {
    const uint32_t seed = static_cast<uint32_t>(settings.seed) + static_cast<uint32_t>(octave) * 7919u;
    sum += ValueNoise(x * frequency, y * frequency, seed) * amplitude;
    total += amplitude;
    frequency *= settings.lacunarity;
    amplitude *= settings.persistence;
  }
  return total > 0.f ? sum / total : 0.f;
}

}  // namespace prowl
