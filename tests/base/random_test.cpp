/*
 * Checks the linear congruential generator: the known output sequence after seed 1, the raw state
 * after one step, that reseeding repeats a run, and that outputs stay within 0..32767.
 */
#include "base/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, KnownSequence) {
  // The classic generator: seed 1 gives 41, 18467, 6334, 26500, 19169.
  SeedRandom(1);
  int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int e : expected) EXPECT_EQ(Random(), e);
  SeedRandom(1);
  Random();
  // One step from seed 1 leaves the state at 1 * 214013 + 2531011, so each step is state * 214013
  // + 2531011.
  EXPECT_EQ(RandomState(), 1u * 214013u + 2531011u);
}

TEST(Random, SeedReproducesAndStaysInRange) {
  SeedRandom(0xDEADBEEF);
  std::vector<int> first;
  for (int i = 0; i < 1000; ++i) first.push_back(Random());
  SeedRandom(0xDEADBEEF);
  for (int i = 0; i < 1000; ++i) {
    int r = Random();
    EXPECT_EQ(r, first[static_cast<size_t>(i)]);
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 32767);
  }
  SeedRandom(0);
  // From seed 0 the first output is bits 16..30 of 2531011.
  EXPECT_EQ(Random(), static_cast<int>((2531011u >> 16) & 0x7FFF));
}

}  // namespace
