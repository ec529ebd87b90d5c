// Loading charts: the parse of a play (nothing loaded) and the header scan of
// a song folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "library/header_scan.h"
#include "chart/media.h"
#include "chart/parser.h"
#include "config/settings.h"
#include "base/random.h"
#include "play/chart_load.h"
#include "play/run_state.h"

namespace {

// A chart of `measures` measures with header, #WAV lines, notes on seven
// lanes (16 groups per line) and background sounds.
std::string MakeChart(int measures, int wavs) {
  std::string text = "#PLAYER 1\r\n#GENRE bench\r\n#TITLE bench\r\n#ARTIST bench\r\n#BPM 150\r\n#PLAYLEVEL 5\r\n";
  char line[128];
  for (int i = 1; i <= wavs; ++i) {
    std::snprintf(line, sizeof line, "#WAV%c%c sample_%04d.wav\r\n", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[i / 36 % 36],
                  "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[i % 36], i);
    text += line;
  }
  const int channels[] = {11, 12, 13, 14, 15, 16, 18};
  for (int m = 0; m < measures; ++m) {
    for (int c : channels) {
      std::string data;
      for (int g = 0; g < 16; ++g) data += (g + c + m) % 2 == 0 ? "1A" : "00";
      std::snprintf(line, sizeof line, "#%03d%02d:", m, c);
      text += line + data + "\r\n";
    }
    std::snprintf(line, sizeof line, "#%03d01:", m);
    text += line + std::string("0102030405060708") + "\r\n";
  }
  return text;
}

// Parses `text` once per iteration, as a play loads it, with the entry its
// header scan gives and default settings.
void TimeParses(benchmark::State& state, const std::string& text) {
  ResetSettings(g_settings);
  ResetRunState();
  SongEntry entry;
  ScanChartText(entry, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  NoMedia media;
  for (auto _ : state) {
    SeedRandom(1);
    benchmark::DoNotOptimize(ParseChartText(entry, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                            ChartLoadOptionsFromSettings(), media));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ParseChart10000Notes(benchmark::State& state) {
  TimeParses(state, MakeChart(180, 500));  // 180 x 7 x 8 = 10080 notes
  state.counters["notes"] = 180 * 7 * 8;
}
BENCHMARK(BM_ParseChart10000Notes)->Unit(benchmark::kMillisecond);

// A dense chart the size of a real one, written the way charts are: many
// background lines per measure (their events share ticks and come out of
// time order), each key channel split over two lines per measure (so the
// lanes are out of time order too), two picture lines per measure.
std::string MakeDenseChart(int measures) {
  std::string text = "#PLAYER 1\r\n#TITLE dense\r\n#BPM 160\r\n";
  char line[160];
  const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int i = 1; i <= 700; ++i) {
    std::snprintf(line, sizeof line, "#WAV%c%c s%03d.wav\r\n", digits[i / 36], digits[i % 36], i);
    text += line;
  }
  auto group = [&](int v) { return std::string{digits[v / 36 % 36], digits[v % 36]}; };
  const int channels[] = {11, 12, 13, 14, 15, 16, 18, 19};
  for (int m = 0; m < measures; ++m) {
    for (int b = 0; b < 12; ++b) {  // 12 lines of 16 groups, 3 sounds each
      std::string data;
      for (int g = 0; g < 16; ++g) data += (g + b) % 5 == 0 ? group(1 + (m * 12 + b + g) % 700) : "00";
      std::snprintf(line, sizeof line, "#%03d01:", m);
      text += line + data + "\r\n";
    }
    for (int half = 1; half >= 0; --half) {  // the second half of the measure first
      for (int c : channels) {
        std::string data;
        for (int g = 0; g < 16; ++g) data += (g / 8 == half && (g + c) % 2 == 0) ? group(1 + (m + g + c) % 700) : "00";
        std::snprintf(line, sizeof line, "#%03d%02d:", m, c);
        text += line + data + "\r\n";
      }
    }
    std::snprintf(line, sizeof line, "#%03d04:00000000%s000000\r\n#%03d04:%s", m, group(1 + m % 200).c_str(), m,
                  group(2 + m % 200).c_str());
    text += line + std::string("\r\n");
  }
  return text;
}

// The dense chart of 200 measures: about 7200 background sounds and 1600
// notes per lane.
void BM_ParseDenseChart(benchmark::State& state) {
  const std::string text = MakeDenseChart(200);
  TimeParses(state, text);
  state.counters["chartKB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_ParseDenseChart)->Unit(benchmark::kMillisecond);

// The parse of a real chart written by others, read from the shared test
// data ($PULSORIA_TESTDATA or ../shared/testdata); skipped when it is absent.
void BM_ParseRealChart(benchmark::State& state, const char* name) {
  const char* env = std::getenv("PULSORIA_TESTDATA");
  const std::string folder = env != nullptr && *env != 0 ? env : PULSORIA_TESTDATA;
  std::ifstream in(folder + "/charts/" + name, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.empty()) {
    state.SkipWithError("test chart not found");
    return;
  }
  TimeParses(state, text);
}
BENCHMARK_CAPTURE(BM_ParseRealChart, lilith_mx, "lilith_mx.bms")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRealChart, J219_7key, "J219_7key.bms")->Unit(benchmark::kMillisecond);

// 512 charts of about 50 KB in one folder, scanned as a jukebox scan would.
void BM_ScanChartHeader512(benchmark::State& state) {
  ResetSettings(g_settings);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pulsoria-bench-scan";
  std::filesystem::create_directories(dir);
  const std::string text = MakeChart(130, 300);
  for (int i = 0; i < 512; ++i) {
    std::ofstream(dir / ("chart" + std::to_string(i) + ".bms"), std::ios::binary) << text;
  }
  const std::string folder = dir.string();
  SongEntry entry;
  for (auto _ : state) {
    for (int i = 0; i < 512; ++i) {
      const std::string name = "chart" + std::to_string(i) + ".bms";
      benchmark::DoNotOptimize(ScanChartHeaderInto(entry, folder.c_str(), name.c_str(), RecordPlaceFromSettings()));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 512);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 512 * static_cast<int64_t>(text.size()));
  state.counters["chartKB"] = static_cast<double>(text.size()) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ScanChartHeader512)->Unit(benchmark::kMillisecond);

}  // namespace
