// The play engine headless: how many times faster than real time a dense
// chart plays (10,080 notes, up to 600 on the screen at once).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/program_reset.h"
#include "chart/chart.h"
#include "chart/media.h"
#include "chart/options.h"
#include "chart/parser.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "play/chart_load.h"
#include "play/play_loop.h"
#include "play/play_state.h"
#include "play/run_state.h"

namespace {

// 70 measures at 150 BPM, seven lanes of 24 groups with 144 notes a measure:
// four measures (the screen's reach) hold 576 notes.
std::string DenseChart() {
  std::string text;
  char line[64];
  const int channels[] = {11, 12, 13, 14, 15, 16, 18};
  // Measures 1 to 70 with no header lines, so the BPM and player come from the entry that
  // PlayDense fills in (150 BPM, player 1).
  for (int m = 1; m <= 70; ++m) {
    for (int c : channels) {
      std::string data;
      // A group is a rest when (g + c) % 7 == 0. For lane 11 that is groups 3, 10 and 17, leaving
      // 21 notes. The seven lanes give 21+20+20+20+21+21+21 = 144 notes a measure.
      for (int g = 0; g < 24; ++g) data += (g + c) % 7 == 0 ? "00" : "1A";
      std::snprintf(line, sizeof line, "#%03d%02d:", m, c);
      text += line + data + "\n";
    }
  }
  return text;
}

void PlayDense(benchmark::State& state, bool draw) {
  const std::string text = DenseChart();
  double chartSeconds = 0.0, wallSeconds = 0.0;
  int notes = 0;
  for (auto _ : state) {
    // The style and autoplay settings are set after this reset so that it does not overwrite them.
    ResetProgramState();
    g_settings.STYLE = 2;
    g_settings.AUTOPLAY = 1;
    SongEntry entry;
    entry.bpm = 150.0f;
    entry.player = 1;
    NoMedia media;
    ParseChartText(entry, reinterpret_cast<const uint8_t*>(text.data()), text.size(), ChartLoadOptionsFromSettings(),
                   media);
    g_run.playMode = g_laneOptions.playMode;
    g_run.playStyle = g_laneOptions.playStyle;
    notes = 0;
    // The note count comes from the parsed lanes. The counter keeps the last iteration's value.
    for (const Lane& l : g_chart.lanes) notes += l.count;
    // The headless backend and its clocks are set up fresh each iteration. MicroTime after the
    // loop is then read as the chart time played since ResetClocks.
    plat::Install(std::make_unique<plat::HeadlessBackend>());
    ResetClocks();
    FrameClockStart(g_settings.MAXFPS);
    StartMsTimer();
    PlainRenderer renderer;
    PlayLoopOptions options;
    options.draw = draw;
    options.untilSilent = true;
    const auto start = std::chrono::steady_clock::now();
    RunPlayLoop(entry, renderer, options);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    chartSeconds += static_cast<double>(plat::MicroTime()) / 1e6;
    plat::Uninstall();
  }
  state.counters["notes"] = notes;
  // Both sums cover every iteration. For example, 120 s of chart played in 6 s of wall time gives
  // 20.
  state.counters["timesRealTime"] = chartSeconds / wallSeconds;
}

void BM_PlayDenseChart(benchmark::State& state) { PlayDense(state, false); }
void BM_PlayDenseChartWithFrames(benchmark::State& state) { PlayDense(state, true); }
BENCHMARK(BM_PlayDenseChart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayDenseChartWithFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
