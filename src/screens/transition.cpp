/*
 * Draws the blind wipe. StartBlind puts 24 positions below the screen, StepBlind sweeps them up on
 * every second menu tick, and RunWipe blacks the lines of the last frame, presenting after each
 * tick.
 */
#include "screens/transition.h"

#include "config/settings.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "play/chart_load.h"
#include "screens/menu_input.h"

namespace {

void BlackLine(int y) {
  const Rect line{0, y, kScreenW, y + 1};
  FillRect(BackBuffer(), &line, 0);
}

}  // namespace

void StartBlind(Blind& blind) {
  for (int k = 0; k < kBlindLines; ++k) blind.line[k] = 479 + 23 * k;
  blind.sweepStep = 0;
}

bool StepBlind(Blind& blind, void (*drawLine)(int y), int stopBelow) {
  // Toggled before the test, so the first step sweeps.
  blind.sweepStep = !blind.sweepStep;
  if (blind.sweepStep) {
    for (int32_t& y : blind.line) {
      if (y >= 0 && y < kScreenH) drawLine(y);
      y -= kBlindLines;
    }
  }
  return blind.line[kBlindLines - 1] < stopBelow;
}

int RunWipe() {
  // The back buffer still holds the frame shown last: blacking its lines one
  // by one and presenting shows the screen going dark.
  if (g_settings.SCREENSKIP == 1) {
    FillRect(BackBuffer(), nullptr, 0);
    PresentFrame();
    return 1;
  }
  Blind blind;
  StartBlind(blind);
  SetMenuClock(0);
  for (;;) {
    if (!PumpMessages()) return 0;
    while (MenuClock() > 0) {
      AddMenuClock(-kMenuTickMs);
      // The last position starts at 1008 and must fall below 0: 43 sweeps, the last on step 85.
      const bool done = StepBlind(blind, &BlackLine, 0);
      PresentFrame();
      if (done) return 1;
      if (!PumpMessages()) return 0;
    }
  }
}
