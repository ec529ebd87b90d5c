// Reading text as the chart and settings readers do.
#include <benchmark/benchmark.h>

#include <string>

#include "base/text.h"
#include "config/settings.h"

namespace {

// A chart-like text: header lines and channel lines of 32 groups.
std::string ChartText(int lines) {
  // Each loop line has the form "#MMM1C:" followed by pairs, e.g. i = 12 gives "#01214:" (012, a
  // literal 1, then 1 + 12 % 9 = 4). The colon therefore always sits at index 6.
  std::string text = "#TITLE bench\r\n#BPM 150\r\n";
  for (int i = 0; i < lines; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "#%03d1%d:0102030405060708090A0B0C0D0E0F1011121314151617181920\r\n",
                  i % 1000, 1 + i % 9);
    text += line;
  }
  return text;
}

// Header lines fail the index-6 colon test and are skipped, so only channel lines pay for pair
// parsing.
void BM_ReadLinesAndGroups(benchmark::State& state) {
  std::string text = ChartText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TextStream s{reinterpret_cast<const uint8_t*>(text.data()), text.size(), 0};
    int sum = 0;
    int more;
    do {
      // The do-while handles the line just read even when ReadLine reports that no more follow, so
      // the last line is still counted.
      more = ReadLine(s);
      if (g_line.text[0] != '#' || g_line.text[6] != ':') continue;
      // Pairs are read from index 7 until ParseBase36Pair returns a negative value, and each pair
      // is parsed twice.
      for (int offset = 7; ParseBase36Pair(g_line.text + offset) >= 0; offset += 2) {
        sum += ParseBase36Pair(g_line.text + offset);
      }
    } while (more);
    benchmark::DoNotOptimize(sum);
  }
  // Throughput is the whole text per iteration, so the report is in bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadLinesAndGroups)->Arg(1000)->Arg(20000);

// The text is formatted once from defaults; each iteration times a fresh reset, a read and a
// re-format.
void BM_SettingsRoundTrip(benchmark::State& state) {
  Settings s;
  ResetSettings(s);
  std::string text = FormatSettings(s);
  for (auto _ : state) {
    Settings back;
    ResetSettings(back);
    ApplySettingsText(back, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    benchmark::DoNotOptimize(FormatSettings(back));
  }
}
BENCHMARK(BM_SettingsRoundTrip);

}  // namespace
