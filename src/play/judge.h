// The judgement of a tick: the lanes' keys and joypad controls from the input
// changes up to the tick's time, each new press judged against the note
// nearest the line on its lane and sounding the lane's note at its own time.
#pragma once

#include <cstdint>

// Exclusive upper bounds of the distance in ticks for COOL, GREAT, GOOD, BAD.
struct JudgeWindows {
  int cool, great, good, bad;
};
// The windows of a judge rank (0..3; ranks outside take the nearest row).
JudgeWindows WindowsForRank(int rank);

// The key slot (of KEYCODE and JOYCODE) that plays a lane in a play style,
// -1 for a lane without input.
int LaneSlot(int playStyle, int lane);

// One tick's judgement at clock time `tickUs`.
void JudgementStep(double tickUs);

// The lanes' key states, as BeginInput found them (no press counted).
void ResetLaneKeys();
