/*
 * Loads one chart the way a play would and writes it to stdout as a single JSON object. Settings
 * come from the settings file with --set overrides applied on top, and the random generator is
 * seeded. The header is then scanned, the ranking record decoded, and the chart parsed through a
 * media seam that only checks that files exist. Dump then reads the filled g_chart, g_settings and
 * g_chartErrors and writes the entry, the header, every lane's notes, the event lists, the measure
 * lengths and the errors. Each timed item also gets its absolute tick and milliseconds from a
 * TempoMap.
 */
#include "chart/dump_tool.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "chart/chart.h"
#include "chart/header_scan.h"
#include "chart/parser.h"
#include "chart/timeline.h"
#include "config/settings.h"
#include "library/ranking.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "shell/random.h"
#include "shell/run_state.h"

namespace {

// Finds the files a play would load without decoding them: a name that names
// no file fails as the loaders would (a sample with code 1, a picture with
// result 0).
class CheckingMedia : public NoMedia {
 public:
  // Each result is 0 when the name resolves to a sound file and 1 when it does not; the resolved
  // path is thrown away.
  void LoadSamples(const ChartSample* samples, int count, int* results) override {
    std::string path;
    for (int i = 0; i < count; ++i) {
      results[i] = plat::ResolvePath(samples[i].fileName, plat::FileKind::kSound, &path) ? 0 : 1;
    }
  }
  // Returns 1 when the file is found and 0 when it is not, keeping to the seam's result codes
  // without opening anything.
  int OpenMidi(const char* fileName) override {
    std::string path;
    return plat::ResolvePath(fileName, plat::FileKind::kFile, &path) ? 1 : 0;
  }
  int LoadBgaImage(int, const char* fileName, int) override {
    std::string path;
    return plat::ResolvePath(fileName, plat::FileKind::kImage, &path) ? 1 : 0;
  }
};

// Builds JSON text as it goes, with two flags deciding where commas go; callers must pair Open
// with Close and call Key before each value inside an object.
class Json {
 public:
  // A comma goes in only if a value came before; afterKey_ then stops the following value from
  // adding one.
  void Key(const char* key) {
    if (needComma_) out_ += ',';
    Quote(key);
    out_ += ':';
    afterKey_ = true;
    needComma_ = false;
  }
  void String(std::string_view s) {
    Begin();
    Quote(s);
    needComma_ = true;
  }
  // Raw chart bytes are turned into UTF-8, with the KOREAN setting passed as the flag.
  void Text(const std::string& bytes) { String(plat::TextToUtf8(bytes, g_settings.KOREAN != 0)); }
  // The default %.10g keeps up to ten significant digits; Timed passes %.3f for milliseconds.
  void Number(double v, const char* format = "%.10g") {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    Begin();
    out_ += buffer;
    needComma_ = true;
  }
  void Int(long long v) {
    Begin();
    out_ += std::to_string(v);
    needComma_ = true;
  }
  // The first element of a new container gets no comma; after Close, the next sibling does.
  void Open(char c) {
    Begin();
    out_ += c;
    needComma_ = false;
  }
  void Close(char c) {
    out_ += c;
    needComma_ = true;
    afterKey_ = false;
  }
  const std::string& str() const { return out_; }

 private:
  // Before a value: a comma between the values of an array.
  void Begin() {
    // For example, in [1,2] the first Int finds needComma_ false and the second finds it true;
    // after a Key, afterKey_ swallows the comma once.
    if (afterKey_) {
      afterKey_ = false;
    } else if (needComma_) {
      out_ += ',';
    }
  }
  void Quote(std::string_view s) {
    out_ += '"';
    for (unsigned char c : s) {
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += static_cast<char>(c);
      } else if (c < 0x20) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
        out_ += buffer;
      } else {
        out_ += static_cast<char>(c);
      }
    }
    out_ += '"';
  }

  std::string out_;
  bool needComma_ = false;
  bool afterKey_ = false;
};

void Field(Json& j, const char* key, long long v) {
  j.Key(key);
  j.Int(v);
}

// The ranking record is written as two lowercase hex digits per byte, so the bytes {0x0a, 0xff}
// give "0aff".
void Entry(Json& j, const SongEntry& e) {
  j.Key("entry");
  j.Open('{');
  const std::pair<const char*, const HeapText*> texts[] = {
      {"fileName", &e.fileName}, {"folder", &e.folder},   {"genre", &e.genre},
      {"title", &e.title},       {"artist", &e.artist},   {"stageFile", &e.stageFile},
  };
  for (const auto& [name, text] : texts) {
    j.Key(name);
    j.Text(*text);
  }
  Field(j, "playLevel", e.playLevel);
  Field(j, "judgeRank", e.judgeRank);
  Field(j, "player", e.player);
  Field(j, "hasMidi", e.hasMidi);
  Field(j, "bgmSounds", e.bgmSounds);
  Field(j, "keySounds", e.keySounds);
  Field(j, "bgaKind", e.bgaKind);
  Field(j, "sevenKey", e.sevenKey);
  j.Key("bpm");
  j.Number(e.bpm);
  Field(j, "checksum", e.checksum);
  j.Key("ranking");
  std::string hex;
  for (uint8_t b : e.ranking) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%02x", b);
    hex += buffer;
  }
  j.String(hex);
  j.Close('}');
}

// Writes the two values as a two-element array under the key.
void Pair(Json& j, const char* key, double a, double b) {
  j.Key(key);
  j.Open('[');
  j.Number(a);
  j.Number(b);
  j.Close(']');
}

void Header(Json& j, const Chart& c) {
  j.Key("header");
  j.Open('{');
  j.Key("startTempo");
  j.Number(c.startTempo);
  j.Key("tempo");
  j.Number(c.tempoNow);
  j.Key("ticksPerSecond");
  j.Number(c.ticksPerSecond);
  Field(j, "endTick", c.endTick);
  Field(j, "lastMeasure", c.lastMeasure);
  Field(j, "judgeRank", c.judgeRank);
  Field(j, "lanesInUse", c.lanesInUse);
  Field(j, "secondSide", c.secondSide);
  Field(j, "doublePlay", c.doublePlay);
  Pair(j, "noteTotals", c.noteTotal[0], c.noteTotal[1]);
  Pair(j, "gaugeGain", c.gaugeGain[0], c.gaugeGain[1]);
  Pair(j, "gaugeDamage", c.gaugeDamage[0], c.gaugeDamage[1]);
  Field(j, "total", c.total);
  j.Close('}');
}

// The time fields every timed item carries.
void Timed(Json& j, const Chart& c, const TempoMap& map, int measure, int tick) {
  // The tick within the measure is added to the measure's start tick, and the TempoMap turns that
  // absolute tick into milliseconds.
  const int64_t abs = MeasureStartTick(c, measure) + tick;
  Field(j, "measure", measure);
  Field(j, "tick", tick);
  Field(j, "abs", abs);
  j.Key("ms");
  j.Number(map.MsAt(abs), "%.3f");
}

template <typename List>
void Events(Json& j, const char* key, const List& list, const Chart& c, const TempoMap& map, const char* valueKey) {
  j.Key(key);
  j.Open('[');
  for (int i = 0; i < static_cast<int>(list.count); ++i) {
    j.Open('{');
    Timed(j, c, map, list.measure[i], list.tick[i]);
    j.Key(valueKey);
    j.Number(list.value[i]);
    j.Close('}');
  }
  j.Close(']');
}

std::string Dump(const SongEntry& entry) {
  const Chart& c = g_chart;
  // The map is built with the same TEMPO and SPDCHANGE settings the parse used, so the ms fields
  // follow those factors.
  TempoMap map;
  map.Build(c, g_settings.TEMPO, g_settings.SPDCHANGE);
  Json j;
  j.Open('{');
  Entry(j, entry);
  Header(j, c);
  j.Key("lanes");
  j.Open('[');
  // Every lane is written, so an empty lane appears as [] and the array keeps one slot per lane.
  for (const Lane& lane : c.lanes) {
    j.Open('[');
    for (int n = 0; n < lane.count; ++n) {
      j.Open('{');
      Timed(j, c, map, lane.measure[n], lane.tick[n]);
      Field(j, "sample", lane.sample[n]);
      Field(j, "kind", lane.kind[n]);
      j.Close('}');
    }
    j.Close(']');
  }
  j.Close(']');
  Events(j, "bgm", c.bgm, c, map, "value");
  Events(j, "bgaBase", c.bgaBase, c, map, "value");
  Events(j, "bgaPoor", c.bgaPoor, c, map, "value");
  Events(j, "bgaLayer", c.bgaLayer, c, map, "value");
  Events(j, "tempo", c.tempo, c, map, "bpm");
  j.Key("measureLengths");
  j.Open('[');
  for (int i = 0; i < c.measureLengths.count; ++i) {
    j.Open('{');
    Field(j, "measure", c.measureLengths.measure[i]);
    Field(j, "length", c.measureLengths.length[i]);
    j.Close('}');
  }
  j.Close(']');
  j.Key("errors");
  j.Open('[');
  for (const std::string& e : g_chartErrors) j.Text(e);
  j.Close(']');
  j.Close('}');
  return j.str();
}

}  // namespace

int RunDumpChart(const std::string& programDirectory, const std::string& chartPath,
                 const std::vector<std::string>& sets, bool hasSeed, uint32_t seed) {
  // The directory is changed before ReadSettings and before the chart is scanned, so later file
  // lookups start from the program folder.
  if (!programDirectory.empty()) plat::ChangeDirectory(programDirectory);
  g_run.programDirectory = programDirectory;
  ReadSettings();
  for (const std::string& set : sets) {
    // Each --set is split at its first '='; text with no '=' or an unknown key ends the run with
    // code 2.
    const size_t eq = set.find('=');
    const std::string key = set.substr(0, eq);
    if (eq == std::string::npos || !IsSettingsKey(key.c_str())) {
      std::fprintf(stderr, "pulsoria: --set needs KEY=VALUE with a key of QZ.CFG, not '%s'\n", set.c_str());
      return 2;
    }
    // "TEMPO=1" becomes the line "TEMPO 1" and is applied as settings text, in the order given.
    const std::string line = key + " " + set.substr(eq + 1);
    ApplySettingsText(g_settings, reinterpret_cast<const uint8_t*>(line.data()), line.size());
  }
  // A given seed makes the random lane options repeat from run to run; without one, the current
  // time is used.
  SeedRandom(hasSeed ? seed : static_cast<uint32_t>(std::time(nullptr)));

  // "songs/a/x.bms" splits into folder "songs/a" and name "x.bms"; a path with no '/' uses folder
  // ".".
  const size_t slash = chartPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : chartPath.substr(0, slash);
  const std::string name = slash == std::string::npos ? chartPath : chartPath.substr(slash + 1);
  SongEntry entry;
  if (!ScanChartHeaderInto(entry, folder.c_str(), name.c_str())) {
    std::fprintf(stderr, "pulsoria: cannot read the chart %s\n", chartPath.c_str());
    return 1;
  }
  // The music select decodes the highlighted chart's record before a play.
  DecodeSongBlock(entry.ranking, entry.checksum);
  // Missing samples, MIDI files and pictures come back as failure codes without anything being
  // decoded.
  CheckingMedia media;
  if (!ParseChart(entry, media)) {
    std::fprintf(stderr, "pulsoria: cannot read the chart %s\n", chartPath.c_str());
    return 1;
  }
  // The JSON is followed by one newline and written in a single fwrite; the return value is 0 here
  // and 1 on either read failure above.
  std::string out = Dump(entry);
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
