/*
 * Checks a seeded generator through its draws: integer ranges, float ranges, index choice and a
 * queue of preset answers. Every test builds its own Random from fixed seeds, so a failure repeats
 * with the same numbers. The last test runs a queued generator beside a plain one of equal seed to
 * show that queued answers leave the underlying sequence where it was.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace prowl {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperBound) {
  Random random(7);
  std::set<int> seen;
  // 2000 draws over 150 values leave a given one unseen with a chance of about e^-13, so the set
  // is expected to fill, and the fixed seed makes the outcome the same on every run.
  for (int i = 0; i < 2000; ++i) seen.insert(random.Range(100, 250));
  EXPECT_EQ(*seen.begin(), 100);
  EXPECT_EQ(*seen.rbegin(), 249);
  EXPECT_EQ(seen.size(), 150u);
}

TEST(Random, EqualAndReversedIntegerBounds) {
  Random random(7);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(random.Range(5, 5), 5);
    // The first bound stays the included one when the bounds are reversed, so this can give 5, 4
    // or 3 but not 2.
    const int reversed = random.Range(5, 2);
    EXPECT_GT(reversed, 2);
    EXPECT_LE(reversed, 5);
  }
}

TEST(Random, FloatRangesIncludeBothBoundsAndReversedOnesDrawBetween) {
  Random random(3);
  for (int i = 0; i < 1000; ++i) {
    const float f = random.Range(0.5f, 1.5f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.5f);
    const float r = random.Range(2.f, -2.f);
    EXPECT_GE(r, -2.f);
    EXPECT_LE(r, 2.f);
  }
  EXPECT_EQ(random.Range(1.f, 1.f), 1.f);
}

TEST(Random, SameSeedSameSequenceAndEmptyChoiceChoosesNothing) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs = differs || x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Choose(0), -1);
  EXPECT_EQ(a.Choose(1), 0);
}

TEST(Random, FullIntegerSpanStaysInRange) {
  Random random(9);
  for (int i = 0; i < 100; ++i) {
    // The span is 2^32 - 1, more than an int holds, so a width worked out in plain int would
    // overflow.
    const int x = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(x, INT32_MAX);
  }
}

TEST(Random, QueuedDrawsAnswerFirstThenTheSequenceGoesOn) {
  Random plain(9);
  Random queued(9);
  queued.QueueDraws({42, 0});
  queued.QueueFloatDraws({0.75f});
  EXPECT_EQ(queued.Range(7, 7), 7);  // equal bounds draw nothing and keep the queue
  EXPECT_EQ(queued.Range(0, 100), 42);
  EXPECT_EQ(queued.Choose(3), 0);
  EXPECT_EQ(queued.Range(0.5f, 1.f), 0.75f);
  EXPECT_EQ(queued.QueuedDraws(), 0u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(queued.Range(0, 1000), plain.Range(0, 1000));
  EXPECT_EQ(queued.Value(), plain.Value());
}

}  // namespace
}  // namespace prowl
