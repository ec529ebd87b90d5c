#include "platform/clock.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using testing_support::HeadlessScope;

TEST(Counter, ReadsMicrosecondsOverFourAndWraps) {
  HeadlessScope scope;
  scope.backend().AdvanceTo(1000);
  EXPECT_EQ(CounterRead(), 250u);
  // The low 32 bits of a 1 MHz count, shifted right by 2: wraps at 2^30.
  scope.backend().AdvanceTo((uint64_t{1} << 32) + 8);
  EXPECT_EQ(CounterRead(), 2u);
}

TEST(FrameClock, PeriodForEveryMaxFps) {
  struct Case {
    int32_t fps;
    uint32_t period;
  } cases[] = {
      {500, 500}, {60, 4166}, {1, 250000}, {2000, 125},
      {0, 500},   {-7, 500},  // no division by zero: the default rate
      {5000, 125}, {250001, 125},  // a period shorter than a pass would never draw
  };
  for (const Case& c : cases) EXPECT_EQ(FramePeriod(c.fps), c.period) << c.fps;
}

TEST(FrameClock, OnTimeFramesWaitForTheirTurn) {
  HeadlessScope scope;
  scope.backend().AdvanceTo(4000);
  FrameClockStart(500);  // 2 ms per frame
  // The first call has no budget: it draws at once and owes one period.
  EXPECT_EQ(FrameDue(), 1);
  uint64_t t0 = plat::MicroTime();
  // The next call waits out the period before it draws.
  EXPECT_EQ(FrameDue(), 1);
  EXPECT_EQ(plat::MicroTime() - t0, 2000u);
  EXPECT_EQ(FrameDue(), 1);
  EXPECT_EQ(plat::MicroTime() - t0, 4000u);
}

TEST(FrameClock, SlowDrawingSkipsWithoutWaiting) {
  HeadlessScope scope;
  FrameClockStart(500);
  EXPECT_EQ(FrameDue(), 1);
  // Drawing took 7 ms, three and a half periods: the next two frames are skipped.
  scope.backend().AdvanceTo(plat::MicroTime() + 7000);
  uint64_t t = plat::MicroTime();
  EXPECT_EQ(FrameDue(), 0);
  EXPECT_EQ(FrameDue(), 0);
  EXPECT_EQ(plat::MicroTime(), t);  // skipping never waits
  EXPECT_EQ(FrameDue(), 1);         // the budget is used up: draw again
}

TEST(FrameClock, CounterWrapAddsTheTrueElapsedTime) {
  HeadlessScope scope;
  // Start just before the counter wraps (2^30 units of 4 us).
  const uint64_t wrapUs = (uint64_t{1} << 32);
  scope.backend().AdvanceTo(wrapUs - 400);
  FrameClockStart(500);
  EXPECT_EQ(FrameDue(), 1);
  EXPECT_EQ(g_frameClock.budget, -500);
  // 1200 us later, past the wrap: 300 units elapsed, not a negative count.
  scope.backend().AdvanceTo(wrapUs + 800);
  EXPECT_EQ(FrameDue(), 1);
  EXPECT_EQ(g_frameClock.budget, -500 + 300 + 200 - 500);  // waited 200 more, then the next period
  EXPECT_EQ(plat::MicroTime(), wrapUs + 1600);
}

TEST(MsTimer, CountersFollowTheClockWhileRunning) {
  HeadlessScope scope;
  EXPECT_EQ(MenuClock(), 0.0);
  scope.backend().AdvanceTo(5000);
  EXPECT_EQ(MenuClock(), 0.0);  // the timer is not running yet
  StartMsTimer();
  scope.backend().AdvanceTo(17500);
  EXPECT_EQ(MenuClock(), 12.0);
  EXPECT_EQ(FpsMilliCount(), 12);
  EXPECT_EQ(EffectClock(), 12);

  // The menu pattern: consume fixed steps while the clock is above 0.
  int steps = 0;
  scope.backend().AdvanceTo(17500 + 30000);
  while (MenuClock() > 0) {
    AddMenuClock(-12);
    ++steps;
  }
  EXPECT_EQ(steps, 4);  // 42 ms in steps of 12
  EXPECT_EQ(MenuClock(), -6.0);

  SetMenuClock(0);
  SetFpsMilliCount(0);
  SetEffectClock(3);
  scope.backend().AdvanceTo(47500 + 10999);
  EXPECT_EQ(MenuClock(), 10.0);
  EXPECT_EQ(FpsMilliCount(), 10);
  EXPECT_EQ(EffectClock(), 13);

  KillMsTimer();
  scope.backend().AdvanceTo(100000);
  EXPECT_EQ(EffectClock(), 13);  // stands still while killed
  StartMsTimer();
  scope.backend().AdvanceTo(102000);
  EXPECT_EQ(EffectClock(), 15);  // and goes on without a jump
}

}  // namespace
