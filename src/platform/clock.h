// The clocks that pace the program.
//
// - The counter: a 1 MHz monotonic count, low 32 bits shifted right by 2, so it
//   runs from 0 to 2^30 - 1 and wraps.
// - The frame clock: decides once per pass of the play loop whether a frame is
//   drawn now (on time) or skipped (behind), busy-waiting when ahead.
// - The millisecond counters of the 1 ms timer: the menus' clock, the frame-rate
//   count and the effect clock. Each is derived from the monotonic clock: a
//   read gives the whole milliseconds since its base, setting a value or taking
//   some away moves the base. They stand still while the timer is not running.
#pragma once

#include <cstdint>

constexpr uint32_t kCounterWrap = 1u << 30;
constexpr int32_t kDefaultMaxFps = 500;
// MAXFPS outside 1..kMaxFrameRate is taken as the default or as the limit:
// below 1 would divide by zero, and above the limit a frame is shorter than
// one pass of the play loop, so no frame would ever be drawn.
constexpr int32_t kMaxFrameRate = 2000;

uint32_t CounterRead();

struct FrameClock {
  uint32_t period;  // counter units per frame
  int32_t budget;
  uint32_t last;
};
extern FrameClock g_frameClock;

// The counter units of one frame at `framesPerSecond` (MAXFPS).
uint32_t FramePeriod(int32_t framesPerSecond);
// Sets the period, clears the budget; returns the counter reading.
uint32_t FrameClockStart(int32_t framesPerSecond);
// 1: draw a frame now; 0: skip it (behind by a period or more).
int FrameDue();

// The same decision without waiting, for a loop that has other work to do
// while it is ahead: kNotYet leaves the clock as it was (call again).
enum class FramePoll { kNotYet, kDraw, kSkip };
FramePoll PollFrame();
// Microseconds until PollFrame stops answering kNotYet (0 when it would
// answer now).
uint64_t MicrosUntilFrame();

void StartMsTimer();
void KillMsTimer();
bool MsTimerRunning();

double MenuClock();
void SetMenuClock(double ms);
void AddMenuClock(double ms);  // negative to consume a step
int32_t FpsMilliCount();
void SetFpsMilliCount(int32_t ms);
int32_t EffectClock();
void SetEffectClock(int32_t ms);

// Back to the start state: timer stopped, every counter 0, frame clock cleared.
void ResetClocks();
