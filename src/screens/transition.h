// The screens between the others: the wipe that turns the screen black after
// a play and after the result, line by line with the blind effect.
#pragma once

#include <cstdint>

constexpr int kBlindLines = 24;

// The blind: 24 line positions that start below the screen, interleaved, and
// move up 24 lines at every sweep; a sweep runs every second menu step, so
// the 480 lines are each touched once, from the bottom up.
struct Blind {
  int32_t line[kBlindLines];
  uint8_t sweepStep;  // alternates every step; a sweep runs when it is set
};

// The positions at their start: 479 + 23 k.
void StartBlind(Blind& blind);
// One menu step: on every second one, `drawLine(y)` for each position on the
// screen, then every position moves up 24. True once the last position is
// below `stopBelow`.
bool StepBlind(Blind& blind, void (*drawLine)(int y), int stopBelow);

// The wipe: the screen shown last turns black line by line, presented after
// every step (with SCREENSKIP, black at once in one frame). 1, or 0 when the
// quit message came.
int RunWipe();
