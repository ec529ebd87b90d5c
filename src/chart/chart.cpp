/*
 * Holds the one global chart, clears and resets it, turns measure numbers into tick positions
 * through the measure-length list, and parses tempos. ClearChart empties the tables before a
 * parse, and ResetChart zeroes every header value as well.
 */
#include "chart/chart.h"

#include "base/text.h"

Chart g_chart;

void ClearChart(Chart& chart) {
  for (Lane& lane : chart.lanes) lane.count = 0;
  chart.noteTotal[0] = chart.noteTotal[1] = 0;
  chart.bgm.count = 0;
  chart.bgaBase.count = 0;
  chart.bgaPoor.count = 0;
  chart.bgaLayer.count = 0;
  chart.tempo.count = 0;
  chart.measureLengths.count = 0;
  for (BgaDefinition& d : chart.bga) d.defined = 0;
  chart.total = 0;
}

int32_t MeasureStartTick(const Chart& chart, int32_t m, int32_t* pairsUsed) {
  int32_t sum = 0;
  int32_t cursor = 0;
  const MeasureLengths& list = chart.measureLengths;
  for (int32_t measure = 0; measure < m; ++measure) {
    // A single cursor walks the list, so this relies on the pairs being sorted by measure. For
    // example, with the pair {2: 96}, m = 4 gives 192 + 192 + 96 + 192 = 672.
    if (cursor < list.count && list.measure[cursor] == measure) {
      sum += list.length[cursor];
      ++cursor;
    } else {
      sum += kTicksPerMeasure;
    }
  }
  if (pairsUsed != nullptr) *pairsUsed = cursor;
  return sum;
}

int32_t MeasureLength(const Chart& chart, int32_t m) {
  const MeasureLengths& list = chart.measureLengths;
  // The first entry for m wins; a measure with no entry has 192 ticks.
  for (int i = 0; i < list.count; ++i) {
    if (list.measure[i] == m) return list.length[i];
  }
  return kTicksPerMeasure;
}

bool ParseTempo(const char* text, float* bpm) {
  const double value = ParseDecimal(text);
  if (!IsUsableTempo(value)) return false;
  const float f = static_cast<float>(value);
  if (!IsUsableTempo(f)) return false;  // too small for a float: 0
  *bpm = f;
  return true;
}

// Unlike ClearChart, which only resets counts, flags and totals, this zeroes every field, header
// values included.
void ResetChart() { g_chart = Chart{}; }
