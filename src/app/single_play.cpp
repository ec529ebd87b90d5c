/*
 * Plays one chart named by path, either through the free-play cycle or as an undrawn autoplay
 * whose sound is written to a WAV file. LoadForPlay splits the path, scans the header, decodes the
 * stored record and loads the chart. EndChart stops the chart's samples, closes MIDI and releases
 * the chart's resources after a play. RunSinglePlay and the music select both reach PlayChartCycle
 * once a chart is loaded.
 */
#include "app/single_play.h"

#include <cstdio>

#include "app/play_cycle.h"
#include "app/play_report.h"
#include "chart/chart.h"
#include "config/settings.h"
#include "library/header_scan.h"
#include "library/ranking.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "platform/wav_file.h"
#include "play/chart_load.h"
#include "play/game_media.h"
#include "play/play_loop.h"
#include "play/play_state.h"
#include "play/run_state.h"
#include "render/play_screen.h"
#include "sound/midi.h"
#include "sound/sound.h"

namespace {

bool LoadForPlay(const std::string& chart, SongEntry* entry, bool interactive) {
  // For example "songs/a.bms" gives folder "songs" and name "a.bms", while "a.bms" gives folder
  // ".".
  const size_t slash = chart.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : chart.substr(0, slash);
  const std::string name = slash == std::string::npos ? chart : chart.substr(slash + 1);
  if (!ScanChartHeaderInto(*entry, folder.c_str(), name.c_str(), RecordPlaceFromSettings())) return false;
  DecodeSongBlock(entry->ranking, entry->checksum);
  GameMedia media(interactive);
  return LoadChart(*entry, media);
}

void EndChart() {
  StopChartSamples();
  CloseAllMidi();
  ReleaseChartResources();
}

}  // namespace

int RunSinglePlay(const std::string& chart, const std::string& resultPath, bool* quit) {
  *quit = false;
  SongEntry entry;
  if (!LoadForPlay(chart, &entry, true)) {
    std::fprintf(stderr, "pulsoria: cannot read the chart %s\n", chart.c_str());
    // A load that failed partway may still hold resources, so they are released before returning.
    ReleaseChartResources();
    return 1;
  }
  return PlayChartCycle(entry, chart, resultPath, quit);
}

int PlayChartCycle(SongEntry& entry, const std::string& chart, const std::string& resultPath, bool* quit) {
  *quit = false;
  // The play screen of the chart's play style.
  const std::unique_ptr<PlayRenderer> renderer = MakePlayRenderer(g_run.playStyle);
  PlayCycleOptions options;
  options.kind = kResultFreePlay;
  if (!resultPath.empty()) {
    // The lambda captures `chart` and `resultPath` by reference, which holds because RunPlayCycle
    // calls it before this function returns.
    options.afterLoop = [&](PlayLoopResult result) {
      if (!WritePlayReport(resultPath, chart, result)) {
        std::fprintf(stderr, "pulsoria: cannot write %s\n", resultPath.c_str());
      }
    };
  }
  const PlayCycleEnd end = RunPlayCycle(entry, *renderer, options);
  *quit = end != PlayCycleEnd::kDone;
  EndChart();
  return end == PlayCycleEnd::kFailed ? 1 : 0;
}

int RunRender(const std::string& chart, const std::string& out) {
  // Autoplay is turned on in g_settings itself and is not turned back off afterwards.
  g_settings.AUTOPLAY = 1;
  SongEntry entry;
  if (!LoadForPlay(chart, &entry, false)) {
    std::fprintf(stderr, "pulsoria: cannot read the chart %s\n", chart.c_str());
    ReleaseChartResources();
    return 1;
  }
  PlainRenderer renderer;
  PlayLoopOptions options;
  options.draw = false;
  options.untilSilent = true;
  const PlayLoopResult result = RunPlayLoop(entry, renderer, options);
  EndChart();
  if (result == kLoopQuit) return 1;
  // The current backend is cast to the headless one, whose captured audio is then read.
  auto& backend = static_cast<plat::HeadlessBackend&>(plat::Current());
  const std::vector<int16_t>& audio = backend.AudioOutput();
  // The cut starts at the output frame where measure 0 begins plus the output latency; a negative
  // Measure0Us starts it at frame 0.
  const int64_t from = Measure0Us() < 0 ? 0 : OutputFrameAt(static_cast<uint64_t>(Measure0Us())) + OutputLatencyFrames();
  // The audio is interleaved stereo, so frame 1000 is sample index 2000; the index is clamped to
  // the buffer's size.
  const size_t first = std::min(audio.size(), static_cast<size_t>(from) * 2);
  const plat::WavFileFormat format{plat::kWavePcm, 2, static_cast<uint32_t>(backend.AudioRate()), 16};
  // The length is given in bytes, two per 16-bit sample.
  if (!plat::WriteWavFile(out, format, audio.data() + first, (audio.size() - first) * sizeof(int16_t))) {
    std::fprintf(stderr, "pulsoria: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
