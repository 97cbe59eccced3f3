/*
 * Spreads a 64-bit seed over four state words, which NextBits advances; the integer, float and
 * index draws are shaped from its output. Queued test values are answered first and leave the
 * generator state untouched. The draws share one state, so adding or reordering a call shifts the
 * later results for the same seed.
 */
#include "platform/core/Random.h"

namespace prowl {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  // SplitMix maps distinct inputs to distinct outputs, so its two results cannot both be zero. An
  // all-zero state would make NextBits return 0 forever.
  for (int i = 0; i < 4; i += 2) {
    const uint64_t v = SplitMix(x);
    state_[i] = static_cast<uint32_t>(v);
    state_[i + 1] = static_cast<uint32_t>(v >> 32);
  }
}

uint32_t Random::NextBits() {
  const uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

void Random::QueueDraws(std::initializer_list<int> draws) { queued_.insert(queued_.end(), draws); }

void Random::QueueFloatDraws(std::initializer_list<float> draws) { queuedFloats_.insert(queuedFloats_.end(), draws); }

int Random::Range(int min, int max) {
  if (min == max) return min;
  if (!queued_.empty()) {
    const int draw = queued_.front();
    queued_.pop_front();
    return draw;
  }
  // Range(5, 2) becomes 3 + Range(0, 3), which gives 3, 4 or 5.
  if (max < min) return max + 1 + Range(0, min - max);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Lemire's multiply-shift with rejection: unbiased over the span.
  uint64_t product = static_cast<uint64_t>(NextBits()) * span;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < span) {
    // The threshold is 2^32 mod span, for example 4 for a span of 6. Redrawing when low is below
    // it leaves every result equally likely.
    const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
    while (low < threshold) {
      product = static_cast<uint64_t>(NextBits()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(min + static_cast<int64_t>(product >> 32));
}

float Random::Value() {
  if (!queuedFloats_.empty()) {
    const float draw = queuedFloats_.front();
    queuedFloats_.pop_front();
    return draw;
  }
  // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
  return static_cast<float>(NextBits() >> 8) / 16777215.f;
}

float Random::Range(float min, float max) {
  // A queued value is the final answer, not a fraction to scale: a queued 7 for Range(5, 10)
  // returns 7, not 40.
  if (!queuedFloats_.empty()) return Value();
  return min + (max - min) * Value();
}

int Random::Choose(size_t count) {
  if (count == 0) return -1;
  return Range(0, static_cast<int>(count));
}

}  // namespace prowl
