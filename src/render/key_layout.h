// Where the key renderer (play styles 0 to 3) puts things, in screen pixels.
//
// The layout index is the play style, plus 4 when one player plays both
// sides (double). A player's scratch side (0 right, 1 left) comes from
// EFFECTPOS. Lanes 0 to 8 are a side's keys 1 to 5, the scratch, nothing, and
// keys 6 and 7; the second side's lanes 9 to 17 use the same offsets.
#pragma once

#include <cstdint>

constexpr int kKeyStyles = 4;
constexpr int kKeyLayouts = 8;
constexpr int kLanesPerSide = 9;
constexpr int kScratchLane = 5;
constexpr int kNoLane = -1;  // an offset for a lane that is not drawn

struct PanelPiece {
  int16_t entry;  // of the play skin table
  int16_t x, y;
};

struct KeyStyleLayout {
  int16_t laneOffset[2][kLanesPerSide];  // by scratch side; kNoLane: not drawn
  int16_t separators[2][7];              // lines between the lanes, by scratch side
  int8_t separatorCount;
  int16_t judgeX[2];                     // judgement picture, by player
  int8_t gaugeSegments;
  int8_t clearSegment;                   // the last segment below the GROOVE clear line
  // Play skin entries: gauge colours, pressed keys (keys 1-5, then keys 6-7
  // where there are, then the scratch) and the lane frames (two per side).
  int8_t gaugeBase;
  int8_t pressedBase;
  int8_t laneSideBase;
  PanelPiece single[3];
  PanelPiece secondPlayer[3];  // added with two players
  PanelPiece doublePlay[4];
  int8_t doublePieces;
};

extern const KeyStyleLayout kKeyStyleLayouts[kKeyStyles];

// Panel origin x of the lane area by layout index and side.
extern const int16_t kPanelX[kKeyLayouts][2];

struct ScreenPoint {
  int16_t x, y;
};
// Score (6 digits), maximum combo (4 digits) and the gauge's first segment:
// the first player by layout index 0..7, the second by play style 0..3.
extern const ScreenPoint kScorePosition[kKeyLayouts];
extern const ScreenPoint kMaxComboPosition[kKeyLayouts];
extern const ScreenPoint kGaugePosition[kKeyLayouts];
extern const ScreenPoint kSecondScorePosition[kKeyStyles];
extern const ScreenPoint kSecondMaxComboPosition[kKeyStyles];
extern const ScreenPoint kSecondGaugePosition[kKeyStyles];

// The judgement picture row by JUDGEMSG (down, up, middle, off); the picture
// stands 45 above it, "PUSH ESC TO EXIT" 65 above.
extern const int16_t kJudgementRow[4];
constexpr int kJudgeMsgOff = 3;
constexpr int kJudgementPictureLift = 45;
constexpr int kPushEscLift = 65;

// Rows of the key renderer.
constexpr int kLaneBottom = 384;     // the judgement line
constexpr int kNoteRowLimit = 400;   // notes at this row or below are not drawn
constexpr int kKeyRow = 380;         // keys and turntable
constexpr int kFlashRow = 342;       // the plain hit flash, 30 left of the lane
constexpr int kCoolFlashRow = 362;   // the COOL hit flash, 10 left of the lane
