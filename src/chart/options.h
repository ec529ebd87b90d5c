// The player's options applied to a chart while it loads: before the file is
// read (play mode and style, sides, BGA presentation, the lane map of the
// OBJECT option, the switch order), while notes are placed (the placement
// rule), and after reading (one side, sorting, measure lengths, auto scratch,
// end tick, battle, double, gauge constants, timing, random speeds).
//
// Every random choice draws from the program's generator in a fixed order,
// so a seed reproduces the same lanes.
#pragma once

#include <cstdint>

#include "chart/chart.h"
#include "chart/song_entry.h"

class ChartMedia;

// What loading a chart takes from the player's settings (fields named as the
// settings keys) and from the run. The caller fills it; the loader reads no
// settings of its own.
struct ChartLoadOptions {
  int8_t STYLE;
  int8_t NOTEFORM;
  int8_t AUTOPLAY;
  int8_t PLAY2;
  int8_t BGA;
  int8_t BATTLE;
  int8_t OBJECT;
  int8_t TEMPO;
  int32_t SPDCHANGE;
  int8_t SPEED;
  int8_t GAUGE;
  int8_t GAUGELEVEL;
  int8_t IGNORECOOL;
  uint8_t course;       // a course stage is being loaded
  uint8_t puzzle;       // a puzzle mission is being played
  uint8_t switchLanes;  // the play flag "switch": notes change lane half-way down
  int32_t bestScore;    // the best score of the chart's ranking (the HISCORE gauge aims at it)
};

// Role of a channel position for the play style.
enum class LaneRole : uint8_t { kKey, kScratch, kSkipped, kOffLayout };

struct LaneOptions {
  int8_t playMode;          // PlayMode the options give: normal or autoplay
  int8_t playStyle;         // PlayStyle: 0..5, 6 listen
  int8_t autoScratchMark;   // 2 when the scratch lanes play themselves (AUTOPLAY 2)
  int8_t bgaFull;           // full-screen presentation F of the BGA
  int8_t bgaFrame;          // frame size index S of the BGA
  int32_t bgaSource[4];     // BGA source rectangle: left, top, right, bottom
  uint8_t laneMap[kLaneCount];
  uint8_t switchOrder[kLaneCount];
  uint8_t randomSpeed[10];
  // Derived from OBJECT and the play style by the set-up.
  int8_t object;            // 0..6 (o-EFFECT values reduced by 6)
  uint8_t scratchIncluded;  // the o-EFFECT values: the scratch counts as a key
  int8_t keyCount;          // k
  uint8_t keyLanes[8];      // L: one player's key lanes
  int8_t shuffleLane;       // SHUFFLE: the key lane index drawn for the current line
};

extern LaneOptions g_laneOptions;

// Back to the start state: every option 0.
void ResetLaneOptions();

// Before the file is read. Loads the stage picture for BGA 8 through `media`.
void SetUpLaneOptions(const SongEntry& entry, const ChartLoadOptions& options, ChartMedia& media);

LaneRole RoleOf(int playStyle, int position, bool scratchIncluded);

// SHUFFLE draws one key lane per note channel line, before its first group.
void BeginNoteLine();

// Places one note group of channel 11..19 or 21..29 (`invisible`: it came
// from 31..49), written at `at` in the measure.
void PlaceNote(int channel, bool invisible, int measure, GridPosition at, int sample);

// After the file is read. `total` is the chart's #TOTAL (0 when none).
void FinishChart(const SongEntry& entry, int32_t total, const ChartLoadOptions& options);

// The TEMPO factors 1.0, 1.5, 2.0, 0.75, 0.5 for TEMPO 0..4.
float TempoFactor(int tempoSetting);
// The SPDCHANGE factor: 1 + (SPDCHANGE - 50) / 1000.
double SpeedChangeFactor(int spdChange);
