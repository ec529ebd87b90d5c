/*
 * Runs the title menu: the logo slides left and six entries slide in from the left, staggered,
 * while keys move the entry cursor, pick a game style or switch skins. The cursor lives in
 * g_title, so it is kept between calls; the style is a local menu index seeded from STYLE and
 * written back when the loop ends. The slides advance by whole menu-clock ticks, so their speed
 * does not depend on the frame rate. The cursor mark and the style row appear only once every
 * entry has arrived.
 */
#include "screens/title_screen.h"

#include <algorithm>
#include <string>

#include "base/sound_slots.h"
#include "base/surface_slots.h"
#include "config/settings.h"
#include "config/skin.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "gfx/text.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "screens/menu_draw.h"
#include "screens/menu_input.h"
#include "sound/sound.h"

TitleState g_title;

namespace {

// The logo moves from x 300 to 20 at 8 per tick, so it rests after 35 ticks.
constexpr int kLogoStartX = 300, kLogoEndX = 20, kLogoStep = 8, kLogoY = 50;
constexpr Rect kLogo{0, 0, 340, 150};
// Entry i starts at -50 i and gains 12 per tick up to 450; the last entry starts at -250 and needs
// 59 ticks (58 reach only 446).
constexpr int kEntryEndX = 450, kEntryStep = 12, kEntryY = 265, kEntryGap = 25, kEntryStagger = 50;
constexpr int kCursorMarkX = 405;
constexpr int kStyleY = 450, kStyleX = 50, kStyleGap = 120;

const char* const kStyleNames[kGameStyles] = {"BEMUSIC", "SEVEN", "SCAN", "LISTEN", "AUTO"};

const char* EntryName(int i, bool singleChart) {
  static const char* const kEntries[kTitleEntries] = {"FREE PLAY", "COURSE PLAY", "PUZZLE PLAY",
                                                      "OPTION",    "SYSTEM",      "EXIT"};
  return i == kTitleFreePlay && singleChart ? "SINGLE PLAY" : kEntries[i];
}

struct Slides {
  int logoX = kLogoStartX;
  int entryX[kTitleEntries];
  Slides() {
    for (int i = 0; i < kTitleEntries; ++i) entryX[i] = -kEntryStagger * i;
  }
  void Step() {
    logoX = std::max(kLogoEndX, logoX - kLogoStep);
    for (int& x : entryX) x = std::min(kEntryEndX, x + kEntryStep);
  }
  // The last entry starts furthest left, so its arrival means all have arrived.
  bool Arrived() const { return entryX[kTitleEntries - 1] >= kEntryEndX; }
};

void Draw(const Slides& s, int style, bool singleChart) {
  DrawFullSlot(kBackgroundSlot);
  DrawSlotKeyed(s.logoX, kLogoY, kLogo, kSheetSlot);
  for (int i = 0; i < kTitleEntries; ++i) {
    DrawLargeText(s.entryX[i], kEntryY + kEntryGap * i, EntryName(i, singleChart), i == g_title.cursor);
  }
  if (s.Arrived()) {
    DrawSlotKeyed(kCursorMarkX, kEntryY + kEntryGap * g_title.cursor, g_fontSheetRects[kCursorMarkPicture],
                  kFontSheetSlot);
    DrawSmallText(240, 430, "<< SELECT GAME STYLE >>");
    for (int i = 0; i < kGameStyles; ++i) DrawLargeText(kStyleX + kStyleGap * i, kStyleY, kStyleNames[i], i == style);
  }
  if (g_skinList.count > 1) {
    const int current = g_settings.CURSKIN;
    // An out-of-range CURSKIN shows an empty name.
    const std::string name = current >= 0 && current < g_skinList.count ? g_skinList.names[current] : "";
    DrawSmallText(0, 0, ("CURRENT SKIN : " + name).c_str());
    DrawSmallText(0, 10, "[F1] -> CHANGE SKIN");
  }
}

}  // namespace

void ResetTitle() { g_title = TitleState{}; }

// Pairs of STYLE values share a menu place: 0 and 1 give 0, 2 and 3 give 1, 4 and 5 give 2, 6
// gives 3, 7 gives 4; the way back gives the even value, so STYLE 3 comes back as 2.
int StyleMenuIndex(int style) {
  static const int kIndex[8] = {0, 0, 1, 1, 2, 2, 3, 4};
  return style >= 0 && style < 8 ? kIndex[style] : 0;
}

int StyleOfMenuIndex(int index) {
  static const int kStyle[kGameStyles] = {0, 2, 4, 6, 7};
  return index >= 0 && index < kGameStyles ? kStyle[index] : 0;
}

TitleChoice RunTitle(bool singleChart) {
  using namespace plat;
  LoadSkinPicture(kBackgroundSlot, kSkinTitle);
  LoadBuiltInPicture(kSheetSlot, "LOGOBITMAP");
  if (g_title.cursor < 0 || g_title.cursor >= kTitleEntries) g_title.cursor = 0;
  int style = StyleMenuIndex(g_settings.STYLE);
  Slides slides;
  KeyLatch latch{VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_SPACE, VK_RETURN, VK_ESCAPE, VK_F1};
  // Reset so the slides start at tick 0 rather than catching up on time spent before the screen.
  SetMenuClock(0);
  bool chosen = false;
  bool going = true;
  while (!chosen) {
    if (!MenuPump()) {
      going = false;
      break;
    }
    while (MenuClock() > 0) {
      AddMenuClock(-kMenuTickMs);
      slides.Step();
    }
    latch.Update();
    // One action runs per pass, and only when the latch reports free and a key of its set is down;
    // Hold is called before the action.
    if (latch.Free() && latch.AnyDown()) {
      latch.Hold();
      if (MenuKeyDown(VK_UP) || MenuKeyDown(VK_DOWN)) {
        // Adding 5 is a step back modulo 6, so Up from entry 0 wraps to 5 without a negative
        // remainder.
        const int step = MenuKeyDown(VK_UP) ? kTitleEntries - 1 : 1;
        g_title.cursor = static_cast<int8_t>((g_title.cursor + step) % kTitleEntries);
        PlaySample(kTitleCursorSlot);
      } else if (MenuKeyDown(VK_LEFT) || MenuKeyDown(VK_RIGHT)) {
        style = (style + (MenuKeyDown(VK_LEFT) ? kGameStyles - 1 : 1)) % kGameStyles;
        PlaySample(kTitleCursorSlot);
      } else if (MenuKeyDown(VK_SPACE) || MenuKeyDown(VK_RETURN)) {
        PlaySample(kTitleCheckSlot);
        chosen = true;
      } else if (MenuKeyDown(VK_ESCAPE)) {
        // The first Esc only moves the cursor to EXIT; a second Esc while it is there chooses it.
        if (g_title.cursor == kTitleExit) chosen = true;
        g_title.cursor = kTitleExit;
      } else if (MenuKeyDown(VK_F1) && g_skinList.count > 1) {
        // A new skin changes the background and the font sheet, so both are loaded again.
        g_settings.CURSKIN = static_cast<int8_t>(NextSkinIndex(g_settings.CURSKIN));
        ReadSkinOfList(g_settings.CURSKIN);
        LoadSkinPicture(kBackgroundSlot, kSkinTitle);
        LoadSkinPicture(kFontSheetSlot, kSkinFont);
      }
    }
    Draw(slides, style, singleChart);
    PresentFrame();
  }
  // Written back also when the quit message ended the loop.
  g_settings.STYLE = static_cast<int8_t>(StyleOfMenuIndex(style));
  return going ? static_cast<TitleChoice>(g_title.cursor) : kTitleQuit;
}
