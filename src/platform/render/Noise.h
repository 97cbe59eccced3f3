#pragma once
// Deterministic 2D value noise for texture and terrain recipes: the same seed
// gives the same pattern on every platform.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace prowl {

struct NoiseSettings {
  PROWL_RECORD(NoiseSettings)
  float frequency = 1.f;     // cells per unit of input
  int octaves = 3;           // 1..8 layers, each at `lacunarity` times the frequency
  float persistence = 0.5f;  // amplitude factor from one octave to the next
  float lacunarity = 2.f;
  int seed = 0;

  static void Register(TypeBuilder<NoiseSettings>& t);
};

// Smoothly interpolated lattice noise in [0, 1].
float ValueNoise(float x, float y, uint32_t seed);
// Sum of octaves, normalised back to [0, 1].
float FractalNoise(float x, float y, const NoiseSettings& settings);
// FractalNoise at every (xs[i], ys[j]) into out[j * xs.size() + i], the same
// values bit for bit; each column's and row's share of the work is done once
// and each lattice point hashed once, which a texture's pixels need.
void FractalNoiseGrid(std::span<const float> xs, std::span<const float> ys, const NoiseSettings& settings,
                      std::vector<float>& out);

}  // namespace prowl
