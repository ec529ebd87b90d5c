/*
 * Checks ComputeGaugeConstants against a table of gain and damage for note counts, TOTAL, gauge
 * type, level, ignore-cool, course and puzzle play. It also checks that HiscoreTarget falls back
 * to 170000 for values out of range.
 */
#include "chart/gauge_constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GaugeConstants, Table) {
  struct Case {
    int32_t notes, total;
    int gauge, level;
    bool ignoreCool, course, puzzle;
    float gain, damage;
  } cases[] = {
      {1000, 200, 0, 0, false, false, false, 0.2f, 3.5f},
      {1000, 0, 0, 0, false, false, false, 100.0f / 500 * 1.2f, 3.5f},
      {1000, 200, 0, 0, false, false, true, 100.0f / 500 * 1.2f, 3.5f},  // no TOTAL in puzzles
      {0, 200, 0, 0, false, false, false, 0.0f, 3.5f},
      {0, 0, 0, 0, false, false, false, 0.0f, 3.5f},
      {1, 0, 0, 0, false, false, false, 120.0f, 3.5f},  // one note clears the gauge
      {1000, 200, 1, 0, false, false, false, 0.2f * 0.7f, 3.5f},
      {1000, 200, 0, 0, true, false, false, 0.2f * 1.4f, 3.5f},
      {1000, 200, 1, 0, false, true, false, 0.2f * 0.7f * 0.2f, 1.1666666f},
      {1000, 200, 1, 1, false, false, false, 0.2f * 0.7f, 3.5f * 0.7f},
      {1000, 200, 1, 2, false, true, false, 0.2f * 0.7f * 0.2f, 1.1666666f * 1.3f},
      {1000, 200, 0, 1, false, false, false, 0.2f * 1.3f, 3.5f},
      {1000, 200, 0, 2, false, false, false, 0.2f * 0.7f, 3.5f},
      {1000, 200, 2, 1, false, false, false, 0.0f, 0.0f},
  };
  // With 1000 notes and TOTAL 200 the gain is 200 / 1000 = 0.2. With TOTAL 0, or in a puzzle, it
  // is 100 / 500 * 1.2 = 0.24.
  for (const Case& c : cases) {
    GaugeConstants g = ComputeGaugeConstants(c.notes, c.total, c.gauge, c.level, c.ignoreCool, c.course, c.puzzle);
    EXPECT_FLOAT_EQ(g.gain, c.gain) << c.notes << " " << c.total << " " << c.gauge << " " << c.level;
    EXPECT_FLOAT_EQ(g.damage, c.damage) << c.notes << " " << c.total << " " << c.gauge << " " << c.level;
    // Zero notes must give a gain of 0, not infinity or NaN.
    EXPECT_TRUE(std::isfinite(g.gain));
  }
}

TEST(GaugeConstants, HiscoreTarget) {
  // 150000 and the bound 200000 pass through. 0, -5 and 200001 fall back to 170000.
  EXPECT_EQ(HiscoreTarget(150000), 150000);
  EXPECT_EQ(HiscoreTarget(200000), 200000);
  EXPECT_EQ(HiscoreTarget(0), 170000);
  EXPECT_EQ(HiscoreTarget(200001), 170000);
  EXPECT_EQ(HiscoreTarget(-5), 170000);
}

}  // namespace
