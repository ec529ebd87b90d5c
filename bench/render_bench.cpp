// The play screen: CPU time of one frame of the densest demo chart (gearshift,
// 443 notes in 26 measures at 150 BPM) in the key, scan and listen
// renderers, and of the chart with pictures (yoake) where the BGA is drawn
// every frame. The chart plays itself; between two frames the play moves on
// by one tick (not timed), so every frame draws a new moment of the chart.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/program_reset.h"
#include "base/surface_slots.h"
#include "config/settings.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "gfx/image_loader.h"
#include "library/header_scan.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "play/chart_load.h"
#include "play/game_media.h"
#include "play/play_loop.h"
#include "play/play_state.h"
#include "play/run_state.h"
#include "render/play_screen.h"

namespace {

struct Chart {
  const char* folder;
  const char* file;
};
constexpr Chart kDensest{"demo/gearshift", "gearshift_7k.bme"};
constexpr Chart kPictures{"demo/yoake", "yoake_5k.bms"};
// Frames are drawn from this measure on: the middle of both charts.
constexpr int kFromMeasure = 10;

// A play of `chart` with the game's skin, set up and run to kFromMeasure.
class DrawnPlay {
 public:
  DrawnPlay(const Chart& chart, int style, int bga) {
    ResetProgramState();
    plat::Install(std::make_unique<plat::HeadlessBackend>());
    ResetClocks();
    old_ = plat::CurrentDirectory();
    plat::ChangeDirectory(PULSORIA_GAME_DIR);
    BuildFontLayouts();
    for (int slot : kStartupSurfaceSlots) CreateSlotSurface(slot, kScreenW, kScreenH, 0);
    g_settings.STYLE = static_cast<int8_t>(style);
    g_settings.AUTOPLAY = 1;
    g_settings.BGA = static_cast<int8_t>(bga);
    const std::string folder = std::string(PULSORIA_GAME_DIR) + "/" + chart.folder;
    GameMedia media(false, false);
    ok_ = ScanChartHeaderInto(entry_, folder.c_str(), chart.file, RecordPlace{}) && LoadChart(entry_, media);
    renderer_ = MakePlayRenderer(g_run.playStyle);
    SetUpPlay(false);
    ok_ = ok_ && renderer_->Prepare(entry_);
    g_play.startUs = 0;
    while (ok_ && g_play.play.measure < kFromMeasure) Tick();
  }
  ~DrawnPlay() {
    renderer_.reset();
    ResetProgramState();
    plat::ChangeDirectory(old_);
    plat::Uninstall();
  }
  bool ok() const { return ok_; }
  void Tick() {
    tickUs_ += g_play.msPerTick * 1000.0;
    RunTick(tickUs_);
    g_play.lastTickUs = tickUs_;
    g_play.nextTickUs = tickUs_ + g_play.msPerTick * 1000.0;
  }
  PlayRenderer& renderer() { return *renderer_; }

 private:
  SongEntry entry_;
  std::unique_ptr<PlayRenderer> renderer_;
  std::string old_;
  double tickUs_ = 0.0;
  bool ok_ = false;
};

void DrawFrames(benchmark::State& state, const Chart& chart, int style, int bga) {
  DrawnPlay play(chart, style, bga);
  if (!play.ok()) {
    state.SkipWithError("the demo chart or the skin cannot be loaded (build the game first)");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    play.Tick();
    state.ResumeTiming();
    play.renderer().Frame(false, 0.5);
    benchmark::ClobberMemory();
  }
}

void BM_KeyFrame(benchmark::State& state) { DrawFrames(state, kDensest, 2, 1); }
void BM_ScanFrame(benchmark::State& state) { DrawFrames(state, kDensest, 4, 1); }
void BM_ListenFrame(benchmark::State& state) { DrawFrames(state, kDensest, 6, 1); }
void BM_KeyFrameWithBga(benchmark::State& state) { DrawFrames(state, kPictures, 0, 1); }
void BM_KeyFrameFullBga(benchmark::State& state) { DrawFrames(state, kPictures, 0, 5); }
void BM_ListenFrameWithBga(benchmark::State& state) { DrawFrames(state, kPictures, 6, 1); }
BENCHMARK(BM_KeyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListenFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyFrameWithBga)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyFrameFullBga)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListenFrameWithBga)->Unit(benchmark::kMicrosecond);

}  // namespace
