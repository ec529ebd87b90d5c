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

TEST(TempoMap, ASecondChangeOnTheLastTickOfAMeasureTakesTheNextMeasuresFirstTick) {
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
  EXPECT_EQ(map.AppliedAt(1), 192);  // measure 1 tick 0 is after measure 0 tick 191
}

TEST(AtOrAfter, ComparesMeasureAndTickAsOnePair) {
  struct Case {
    int32_t m, t, m2, t2;
    bool atOrAfter;
  } cases[] = {
      {4, 0, 3, 150, true},    // a later measure, an earlier tick
      {3, 150, 4, 0, false},
      {3, 150, 3, 150, true},
      {3, 149, 3, 150, false},
      {3, 151, 3, 150, true},
      {0, 0, -1, 191, true},
      {-4, 0, 0, 0, false},    // the play cursor starts before measure 0
      {5, 0, 4, 300, true},    // an event past its measure's end is due at the next measure
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AtOrAfter(c.m, c.t, c.m2, c.t2), c.atOrAfter) << c.m << ":" << c.t << " vs " << c.m2 << ":" << c.t2;
  }
}

// Tempo lists laid into the model by hand, so that positions a parse never
// gives (past a measure's end) are covered too.
TEST(TempoMap, ChangesAreDueWhenTheCursorIsAtOrAfterThemAndOneTakesEachTick) {
  // Measure 1 is 96 ticks long: measures 2, 3 and 4 start at these ticks.
  const int64_t m2 = 192 + 96, m3 = m2 + 192, m4 = m3 + 192;
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> changes;  // measure, tick
    std::vector<int64_t> applied;
  } cases[] = {
      {"three at one tick", {{1, 0}, {1, 0}, {1, 0}}, {192, 193, 194}},
      {"the last tick twice, then the next measure's start", {{3, 191}, {3, 191}, {4, 0}}, {m3 + 191, m4, m4 + 1}},
      {"the last tick of a short measure twice", {{1, 95}, {1, 95}, {2, 10}}, {192 + 95, m2, m2 + 10}},
      {"past its measure's end: the next measure's start", {{2, 200}, {3, 5}}, {m3, m3 + 5}},
      {"past the short measure's end", {{1, 150}}, {m2}},
  };
  for (const Case& c : cases) {
    ClearChart(g_chart);
    g_chart.tempoNow = 120.0;
    g_chart.measureLengths.measure[0] = 1;
    g_chart.measureLengths.length[0] = 96;
    g_chart.measureLengths.count = 1;
    for (const auto& [m, t] : c.changes) g_chart.tempo.Add(m, GridPosition{t, kTicksPerMeasure}, 60.0f);
    TempoMap map;
    map.Build(g_chart, 0, 50);
    std::vector<int64_t> applied;
    for (int i = 0; i < g_chart.tempo.count; ++i) applied.push_back(map.AppliedAt(i));
    EXPECT_EQ(applied, c.applied) << c.name;
    // Each change holds from its tick: 120 BPM before the first, 60 after.
    EXPECT_NEAR(map.MsAt(c.applied[0] + 1) - map.MsAt(c.applied[0]), 1000.0 / 48.0, 1e-9) << c.name;
    EXPECT_NEAR(map.MsAt(c.applied[0]), static_cast<double>(c.applied[0]) * 1000.0 / 96.0, 1e-9) << c.name;
  }
  ClearChart(g_chart);
}

}  // namespace
