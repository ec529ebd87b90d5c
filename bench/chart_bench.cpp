// Loading charts: the parse of a play (nothing loaded), the header scan of
// a song folder and the scan of a whole jukebox.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "library/header_scan.h"
#include "library/song_list.h"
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

// A real chart written by others, from the shared test data
// ($PULSORIA_TESTDATA or ../shared/testdata); empty when it is absent.
std::string RealChart(const char* name) {
  const char* env = std::getenv("PULSORIA_TESTDATA");
  const std::string folder = env != nullptr && *env != 0 ? env : PULSORIA_TESTDATA;
  std::ifstream in(folder + "/charts/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The parse of a real chart; skipped when it is absent.
void BM_ParseRealChart(benchmark::State& state, const char* name) {
  const std::string text = RealChart(name);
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

// A jukebox of 512 charts of real size on disk: 256 song folders, each with
// a .bms and a .bme chart (the two real charts of the test data, 85 KB and
// 25 KB, or made-up ones of 50 KB without them), every other one with a
// ranking record. Made once, removed at the end of the program.
class BigJukebox {
 public:
  BigJukebox() : root_(std::filesystem::temp_directory_path() / "pulsoria-bench-jukebox") {
    std::filesystem::remove_all(root_);
    std::string charts[2] = {RealChart("lilith_mx.bms"), RealChart("J219_7key.bms")};
    for (std::string& c : charts) {
      if (c.empty()) c = MakeChart(130, 300);
    }
    bytes_ = 0;
    const std::string record(160, '\x5A');
    for (int folder = 0; folder < 256; ++folder) {
      const std::filesystem::path song = root_ / "box" / ("song" + std::to_string(1000 + folder));
      std::filesystem::create_directories(song);
      for (int k = 0; k < 2; ++k) {
        const std::string name = k == 0 ? "chart.bms" : "chart_7.bme";
        std::ofstream(song / name, std::ios::binary) << charts[(folder + k) % 2];
        bytes_ += static_cast<int64_t>(charts[(folder + k) % 2].size());
        if ((folder + k) % 2 == 0) std::ofstream(song / (name.substr(0, name.size() - 3) + "QZR"), std::ios::binary) << record;
      }
    }
  }
  ~BigJukebox() { std::filesystem::remove_all(root_); }
  std::string Root() const { return root_.string(); }
  int64_t Bytes() const { return bytes_; }

 private:
  std::filesystem::path root_;
  int64_t bytes_;
};

// Writing "3" to drop_caches empties the page cache (needs root); false when
// this machine does not allow it.
bool DropPageCache() {
  ::sync();
  std::FILE* f = std::fopen("/proc/sys/vm/drop_caches", "w");
  if (f == nullptr) return false;
  const bool written = std::fputs("3\n", f) >= 0;
  return std::fclose(f) == 0 && written;
}

// The scan of the 512-chart jukebox as choosing it does: the folder
// listings, every chart's header and record, the visible list. Cold: the
// page cache is dropped before each scan, so every file comes from the disk.
void BM_ScanJukebox512(benchmark::State& state, bool cold) {
  static BigJukebox jukebox;
  ResetSettings(g_settings);
  ResetSongTable();
  ResetSongList();
  if (!BuildJukeboxList(jukebox.Root(), {}) || g_jukeboxCount != 1) {
    state.SkipWithError("the jukebox was not found");
    return;
  }
  const RecordPlace place{1, jukebox.Root() + "/"};
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      const bool dropped = DropPageCache();
      state.ResumeTiming();
      if (!dropped) {
        state.SkipWithError("the page cache cannot be dropped here (needs root and /proc/sys/vm/drop_caches)");
        break;
      }
    }
    benchmark::DoNotOptimize(ScanJukebox(0, place, 0, 0, 0));
  }
  if (g_chartCount != 512) state.SkipWithError("not 512 charts scanned");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 512);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * jukebox.Bytes());
}
BENCHMARK_CAPTURE(BM_ScanJukebox512, warm, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanJukebox512, cold, true)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
