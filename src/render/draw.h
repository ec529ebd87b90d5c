// Drawing pieces the play screen renderers share: numbers and the combo from
// the first font sheet, gauges of skin segments, and copies clipped to their
// destination where a picture may stand partly off it.
#pragma once

#include <cstdint>

#include "gfx/display.h"

// First font sheet pictures the play screen draws.
constexpr int kComboWordPicture = 124;
constexpr int kComboDigitPicture = 125;  // "0" to "9"
constexpr int kNumberDigitPicture = 135;  // "0" to "9"
constexpr int kNumberBlankPicture = 145;
constexpr int kFlashPicture = 251;       // six frames, 80 x 80
constexpr int kCoolFlashPicture = 257;   // six frames, 40 x 40
constexpr int kFlashFrames = 6;
// The combo digits stand this far apart.
constexpr int kComboAdvance = 17;
constexpr int kNumberAdvance = 12;

// `value` printed right-aligned in six places, its last `digits` characters
// drawn from x, 12 pixels apart, with the number digits of the first font
// sheet (unkeyed: each cell covers what the last frame left); a blank cell
// for anything that is no digit.
void DrawNumber(int x, int y, int32_t value, int digits);

// The combo: digits 17 pixels apart, then the combo word. Shifted left by 8,
// 16 or 32 for two, three or four and more digits; the combo of the better
// judgements (`picture` / 4 of 0 or 1) bounces down by (4 - `phase`) x 4 or
// x 2 rows while its judgement picture is young.
void DrawCombo(int x, int y, int32_t combo, int phase, int picture);

// A copy of the part of `source` (of a loaded slot, and inside it) that
// falls inside `bounds` of `dest` when drawn at (x, y).
void BlitSlotClipped(Surface* dest, int x, int y, const Rect& source, int sourceSlot, bool keyed, const Rect& bounds);
// A keyed copy of the part of `source` that falls inside the back buffer.
void DrawSlotKeyedClipped(int x, int y, const Rect& source, int sourceSlot);

// The first font sheet's picture `picture`, keyed, at (x, y); nothing for a
// number past its table.
void DrawFontPicture(int x, int y, int picture);

// A gauge of `segments` skin pictures: segment k at origin + k x (dx, dy),
// picture `pictureBase` + its colour: lit segments colours 0 to 3 (the first
// player from 0, the second from 2, one more in the clear zone or below 25
// on SURVIVAL), unlit ones 4 more, 8 more while a COOL or GREAT is new.
struct GaugeLook {
  int x, y;          // the first segment
  int dx, dy;        // from one segment to the next
  int segments;
  int clearSegment;  // GROOVE: the segments after this one are the clear zone
  int pictureBase;   // of the play skin table
};
// Draws player `player`'s gauge and sets its target (the segments the gauge
// fills) for the animation ticker; the shown segments are lit.
void DrawGauge(const GaugeLook& look, int player);

// The three guide panels of the first font sheet at (320, 0), (552, 367) and
// (320, 430), keyed; `withoutTop` leaves the first out.
void DrawGuidePanels(bool withoutTop);
// The counters the guide panels frame: EX score (GREAT + 2 x COOL), life,
// tempo, frame rate, progress in percent and the five judgement counts, of
// the first player.
void DrawGuideCounters(int frameRate);
