#include "chart/parser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/random.h"
#include "base/surface_slots.h"
#include "base/text.h"
#include "chart/chart.h"
#include "chart/options.h"
#include "platform/files.h"

namespace {

constexpr int kExtendedTempos = 255;  // #BPM00 .. #BPMFE

struct ErrorText {
  int line;
  std::string text;
};

struct ParseState {
  int line = 0;
  int randomValue = 0;
  float tempos[kExtendedTempos];
  std::vector<ChartSample> samples;
  std::vector<int> sampleLines;
  std::vector<ErrorText> errors;
  ChartMedia* media = nullptr;
  const ChartLoadOptions* options = nullptr;
  int option = 0;
};

int Digits(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
  return v;
}

bool BgaEnabled(const ParseState& st) { return st.options->BGA >= 1 && st.options->BGA <= 7; }

// One measure-length pair per measure: a later line replaces the length.
void SetMeasureLength(int measure, const char* data) {
  double value = ParseDecimal(data);
  if (value <= 0.0) return;
  // The length is kept in 16 bits and a measure needs at least one tick to
  // end, so lengths are held to 1..32767 ticks.
  double ticks = std::trunc(value * 192.0);
  int16_t length = static_cast<int16_t>(ticks < 1.0 ? 1.0 : ticks > 32767.0 ? 32767.0 : ticks);
  MeasureLengths& l = g_chart.measureLengths;
  for (int i = 0; i < l.count; ++i) {
    if (l.measure[i] == measure) {
      l.length[i] = length;
      return;
    }
  }
  if (l.count >= kMeasureLengthCapacity) return;
  l.measure[l.count] = static_cast<int16_t>(measure);
  l.length[l.count] = length;
  ++l.count;
}

// A tempo change; one that would stop, reverse or race the chart's time (0
// or less, infinite, not a number) is left out.
void AddTempo(int measure, GridPosition at, float bpm) {
  if (!IsUsableTempo(bpm)) return;
  g_chart.tempo.Add(measure, at, bpm);
}

void ChannelLine(ParseState& st, const char* text) {
  const int measure = Digits(text + 1, 3);
  const int channel = Digits(text + 4, 2);
  const size_t length = std::strlen(text);
  const char* data = length > 7 ? text + 7 : text + length;

  if (channel == 2) {
    SetMeasureLength(measure, data);
    return;
  }
  const bool noteChannel = (channel >= 11 && channel <= 19) || (channel >= 21 && channel <= 29) ||
                           (channel >= 31 && channel <= 39) || (channel >= 41 && channel <= 49);
  const bool known = noteChannel || channel == 1 || channel == 3 || channel == 4 || channel == 6 ||
                     channel == 7 || channel == 8;
  if (!known) return;
  if (noteChannel) BeginNoteLine();

  const size_t dataLength = std::strlen(data);
  const int groups = static_cast<int>((dataLength + 1) / 2);
  const bool hex = channel == 3 || channel == 8;
  for (int i = 0; i < groups; ++i) {
    const int value = hex ? ParseHexPair(data + 2 * i) : ParseBase36Pair(data + 2 * i);
    if (value <= 0) continue;
    const GridPosition at{i, groups};
    switch (channel) {
      case 1: g_chart.bgm.Add(measure, at, static_cast<int16_t>(value)); break;
      case 3: AddTempo(measure, at, static_cast<float>(value)); break;
      case 4: g_chart.bgaBase.Add(measure, at, static_cast<int16_t>(value)); break;
      case 6: g_chart.bgaPoor.Add(measure, at, static_cast<int16_t>(value)); break;
      case 7: g_chart.bgaLayer.Add(measure, at, static_cast<int16_t>(value)); break;
      case 8:
        // #BPMFF has no place in the table: a reference to it changes nothing.
        if (value < kExtendedTempos) AddTempo(measure, at, st.tempos[value]);
        break;
      default:
        if (channel >= 31) {
          PlaceNote(channel - 20, true, measure, at, value);
        } else {
          PlaceNote(channel, false, measure, at, value);
        }
        break;
    }
  }
}

// The six numbers of an image cut: each read where the last one ended, the
// position moving on by the number's printed width and one blank.
void ReadCut(const char* value, size_t start, int32_t out[6]) {
  const size_t length = std::strlen(value);
  size_t pos = start;
  for (int i = 0; i < 6; ++i) {
    int32_t v = pos < length ? ParseSignedInt(value + pos) : 0;
    out[i] = v;
    int width;
    if (v >= 0) {
      width = v < 10 ? 1 : v < 100 ? 2 : 3;
    } else {
      width = v > -10 ? 2 : v > -100 ? 3 : 4;
    }
    pos += static_cast<size_t>(width) + 1;
  }
}

void ImageCut(ParseState& st, const char* indexText, const char* value) {
  const int index = ParseBase36Pair(indexText);
  if (index < 0) return;  // #BGA without its index
  BgaDefinition& d = g_chart.bga[index];
  d.defined = 1;
  char word[64];
  const size_t sourceLength = static_cast<size_t>(ReadWord(value, word, sizeof word) - 1);
  d.source = ParseHexPair(word);
  int32_t n[6];
  ReadCut(value, sourceLength, n);
  d.x1 = std::max(n[0], 0);
  d.y1 = std::max(n[1], 0);
  d.x2 = n[2];
  d.y2 = n[3];
  int width = 256, height = 256;
  if (d.source < 0 || !st.media->ImageSize(BgaImageSlot(d.source), &width, &height)) {
    width = 256;  // no picture: the cut keeps to the BGA area
    height = 256;
  }
  if (d.x2 >= width) d.x2 = width - 1;
  if (d.y2 >= height) d.y2 = height - 1;
  d.dx = std::clamp(n[4], 0, 255);
  d.dy = std::clamp(n[5], 0, 255);
}

// "#ENDIF" ends a skipped block; blanks after it are allowed, as charts from
// the wild often carry them.
bool IsEndIf(std::string& line) {
  ToUpperAscii(line.data());
  const char* p = line.c_str();
  if (std::strncmp(p, "#ENDIF", 6) != 0) return false;
  for (p += 6; *p != 0; ++p) {
    if (*p != ' ' && *p != '\t') return false;
  }
  return true;
}

// Reads past a skipped block up to its "#ENDIF", counting the lines. Returns
// false when the chart has no line after it (it may end inside the block).
bool SkipBlock(ParseState& st, TextStream& stream, std::string& line) {
  for (;;) {
    const int more = ReadLongLine(stream, line);
    ++st.line;
    if (IsEndIf(line) || !more) return more != 0;
  }
}

void HeaderLine(ParseState& st, const char* text, TextStream& stream, std::string& line, bool* ended) {
  const char* start = text + 1;
  const char* end = start;
  while (*end != 0 && *end != ' ') ++end;
  std::string word(start, end);
  ToUpperAscii(word.data());
  const char* value = end;
  while (*value == ' ') ++value;
  const std::string valueText(value);

  if (word == "MIDIFILE") {
    g_chart.hasMidi = 1;
    std::snprintf(g_chart.midiFile, sizeof g_chart.midiFile, "%s", valueText.c_str());
    st.media->OpenMidi(valueText.c_str());
  } else if (word == "TOTAL") {
    g_chart.total = ParseSignedInt(valueText.c_str());
  } else if (word.size() > 3 && word.compare(0, 3, "BPM") == 0) {
    const int index = ParseHexPair(word.c_str() + 3);
    if (index < 0 || index >= kExtendedTempos) return;
    // A value that is no tempo counts as none: the changes that name it are
    // dropped, as for an empty value.
    float bpm = 0.0f;
    ParseTempo(valueText.c_str(), &bpm);
    st.tempos[index] = bpm;
  } else if (word == "RANDOM") {
    const int32_t bound = ParseSignedInt(valueText.c_str());
    // Nothing to choose from: no draw, and only #IF 0 matches.
    st.randomValue = bound > 0 ? Random() % bound + 1 : 0;
  } else if (word == "IF") {
    // The skipped lines are counted here, the #IF line by the caller.
    if (ParseSignedInt(valueText.c_str()) != st.randomValue) *ended = !SkipBlock(st, stream, line);
  } else if (word.compare(0, 3, "WAV") == 0) {
    const int index = ParseBase36Pair(word.c_str() + 3);
    if (index < 0) return;  // #WAV without its index
    st.samples.push_back(ChartSample{index, valueText});
    st.sampleLines.push_back(st.line);
  } else if (word.compare(0, 3, "BMP") == 0) {
    if (!BgaEnabled(st)) return;
    const int index = ParseHexPair(word.c_str() + 3);
    if (index < 0) return;
    const int result = st.media->LoadBgaImage(BgaImageSlot(index), valueText.c_str(), st.option);
    if (result != 1) {
      char text[64];
      std::snprintf(text, sizeof text, "BMP ERROR ! LINE:%d  NAME:", st.line);
      st.errors.push_back({st.line, text + valueText + " TYPE:" + std::to_string(result)});
    }
  } else if (word.compare(0, 3, "BGA") == 0) {
    if (BgaEnabled(st)) ImageCut(st, word.c_str() + 3, valueText.c_str());
  }
}


}  // namespace

ChartLoadResult ParseChartText(const SongEntry& entry, const uint8_t* data, size_t size,
                               const ChartLoadOptions& options, ChartMedia& media, int option) {
  ParseState st;
  st.media = &media;
  st.options = &options;
  st.option = option;

  // Set-up.
  g_chart.hasMidi = 0;
  g_chart.midiFile[0] = 0;
  g_chart.lanesInUse = 9;
  g_chart.secondSide = 0;
  g_chart.doublePlay = 0;
  double start = std::fabs(static_cast<double>(entry.bpm));
  // A chart that says tempo 0 would never move: it plays at the default tempo.
  if (!IsUsableTempo(start)) start = kDefaultTempo;
  g_chart.startTempo = start;
  g_chart.tempoNow = start;
  for (float& t : st.tempos) t = kDefaultTempo;
  SetUpLaneOptions(entry, options, media);
  ClearChart(g_chart);

  // The lines.
  TextStream stream{data, size, 0};
  std::string line;
  bool ended = false;
  while (!ended) {
    const int more = ReadLongLine(stream, line);
    const char* text = line.c_str();
    if (text[0] == '#') {
      if (ParseUnsignedInt(text + 1) > 0) {
        if (IsChannelLine(text)) ChannelLine(st, text);
      } else {
        HeaderLine(st, text, stream, line, &ended);
      }
    }
    ++st.line;
    if (!more) ended = true;
  }

  // The samples, decoded together; their errors join the pictures' in line order.
  if (!st.samples.empty()) {
    std::vector<int> results(st.samples.size(), 0);
    media.LoadSamples(st.samples.data(), static_cast<int>(st.samples.size()), results.data());
    std::vector<int> lastRequest(kMaxSampleNumber + 1, -1);
    for (size_t i = 0; i < st.samples.size(); ++i) {
      lastRequest[static_cast<size_t>(st.samples[i].number)] = static_cast<int>(i);
      if (results[i] != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "WAVE ERROR !  LINE:%d  NAME:", st.sampleLines[i]);
        st.errors.push_back({st.sampleLines[i], text + st.samples[i].fileName});
      }
    }
    if (options.TEMPO != 0) {
      for (int number = 0; number <= kMaxSampleNumber; ++number) {
        const int i = lastRequest[static_cast<size_t>(number)];
        if (i >= 0 && results[static_cast<size_t>(i)] == 0) media.ScaleSampleRate(number, TempoFactor(options.TEMPO));
      }
    }
  }
  std::stable_sort(st.errors.begin(), st.errors.end(),
                   [](const ErrorText& a, const ErrorText& b) { return a.line < b.line; });
  ChartLoadResult result;
  result.loaded = true;
  for (const ErrorText& e : st.errors) result.texts.push_back(e.text);

  FinishChart(entry, g_chart.total, options);
  return result;
}

ChartLoadResult ParseChart(const SongEntry& entry, const ChartLoadOptions& options, ChartMedia& media, int option) {
  std::string folder;
  if (!plat::ResolvePath(entry.folder.empty() ? "." : entry.folder, plat::FileKind::kAny, &folder) ||
      !plat::IsDirectory(folder)) {
    return ChartLoadResult{};
  }
  std::string path;
  std::vector<uint8_t> data;
  if (!plat::ResolvePathIn(folder, entry.fileName, plat::FileKind::kFile, &path) || !plat::ReadWholeFile(path, &data)) {
    return ChartLoadResult{};
  }
  // Everything the chart names is found in its folder.
  media.SetChartFolder(folder);
  ChartLoadResult result = ParseChartText(entry, data.data(), data.size(), options, media, option);
  media.SetChartFolder(std::string());
  return result;
}
