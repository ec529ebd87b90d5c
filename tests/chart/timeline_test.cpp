#include "chart/timeline.h"

#include <gtest/gtest.h>

#include "chart_fixture.h"

namespace {

TEST(MeasureStartTick, Table) {
  ClearChart(g_chart);
  EXPECT_EQ(MeasureStartTick(0), 0);
  EXPECT_EQ(MeasureStartTick(-3), 0);
  EXPECT_EQ(MeasureStartTick(5), 5 * 192);
  MeasureLengths& m = g_chart.measureLengths;
  m.measure[0] = 3;
  m.length[0] = 96;
  m.measure[1] = 5;
  m.length[1] = 288;
  m.count = 2;
  int32_t used = 0;
  EXPECT_EQ(MeasureStartTick(g_chart, 6, &used), 192 * 4 + 96 + 288);
  EXPECT_EQ(used, 2);
  EXPECT_EQ(MeasureStartTick(g_chart, 4, &used), 192 * 3 + 96);
  EXPECT_EQ(used, 1);
  ClearChart(g_chart);
}

TEST(TempoMap, TimesFollowTheChangesAsTheTimelineAppliesThem) {
  ChartFixture f;
  // 120 BPM: 96 ticks per second. Measure 1 goes to 240 at tick 96; two
  // changes at tick 0 of measure 2: the second waits for the next tick.
  ASSERT_EQ(f.Parse("#BPM 120\n#00103:00F0\n#BPM01 60\n#00203:78\n#00208:01\n#00311:01\n"), 1);
  TempoMap map;
  map.Build(g_chart, 0, 50);
  const double ms120 = 1000.0 / 96.0, ms240 = ms120 / 2, ms60 = ms120 * 2;
  EXPECT_DOUBLE_EQ(map.MsAt(0), 0.0);
  EXPECT_NEAR(map.MsAt(192), 2000.0, 1e-9);
  EXPECT_EQ(map.AppliedAt(0), 192 + 96);
  EXPECT_NEAR(map.MsAt(192 + 96), 2000.0 + 96 * ms120, 1e-9);
  EXPECT_NEAR(map.MsAt(384), 2000.0 + 96 * ms120 + 96 * ms240, 1e-9);
  EXPECT_EQ(map.AppliedAt(1), 384);      // 120 at measure 2 tick 0 (written first)
  EXPECT_EQ(map.AppliedAt(2), 384 + 1);  // 60 one tick later
  EXPECT_NEAR(map.MsAt(384 + 1), map.MsAt(384) + ms120, 1e-9);
  EXPECT_NEAR(map.MsAt(576), map.MsAt(385) + 191 * ms60, 1e-9);

  // TEMPO and SPDCHANGE scale the changes too.
  map.Build(g_chart, 2, 50);
  EXPECT_NEAR(map.MsAt(192 + 96 + 10) - map.MsAt(192 + 96), 10 * 1000.0 / (480 * 0.8), 1e-9);
}

TEST(TempoMap, ASecondChangeOnTheLastTickWaitsForItsTickInALaterMeasure) {
  ChartFixture f;
  // Two changes at the last tick of measure 0 (group 191 of 192).
  std::string data(382, '0');
  data += "78";
  std::string data2(382, '0');
  data2 += "3C";
  ASSERT_EQ(f.Parse("#BPM 120\n#00003:" + data + "\n#00003:" + data2 + "\n#00111:01\n"), 1);
  TempoMap map;
  map.Build(g_chart, 0, 50);
  EXPECT_EQ(map.AppliedAt(0), 191);
  EXPECT_EQ(map.AppliedAt(1), 192 + 191);  // due only where the tick is at least 191 again
}

}  // namespace
