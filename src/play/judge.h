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

// The judgement offset in ticks. A press at `pressUs`, taken by the tick at
// `tickUs`, is judged where the play stood at pressUs - offset: that many
// ticks before the notes' present positions. With a positive offset, the
// ticks run since then (their clock times are kept as they run); with a
// negative one, minus the ticks still to come until then at the present
// tempo. 0 without an offset.
int32_t PressOffsetTicks(double pressUs, double tickUs);
// The same for a press that could come just after the tick at `tickUs` has
// run (and been recorded): a note this many ticks past the miss position is
// out of every later press's reach.
int32_t MissOffsetTicks(double tickUs);
// Keeps the clock time of a tick that has run, for the offset.
void RecordTickTime(double tickUs);

// The lanes' key states, as BeginInput found them (no press counted).
void ResetLaneKeys();
