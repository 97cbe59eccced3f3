/*
 * Hashes integer lattice points and blends the four around a sample into smooth noise, then layers
 * that noise in octaves. FractalNoise does so for one point through ValueNoise; FractalNoiseGrid
 * first works out the cells per column and row, then fills a whole grid. Both share the helpers,
 * seeds and order of arithmetic, so a change to one loop must be made in the other to keep their
 * results equal.
 */
#include "platform/render/Noise.h"

#include <algorithm>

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
  // The top 24 bits fit a float exactly, so the largest hash gives exactly 1.
  return static_cast<float>(h >> 8) / static_cast<float>(0xFFFFFF);
}

// The slope is zero at t = 0 and t = 1, so neighbouring cells meet without a crease; 0.25 becomes
// 0.15625.
float Smooth(float t) { return t * t * (3.f - 2.f * t); }

// std::floor's value without a call into the maths library.
int32_t Floor(float x) {
  const auto truncated = static_cast<int32_t>(x);
  // The cast rounds toward zero: -1.25 becomes -1, which lies above x, so one is taken off to give
  // -2. An exact -2 stays as it is.
  return truncated - (static_cast<float>(truncated) > x ? 1 : 0);
}

// Where a coordinate falls between lattice lines, and how far (smoothed).
struct Cell {
  int32_t index;
  float t;
};
Cell CellOf(float x) {
  const int32_t index = Floor(x);
  return {index, Smooth(x - static_cast<float>(index))};
}

float Blend(float a, float b, float c, float d, float tx, float ty) {
  const float top = a + (b - a) * tx;
  const float bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

int Octaves(const NoiseSettings& settings) { return std::clamp(settings.octaves, 1, 8); }
uint32_t OctaveSeed(const NoiseSettings& settings, int octave) {
  // A seed of its own keeps each octave from repeating the lattice values of the others; unsigned
  // arithmetic lets negative seeds wrap.
  return static_cast<uint32_t>(settings.seed) + static_cast<uint32_t>(octave) * 7919u;
}
}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
  const Cell cx = CellOf(x);
  const Cell cy = CellOf(y);
  return Blend(Lattice(cx.index, cy.index, seed), Lattice(cx.index + 1, cy.index, seed),
               Lattice(cx.index, cy.index + 1, seed), Lattice(cx.index + 1, cy.index + 1, seed), cx.t, cy.t);
}

float FractalNoise(float x, float y, const NoiseSettings& settings) {
  float frequency = settings.frequency;
  float amplitude = 1.f;
  float sum = 0.f;
  float total = 0.f;
  for (int octave = 0; octave < Octaves(settings); ++octave) {
    sum += ValueNoise(x * frequency, y * frequency, OctaveSeed(settings, octave)) * amplitude;
    total += amplitude;
    frequency *= settings.lacunarity;
    amplitude *= settings.persistence;
  }
  // Three octaves at persistence 0.5 divide by 1.75. The total can reach zero with a negative
  // persistence: -1 over two octaves gives 1 - 1.
  return total > 0.f ? sum / total : 0.f;
}

void FractalNoiseGrid(std::span<const float> xs, std::span<const float> ys, const NoiseSettings& settings,
                      std::vector<float>& out) {
  const size_t width = xs.size();
  out.assign(width * ys.size(), 0.f);
  // The min and max searches below dereference their result, so neither axis may be empty.
  if (out.empty()) return;
  std::vector<Cell> columns(width), rows(ys.size());
  std::vector<float> lattice;
  float frequency = settings.frequency;
  float amplitude = 1.f;
  float total = 0.f;
  for (int octave = 0; octave < Octaves(settings); ++octave) {
    for (size_t i = 0; i < width; ++i) columns[i] = CellOf(xs[i] * frequency);
    for (size_t j = 0; j < rows.size(); ++j) rows[j] = CellOf(ys[j] * frequency);
    auto byIndex = [](const Cell& a, const Cell& b) { return a.index < b.index; };
    const int32_t left = std::min_element(columns.begin(), columns.end(), byIndex)->index;
    const int32_t bottom = std::min_element(rows.begin(), rows.end(), byIndex)->index;
    // One of the two extra counts the last index itself, the other its far corner: cells 3 to 5
    // touch lattice columns 3, 4, 5 and 6, and 5 - 3 + 2 = 4.
    const auto across =
        static_cast<size_t>(std::max_element(columns.begin(), columns.end(), byIndex)->index - left) + 2;
    const auto up = static_cast<size_t>(std::max_element(rows.begin(), rows.end(), byIndex)->index - bottom) + 2;
    // Every lattice point the samples of this octave touch, hashed once
    // (unless there are far more points than samples: fine noise on few pixels).
    const uint32_t seed = OctaveSeed(settings, octave);
    // A 64 by 64 output has 4096 samples, so up to 16384 lattice points are tabled; beyond that
    // each corner is hashed on demand, with the same values.
    const bool tabled = across * up <= 4 * out.size();
    lattice.resize(tabled ? across * up : 0);
    for (size_t y = 0; y < up && tabled; ++y) {
      for (size_t x = 0; x < across; ++x) {
        lattice[y * across + x] = Lattice(left + static_cast<int32_t>(x), bottom + static_cast<int32_t>(y), seed);
      }
    }
    auto point = [&](int32_t x, int32_t y) {
      return tabled ? lattice[static_cast<size_t>(y - bottom) * across + static_cast<size_t>(x - left)]
                    : Lattice(x, y, seed);
    };
    for (size_t j = 0; j < rows.size(); ++j) {
      const Cell& row = rows[j];
      for (size_t i = 0; i < width; ++i) {
        const Cell& column = columns[i];
        const float value =
            Blend(point(column.index, row.index), point(column.index + 1, row.index),
                  point(column.index, row.index + 1), point(column.index + 1, row.index + 1), column.t, row.t);
        // Octaves add up in the same order as in FractalNoise, since float sums depend on their
        // order.
        out[j * width + i] += value * amplitude;
      }
    }
    total += amplitude;
    frequency *= settings.lacunarity;
    amplitude *= settings.persistence;
  }
  for (float& value : out) value = total > 0.f ? value / total : 0.f;
}

}  // namespace prowl
