/*
 * Draws the waiting screen: a vertical colour gradient, a word in 5 x 7 block letters and notes
 * falling on seven lanes. RunWaitingScreen adds 3 to the scroll for each 12 ms tick of the menu
 * clock and draws only when a frame is due, until Esc or the quit message. FillBox clips every box
 * to the screen, so shapes partly off the screen are safe to request.
 */
#include "screens/waiting_screen.h"

#include <algorithm>

#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "play/chart_load.h"

namespace {

constexpr uint16_t Rgb(int r, int g, int b) { return Rgb565(r, g, b); }

// A box on the back buffer, cut to the screen.
void FillBox(int x0, int y0, int x1, int y1, uint16_t c) {
  const Rect box{std::max(x0, 0), std::max(y0, 0), std::min(x1, kScreenW), std::min(y1, kScreenH)};
  // A box clipped to nothing is skipped.
  if (box.left < box.right && box.top < box.bottom) FillRect(BackBuffer(), &box, c);
}

// 5 x 7 letters for the name on the waiting screen.
void DrawWord(const char* word, int x, int y, int scale, uint16_t c) {
  struct Glyph {
    char ch;
    uint8_t rows[7];
  };
  static const Glyph kGlyphs[] = {
      {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}}, {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
      {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
      {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
      {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
  };
  // Each letter takes 6 columns at the scale, 5 of glyph and 1 of gap; a character missing from
  // the table leaves a blank space.
  for (; *word != 0; ++word, x += 6 * scale) {
    for (const Glyph& g : kGlyphs) {
      if (g.ch != *word) continue;
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
          // Bit 0x10 is the leftmost column.
          if (g.rows[row] & (0x10 >> col)) {
            FillBox(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, c);
          }
        }
      }
    }
  }
}

// The screen shown until the screen flow is in place: the name, and notes
// falling on seven lanes at a speed taken from the menus' clock.
void DrawWaitingScreen(int scroll) {
  for (int y = 0; y < plat::kScreenHeight; ++y) {
    FillBox(0, y, plat::kScreenWidth, y + 1, Rgb(8 + y / 24, 10 + y / 20, 24 + y / 10));
  }
  // The eight letters are 8 x 36 - 6 = 282 wide at scale 6, so x 179 centres them on 320.
  DrawWord("PULSORIA", 320 - 24 * 6 + 3, 60, 6, Rgb(240, 240, 248));
  const int laneLeft = 180, laneWidth = 40;
  for (int lane = 0; lane < 7; ++lane) {
    int x = laneLeft + lane * laneWidth;
    FillBox(x, 150, x + 1, 440, Rgb(48, 64, 90));
    bool black = lane % 2 == 1;
    for (int k = 0; k < 3; ++k) {
      // Each note wraps within a 290-pixel band from 150 to 439; the lane offset of 53 and the
      // note offset of 97 keep the notes out of step.
      int y = 150 + (scroll + lane * 53 + k * 97) % 290;
      FillBox(x + 3, y, x + laneWidth - 2, y + 8, black ? Rgb(88, 168, 240) : Rgb(236, 236, 244));
    }
  }
  FillBox(laneLeft + 7 * laneWidth, 150, laneLeft + 7 * laneWidth + 1, 440, Rgb(48, 64, 90));
  FillBox(laneLeft, 430, laneLeft + 7 * laneWidth + 1, 434, Rgb(224, 72, 96));
}

}  // namespace

void RunWaitingScreen() {
  int scroll = 0;
  SetMenuClock(0);
  while (PumpMessages()) {
    if (plat::KeyDown(plat::VK_ESCAPE)) break;
    while (MenuClock() > 0) {
      // 3 pixels per 12 ms tick: 250 pixels a second.
      AddMenuClock(-12);
      scroll += 3;
    }
    if (FrameDue()) {
      DrawWaitingScreen(scroll);
      PresentFrame();
    }
  }
}
