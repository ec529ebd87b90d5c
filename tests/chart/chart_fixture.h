// Small hand-written charts parsed the way a play loads them, with a
// stand-in for the sound and picture modules that records what it was asked.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/random.h"
#include "chart/chart.h"
#include "chart/media.h"
#include "chart/parser.h"
#include "config/settings.h"
#include "library/header_scan.h"
#include "library/ranking.h"
#include "play/chart_load.h"
#include "play/play_flags.h"
#include "play/run_state.h"
#include "test_support.h"

class RecordingMedia : public ChartMedia {
 public:
  void LoadSamples(const ChartSample* s, int count, int* results) override {
    for (int i = 0; i < count; ++i) {
      samples.push_back(s[i]);
      auto it = sampleFailures.find(s[i].fileName);
      results[i] = it == sampleFailures.end() ? 0 : it->second;
    }
  }
  void ScaleSampleRate(int number, float factor) override { scaled.emplace_back(number, factor); }
  int OpenMidi(const char* fileName) override {
    midi.emplace_back(fileName);
    return 1;
  }
  int LoadBgaImage(int slot, const char* fileName, int) override {
    images.emplace_back(slot, fileName);
    auto it = imageResults.find(fileName);
    return it == imageResults.end() ? 1 : it->second;
  }
  bool ImageSize(int slot, int* width, int* height) override {
    auto it = imageSizes.find(slot);
    if (it == imageSizes.end()) return false;
    *width = it->second.first;
    *height = it->second.second;
    return true;
  }
  void LoadStagePicture(const char* fileName) override { stage.emplace_back(fileName); }
  void DrawText(int y, const char* text) override { texts.emplace_back(y, text); }
  void Present() override { ++presents; }
  bool Interactive() override { return interactive; }

  std::map<std::string, int> sampleFailures;  // file name -> failure code
  std::map<std::string, int> imageResults;    // file name -> loader result
  std::map<int, std::pair<int, int>> imageSizes;
  bool interactive = false;

  std::vector<ChartSample> samples;
  std::vector<std::pair<int, float>> scaled;
  std::vector<std::string> midi;
  std::vector<std::pair<int, std::string>> images;
  std::vector<std::string> stage;
  std::vector<std::pair<int, std::string>> texts;
  int presents = 0;
};

// A chart in its own folder, scanned and loaded as a play loads it, with
// default settings (tests change g_settings before Parse) and a fixed seed.
class ChartFixture {
 public:
  ChartFixture() {
    ResetSettings(g_settings);
    ResetRunState();
    g_playFlags = PlayFlags{};
    for (RankEntry& e : g_ranking) e = RankEntry{};
    SeedRandom(1);
  }
  // Writes `text` as `name`, scans it and loads it. Returns 1 when it was
  // loaded, 0 when not, -1 when the scan could not read it.
  int Parse(const std::string& text, ChartMedia& media, const std::string& name = "song.bms") {
    dir.Write(name, text);
    folder = dir.path().substr(0, dir.path().size() - 1);
    if (!ScanChartHeaderInto(entry, folder.c_str(), name.c_str(), RecordPlaceFromSettings())) return -1;
    return LoadChart(entry, media) ? 1 : 0;
  }
  int Parse(const std::string& text) {
    RecordingMedia media;
    return Parse(text, media);
  }

  // The notes of a lane as (measure, tick, sample, kind).
  static std::vector<std::vector<int>> Notes(int lane) {
    std::vector<std::vector<int>> out;
    const Lane& l = g_chart.lanes[lane];
    for (int i = 0; i < l.count; ++i) out.push_back({l.measure[i], l.tick[i], l.sample[i], l.kind[i]});
    return out;
  }

  testing_support::TempDir dir;
  std::string folder;
  SongEntry entry;
};
