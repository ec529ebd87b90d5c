// The play loop: a parsed chart played from its first measure to its end.
//
// Ticks have exact times. The loop keeps the chart's tick schedule in double
// precision from the moment it starts (following every tempo change and the
// TEMPO and SPDCHANGE factors) and runs each tick when its time has come,
// catching up tick by tick when it is late; a tick never runs early. Each
// tick's judgement takes the input changes up to its time, and every sound a
// tick or a press starts is stamped with that time, so neither the frame rate
// nor the machine's load moves anything. Frames are drawn when the frame
// clock allows, through a renderer given by the caller.
#pragma once

#include <cstdint>

#include "chart/song_entry.h"

// What the play loop returns.
enum PlayLoopResult : int32_t {
  kLoopResult = 0,  // go on to the result screen
  kLoopAgain = 1,   // play the same chart again at once (F11)
  kLoopLeave = 2,   // leave without a result (F12)
  kLoopQuit = 3,    // the quit message came: the program ends
  kLoopFailed = 4,  // the play screen could not be made (its message shown): the program ends
};

// Draws the play screen from the play state.
class PlayRenderer {
 public:
  virtual ~PlayRenderer() = default;
  // Before the first tick: surfaces and pictures of the play screen for the
  // chart of `entry`. False (after showing its message) when the screen
  // cannot be made.
  virtual bool Prepare(const SongEntry& entry) {
    (void)entry;
    return true;
  }
  // The title card of the first frame.
  virtual void TitleCard(const SongEntry& entry) { (void)entry; }
  // One frame; `tickFraction` is how far the clock stands between the last
  // tick and the next (0..1), for smooth motion.
  virtual void Frame(bool fullRedraw, double tickFraction) = 0;
};

// A plain play screen: lanes, bar lines, notes and the judgement line as
// flat colours, enough to look at a play before the skinned renderers.
class PlainRenderer : public PlayRenderer {
 public:
  void Frame(bool fullRedraw, double tickFraction) override;
};

struct PlayLoopOptions {
  int stage = -1;         // the course stage, -1 outside course play
  bool draw = true;       // draw frames (off: a render to sound only)
  bool untilSilent = false;  // end by itself once past the chart's end and silent
};

// Runs the play of the chart loaded for `entry` (its set-up included).
PlayLoopResult RunPlayLoop(const SongEntry& entry, PlayRenderer& renderer, const PlayLoopOptions& options);

// The play state reset before the first tick (`continuation`: a course
// stage after the first).
void SetUpPlay(bool continuation);
// One tick at clock time `tickUs`: timeline, judgement, objects.
void RunTick(double tickUs);

// The end of the free-play cycle after the loop: both gauges are emptied
// when the chart was left before its end (not in a replay).
void ApplyLeftEarlyRule();

// The clock time (microseconds) at which the play cursor reached measure 0
// tick 0, or a negative value before it did.
double Measure0Us();

// How far the scroll phase (the scan position) moves back on a tick that
// starts at `phase` with SPEED `speed`: 1, 1, 2, 3, 4, 6, 8, 12, 16 for 0..8
// (SPEED 1 one more every third tick), 1 for any other value.
int32_t ScrollStep(int speed, int32_t phase);
