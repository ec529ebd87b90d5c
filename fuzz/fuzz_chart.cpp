// The chart parser on any bytes, with loading switched off: every table must
// stay within its capacity, every note and event inside its measure, every
// tempo usable and every time on the timeline finite.
#include <cmath>
#include <cstdlib>

#include "base/random.h"
#include "chart/chart.h"
#include "chart/media.h"
#include "chart/parser.h"
#include "chart/timeline.h"
#include "config/settings.h"
#include "library/header_scan.h"
#include "play/chart_load.h"
#include "play/run_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = false;
  if (!ready) {
    ResetSettings(g_settings);
    ready = true;
  }
  // The first byte picks a few options, so the option paths are fuzzed too.
  if (size > 0) {
    g_settings.OBJECT = static_cast<int8_t>(data[0] % 13);
    g_settings.STYLE = static_cast<int8_t>((data[0] >> 4) % 8);
    g_settings.PLAY2 = static_cast<int8_t>((data[0] >> 1) % 5);
    g_settings.BATTLE = static_cast<int8_t>(data[0] >> 7);
    g_settings.TEMPO = static_cast<int8_t>(data[0] % 5);
  }
  SeedRandom(size);
  // The entry as the song list scans it; the second byte picks the sides.
  SongEntry entry;
  ScanChartText(entry, data, size);
  if (!IsUsableTempo(std::fabs(entry.bpm))) std::abort();
  entry.player = static_cast<int8_t>(size > 1 ? data[1] % 4 : 1);
  NoMedia media;
  if (!ParseChartText(entry, data, size, ChartLoadOptionsFromSettings(), media).loaded) std::abort();
  const Chart& c = g_chart;
  for (const Lane& lane : c.lanes) {
    if (lane.count < 0 || lane.count > kNotesPerLane) std::abort();
    for (int i = 0; i < lane.count; ++i) {
      if (lane.tick[i] < 0 || lane.tick[i] >= MeasureLength(c, lane.measure[i])) std::abort();
      if (lane.sample[i] < 1 || lane.sample[i] > kMaxSampleNumber) std::abort();
    }
  }
  if (c.bgm.count > kBgmCapacity || c.tempo.count > kTempoCapacity || c.measureLengths.count > kMeasureLengthCapacity)
    std::abort();
  for (int i = 0; i < c.tempo.count; ++i) {
    if (!IsUsableTempo(c.tempo.value[i])) std::abort();
  }
  if (c.lanesInUse != 9 && c.lanesInUse != 18) std::abort();
  if (!(c.msPerTick > 0.0) || !std::isfinite(c.msPerTick)) std::abort();
  TempoMap map;
  map.Build(c, g_settings.TEMPO, g_settings.SPDCHANGE);
  if (!std::isfinite(map.MsAt(c.endTick))) std::abort();
  return 0;
}
