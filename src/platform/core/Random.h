#pragma once
// The one seedable random source of a world (xoshiro128**, the same sequence
// on every platform for a given seed).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace prowl {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed);

  // Integer in [min, max): the upper bound is excluded; equal bounds give min.
  // Reversed bounds draw in (max, min].
  int Range(int min, int max);
  // Float in [min, max], both bounds included; reversed bounds draw between them.
  float Range(float min, float max);
  // Float in [0, 1], both included.
  float Value();
  // Index into a list of `count` elements; -1 for an empty list (skip the effect).
  int Choose(size_t count);

  uint32_t NextBits();

  // Test seam: the next integer draws (Range(int, int) with unequal bounds,
  // Choose) answer these
  // values in order, and the next float draws (Range(float, float), Value)
  // those of QueueFloatDraws, before the generator is drawn again. The test
  // queues values inside the bounds the code under test draws with.
  void QueueDraws(std::initializer_list<int> draws);
  void QueueFloatDraws(std::initializer_list<float> draws);
  size_t QueuedDraws() const { return queued_.size() + queuedFloats_.size(); }

 private:
  uint32_t state_[4];
  std::deque<int> queued_;
  std::deque<float> queuedFloats_;
};

}  // namespace prowl
