/*
 * Prints one chart, as a play would load it, as a single JSON line on stdout. RunDumpChart reads
 * the settings and the --set overrides, seeds the random generator and scans the chart header into
 * a SongEntry. It then decodes that entry's ranking block and parses the chart with CheckingMedia,
 * which only looks the referenced files up. Dump builds a tempo map from the parsed global chart
 * and serialises the entry, header, lanes, event lists, measure lengths and parser messages.
 */
#include "app/dump_chart.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

#include "app/setting_overrides.h"
#include "base/encoding.h"
#include "base/random.h"
#include "chart/chart.h"
#include "chart/parser.h"
#include "chart/timeline.h"
#include "config/settings.h"
#include "library/header_scan.h"
#include "library/ranking.h"
#include "platform/files.h"
#include "play/chart_load.h"
#include "play/run_state.h"

namespace {

// Finds the files a play would load without decoding them: a name that names
// no file fails as the loaders would (a sample with code 1, a picture with
// result 0).
class CheckingMedia : public NoMedia {
 public:
  void LoadSamples(const ChartSample* samples, int count, int* results) override {
    std::string path;
    for (int i = 0; i < count; ++i) {
      results[i] = plat::ResolvePathIn(ChartFolder(), samples[i].fileName, plat::FileKind::kSound, &path) ? 0 : 1;
    }
  }
  // Here 1 means found, the opposite of the samples' codes, where 0 means found.
  int OpenMidi(const char* fileName) override {
    std::string path;
    return plat::ResolvePathIn(ChartFolder(), fileName, plat::FileKind::kFile, &path) ? 1 : 0;
  }
  int LoadBgaImage(int, const char* fileName, int) override {
    std::string path;
    return plat::ResolvePathIn(ChartFolder(), fileName, plat::FileKind::kImage, &path) ? 1 : 0;
  }
};

using Json = nlohmann::ordered_json;

// Numbers as the tool has always printed them: rounded to `format` (ten
// significant digits, or the milliseconds' three decimals), whole values
// written as integers.
Json Number(double v, const char* format = "%.10g") {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  // The value is read back from its printed form, so the JSON holds exactly the rounded number.
  // For example, 120.00000001 prints as "120" under %.10g and becomes the integer 120, while 0.5
  // stays a double. Under "%.3f", 1234.5678 becomes 1234.568.
  const double rounded = std::strtod(buffer, nullptr);
  // The 1e15 bound keeps the cast to long long exact and in range. NaN, infinities and larger
  // whole values stay doubles.
  if (std::isfinite(rounded) && rounded == std::trunc(rounded) && std::fabs(rounded) < 1e15) {
    return static_cast<long long>(rounded);
  }
  return rounded;
}

// Chart text is raw bytes. How it is converted to UTF-8 depends on whether the KOREAN setting is
// non-zero.
Json Text(const std::string& bytes) { return TextToUtf8(bytes, g_settings.KOREAN != 0); }

Json Entry(const SongEntry& e) {
  Json j = Json::object();
  const std::pair<const char*, const HeapText*> texts[] = {
      {"fileName", &e.fileName}, {"folder", &e.folder},   {"genre", &e.genre},
      {"title", &e.title},       {"artist", &e.artist},   {"stageFile", &e.stageFile},
  };
  for (const auto& [name, text] : texts) j[name] = Text(*text);
  j["playLevel"] = e.playLevel;
  j["judgeRank"] = e.judgeRank;
  j["player"] = e.player;
  j["hasMidi"] = e.hasMidi;
  j["bgmSounds"] = e.bgmSounds;
  j["keySounds"] = e.keySounds;
  j["bgaKind"] = e.bgaKind;
  j["sevenKey"] = e.sevenKey;
  j["bpm"] = Number(e.bpm);
  j["checksum"] = e.checksum;
  std::string hex;
  // Each ranking byte becomes two lowercase hex digits, so N bytes give 2N characters. The buffer
  // of 4 holds the two digits and the terminator.
  for (uint8_t b : e.ranking) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%02x", b);
    hex += buffer;
  }
  j["ranking"] = hex;
  return j;
}

Json Pair(double a, double b) { return Json::array({Number(a), Number(b)}); }

Json Header(const Chart& c) {
  Json j = Json::object();
  j["startTempo"] = Number(c.startTempo);
  j["tempo"] = Number(c.tempoNow);
  j["ticksPerSecond"] = Number(c.ticksPerSecond);
  j["endTick"] = c.endTick;
  j["lastMeasure"] = c.lastMeasure;
  j["judgeRank"] = c.judgeRank;
  j["lanesInUse"] = c.lanesInUse;
  j["secondSide"] = c.secondSide;
  j["doublePlay"] = c.doublePlay;
  j["noteTotals"] = Pair(c.noteTotal[0], c.noteTotal[1]);
  j["gaugeGain"] = Pair(c.gaugeGain[0], c.gaugeGain[1]);
  j["gaugeDamage"] = Pair(c.gaugeDamage[0], c.gaugeDamage[1]);
  j["total"] = c.total;
  return j;
}

// The time fields every timed item carries.
Json Timed(const Chart& c, const TempoMap& map, int measure, int tick) {
  // The absolute tick is the start tick of the item's measure plus its tick: a measure starting at
  // 1920 with tick 480 gives abs 2400. ms is that tick's time on the tempo map, printed to three
  // decimals.
  const int64_t abs = MeasureStartTick(c, measure) + tick;
  Json j = Json::object();
  j["measure"] = measure;
  j["tick"] = tick;
  j["abs"] = abs;
  j["ms"] = Number(map.MsAt(abs), "%.3f");
  return j;
}

template <typename List>
Json Events(const List& list, const Chart& c, const TempoMap& map, const char* valueKey) {
  Json j = Json::array();
  for (int i = 0; i < static_cast<int>(list.count); ++i) {
    Json item = Timed(c, map, list.measure[i], list.tick[i]);
    item[valueKey] = Number(list.value[i]);
    j.push_back(std::move(item));
  }
  return j;
}

std::string Dump(const SongEntry& entry, const std::vector<std::string>& errors) {
  const Chart& c = g_chart;
  TempoMap map;
  // The map is built with the TEMPO and SPDCHANGE settings, so every ms field follows those
  // settings and any --set that changed them.
  map.Build(c, g_settings.TEMPO, g_settings.SPDCHANGE);
  Json j = Json::object();
  j["entry"] = Entry(entry);
  j["header"] = Header(c);
  Json lanes = Json::array();
  for (const Lane& lane : c.lanes) {
    Json notes = Json::array();
    for (int n = 0; n < lane.count; ++n) {
      Json note = Timed(c, map, lane.measure[n], lane.tick[n]);
      note["sample"] = lane.sample[n];
      note["kind"] = lane.kind[n];
      notes.push_back(std::move(note));
    }
    lanes.push_back(std::move(notes));
  }
  j["lanes"] = std::move(lanes);
  j["bgm"] = Events(c.bgm, c, map, "value");
  j["bgaBase"] = Events(c.bgaBase, c, map, "value");
  j["bgaPoor"] = Events(c.bgaPoor, c, map, "value");
  j["bgaLayer"] = Events(c.bgaLayer, c, map, "value");
  j["tempo"] = Events(c.tempo, c, map, "bpm");
  Json lengths = Json::array();
  for (int i = 0; i < c.measureLengths.count; ++i) {
    lengths.push_back(Json{{"measure", c.measureLengths.measure[i]}, {"length", c.measureLengths.length[i]}});
  }
  j["measureLengths"] = std::move(lengths);
  Json texts = Json::array();
  for (const std::string& e : errors) texts.push_back(Text(e));
  j["errors"] = std::move(texts);
  // The output is compact, with no indentation. Invalid UTF-8 in any string is replaced rather
  // than making the dump throw.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

int RunDumpChart(const std::string& programDirectory, const std::string& chartPath,
                 const std::vector<std::string>& sets, bool hasSeed, uint32_t seed) {
  // Entering the program folder comes before ReadSettings, so any relative path read from there on
  // resolves inside it.
  if (!programDirectory.empty()) plat::ChangeDirectory(programDirectory);
  g_run.programDirectory = programDirectory;
  ReadSettings();
  std::string error;
  if (!ApplySettingOverrides(sets, &error)) {
    std::fprintf(stderr, "pulsoria: %s\n", error.c_str());
    return 2;
  }
  // Without --seed the current time is the seed, so anything random in the load can differ between
  // runs. With --seed the dump repeats exactly.
  SeedRandom(hasSeed ? seed : static_cast<uint32_t>(std::time(nullptr)));

  // The path is split at its last slash: "songs/a.bms" gives folder "songs" and name "a.bms". A
  // path with no slash gives folder "." and the whole path as the name.
  const size_t slash = chartPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : chartPath.substr(0, slash);
  const std::string name = slash == std::string::npos ? chartPath : chartPath.substr(slash + 1);
  SongEntry entry;
  if (!ScanChartHeaderInto(entry, folder.c_str(), name.c_str(), RecordPlaceFromSettings())) {
    std::fprintf(stderr, "pulsoria: cannot read the chart %s\n", chartPath.c_str());
    return 1;
  }
  // The music select decodes the highlighted chart's record before a play.
  DecodeSongBlock(entry.ranking, entry.checksum);
  CheckingMedia media;
  // CheckingMedia lets the parser learn which referenced files exist without decoding any sound or
  // picture. result.texts becomes the "errors" array.
  const ChartLoadResult result = ParseChart(entry, ChartLoadOptionsFromSettings(), media);
  if (!result.loaded) {
    std::fprintf(stderr, "pulsoria: cannot read the chart %s\n", chartPath.c_str());
    return 1;
  }
  std::string out = Dump(entry, result.texts);
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
