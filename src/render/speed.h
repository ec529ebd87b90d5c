// The scroll speed of the play screen: which speed a frame draws at (the
// SPEED setting, with COMBO, FREE and the music select's focus and jet
// flags), the row of an object at a position under each speed rule, and the
// VIEW rule that hides notes by their row.
//
// Rows count from the top of the lane area; an object at position 384 is on
// the judgement line (row 384) at every speed, a factor f stretching its
// distance to the line by f.
#pragma once

#include <cstdint>

constexpr int kSpeedIndices = 11;
// Factor and row offset ((factor - 1) x 384) of speed index 0..10:
// normal, X1.5, X2, X3, X4, X6, X8, X12, 16, 24, X0.5.
extern const double kSpeedFactor[kSpeedIndices];
extern const int32_t kSpeedOffset[kSpeedIndices];
constexpr int kSpeedHalf = 10;  // "X0.5"

// SPEED values of the special speeds.
constexpr int kSpeedRandom = 11;
constexpr int kSpeedGravity = 12;
constexpr int kSpeedPanic = 13;
constexpr int kSpeedSRandom = 14;
constexpr int kSpeedCombo = 15;
constexpr int kSpeedFree = 16;
constexpr int kLastSpeed = 16;

// The RANDOM speed's change runs over this many display steps.
constexpr int32_t kSpeedTransition = 128;
// Objects with no row under the frame's rule (GRAVITY above the middle).
constexpr int32_t kNoRow = -1000000;
// Notes stand this far above the row of their position (their top edge).
constexpr int32_t kNoteLift = 9;

enum class SpeedRule : uint8_t { kFixed, kGravity, kFree, kRandom, kPanic, kSRandom };

struct FrameSpeed {
  SpeedRule rule;
  int index;            // the frame's speed index (every object the rule leaves to it)
  int32_t freeSpeed;    // FREE: FREESPD, tenths of the factor
  int current;          // RANDOM: index now, index before, steps left of the change
  int previous;
  int32_t transition;
  const uint8_t* randomTable;  // PANIC and S-RANDOM: 10 speed indices
};

// The speed a frame draws at (SPEED already in 0..16): COMBO from both
// players' combos, focus (an index of 1..7 one lower when `framePhase` is 0)
// and jet (two steps faster) on the fixed speeds. Reads the play state, the
// play flags and the lane options.
FrameSpeed ChooseFrameSpeed(int speed, int framePhase);

// The speed index two steps faster than `index` in the order X0.5, normal,
// X1.5 ... 24 (24 stays 24).
int JetIndex(int index);

// The row of an object at `position` (fractional between ticks): the frame's
// rule for notes (`noteIndex` is the note's slot, which PANIC uses) and for
// bar lines (`noteIndex` -1: PANIC and S-RANDOM move only notes). Notes are
// drawn kNoteLift rows higher. kNoRow when the rule does not show it.
int32_t ObjectRow(const FrameSpeed& speed, double position, int noteIndex);
// The row at a fixed speed index, and the same before it is cut to a whole
// row (the scan tracks place objects against the moving scan line with it).
int32_t FixedRow(int index, double position);
double ExactRow(int index, double position);

// Whether VIEW shows a note whose top is at row `row` (after the lift);
// `beatTick` is the play engine's invisible-note timer.
bool NoteVisible(int view, int32_t row, int32_t beatTick);
