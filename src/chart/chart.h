// The loaded chart: fixed tables of notes per lane, timed event lists,
// measure lengths and image cuts, and the header values the play engine reads.
//
// Times are musical positions: a measure (0..999) and a tick within it. A
// measure has 192 ticks (48 per beat) unless the measure-length list gives it
// another length. Full tables drop further entries.
#pragma once

#include <cfloat>
#include <cstdint>

constexpr int kLaneCount = 18;          // 0..8 first player, 9..17 second; 5 and 14 scratch
constexpr int kNotesPerLane = 2000;
constexpr int kBgmCapacity = 8000;
constexpr int kBgaBaseCapacity = 8000;
constexpr int kBgaPoorCapacity = 4000;
constexpr int kBgaLayerCapacity = 8000;
constexpr int kTempoCapacity = 2000;
constexpr int kMeasureLengthCapacity = 2000;
constexpr int kBgaDefinitions = 1296;   // 00..ZZ
constexpr int kTicksPerMeasure = 192;
constexpr int kMaxSampleNumber = 1295;  // ZZ
constexpr int kMidiNameSize = 1024;
constexpr float kDefaultTempo = 130.0f;  // beats per minute when a chart gives none

enum NoteKind : int16_t {
  kNotePlayable = 0,
  kNoteSoundOnly = 1,
  kNoteAutoScratch = 2,
  kNoteInvisible = 3,
};

// Where a channel line wrote a note or event: group `group` of its `groups`
// groups (at least 1). Kept beside the tick, so that the object lands at
// exactly (group x length) / groups in a measure of `length` ticks, truncated
// once, whatever length the measure turns out to have. The tables keep it as
// two int32 arrays, not one array of GridPosition: gcc 12.2 (-O1 and up)
// drops the stores of a loop that walks 2-byte and 8-byte arrays with one
// index, as the measure-length placement does.
struct GridPosition {
  int32_t group;
  int32_t groups;
  int16_t Tick(int32_t length) const {
    return static_cast<int16_t>(static_cast<int64_t>(group) * length / groups);
  }
};

// A lane's notes. While the file is read a tick is the one in a 192-tick
// measure; the finishing step places the notes of measures of another length.
struct Lane {
  int16_t measure[kNotesPerLane];
  int16_t tick[kNotesPerLane];
  int16_t sample[kNotesPerLane];  // chart sample number 1..1295
  int16_t kind[kNotesPerLane];    // NoteKind
  int32_t group[kNotesPerLane];   // where it was written (GridPosition)
  int32_t groups[kNotesPerLane];
  int16_t count;
};

// A timed list: measure, tick and value, sorted by time after a parse; ticks
// as in a lane.
template <typename Value, int Capacity, typename Count>
struct EventList {
  int16_t measure[Capacity];
  int16_t tick[Capacity];
  Value value[Capacity];
  int32_t group[Capacity];  // where it was written (GridPosition)
  int32_t groups[Capacity];
  Count count;
  static constexpr int kCapacity = Capacity;

  // Appends an event written at `at` in measure m; a full list drops it
  // (returns false).
  bool Add(int m, GridPosition at, Value v) {
    if (count < 0 || count >= Capacity) return false;
    measure[count] = static_cast<int16_t>(m);
    tick[count] = at.Tick(kTicksPerMeasure);
    value[count] = v;
    group[count] = at.group;
    groups[count] = at.groups;
    ++count;
    return true;
  }
};

struct BgaDefinition {
  uint8_t defined;
  int32_t source;  // #BMP number the cut is taken from
  int32_t x1, y1, x2, y2;
  int32_t dx, dy;
};

struct MeasureLengths {
  int16_t measure[kMeasureLengthCapacity];
  int16_t length[kMeasureLengthCapacity];
  int16_t count;
};

struct Chart {
  Lane lanes[kLaneCount];
  int32_t noteTotal[2];  // playable notes per player

  EventList<int16_t, kBgmCapacity, int32_t> bgm;
  EventList<int16_t, kBgaBaseCapacity, int32_t> bgaBase;
  EventList<int16_t, kBgaPoorCapacity, int16_t> bgaPoor;
  EventList<int16_t, kBgaLayerCapacity, int32_t> bgaLayer;
  EventList<float, kTempoCapacity, int16_t> tempo;
  MeasureLengths measureLengths;
  BgaDefinition bga[kBgaDefinitions];

  // Header values beside the tables.
  double tempoNow;        // current tempo (after TEMPO and SPDCHANGE)
  double startTempo;      // the chart's own start tempo
  double ticksPerSecond;
  double msPerTick;
  int32_t endTick;
  int32_t lastMeasure;
  int8_t judgeRank;
  char midiFile[kMidiNameSize];
  uint8_t hasMidi;
  int16_t lanesInUse;     // 9 or 18
  int16_t secondSide;     // second-side layout value, 0 or 8
  int16_t doublePlay;     // 0 or 1
  float gaugeGain[2];     // recovery per note, per player
  float gaugeDamage[2];
  int32_t hiscoreTarget;  // the score the HISCORE gauge aims at
  int32_t total;          // #TOTAL, 0 when the chart has none
};

extern Chart g_chart;

// Empties every table and list (the start of a parse).
void ClearChart(Chart& chart);
// Back to the start state: g_chart empty, every header value 0.
void ResetChart();

// Ticks from the start of measure 0 to the start of measure m (0 for m < 1).
// `pairsUsed`, when given, receives the number of measure-length pairs used.
int32_t MeasureStartTick(const Chart& chart, int32_t m, int32_t* pairsUsed = nullptr);
inline int32_t MeasureStartTick(int32_t m) { return MeasureStartTick(g_chart, m); }

// A channel line: "#" and five digits (a measure of three, a channel of two).
inline bool IsChannelLine(const char* text) {
  for (int i = 1; i <= 5; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// The length in ticks of measure m.
int32_t MeasureLength(const Chart& chart, int32_t m);

// A tempo the timeline can run at: more than 0 and finite in a float. A
// tempo of 0 or less stops the clock and one that is infinite or not a number
// makes it spin, so every tempo is checked where it is read.
inline bool IsUsableTempo(double bpm) { return bpm > 0.0 && bpm <= static_cast<double>(FLT_MAX); }

// Reads a tempo written in a chart (#BPM, #BPMxx): false, and *bpm untouched,
// when the text gives no usable tempo (none, 0, or more than a float holds).
bool ParseTempo(const char* text, float* bpm);
