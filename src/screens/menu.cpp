#include "screens/menu.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/surface_slots.h"
#include "config/timing_offset.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "gfx/image_loader.h"
#include "gfx/text.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "play/run_state.h"

namespace {

// The small font's characters are 10 pixels high, the large font's 22.
constexpr int kSmallInLargeDy = 6;
constexpr int kSmallInLargeDx = 2;

// The signs' bars in a large cell (12 x 22): the minus and the plus's
// crossbar, and the plus's upright.
constexpr Rect kCrossbar{1, 10, 10, 13};
constexpr Rect kUpright{4, 7, 7, 16};

uint16_t PixelAt(const Surface& s, int x, int y) {
  return x >= 0 && y >= 0 && x < s.width && y < s.height ? s.pixels[static_cast<size_t>(y) * s.pitch + x] : 0;
}

// Fills a bar of the cell at (x, y) row by row with the colours of the
// large "I"'s stem at the same rows, so a sign takes the skin's own shading.
void FillBar(Surface& back, int x, int y, const Rect& bar, const Surface& font, const Rect& stem, int stemX,
             uint16_t outline, bool drawOutline) {
  const int grow = drawOutline ? 1 : 0;
  for (int row = bar.top - grow; row < bar.bottom + grow; ++row) {
    const int py = y + row;
    if (py < 0 || py >= back.height) continue;
    const uint16_t colour = drawOutline ? outline : PixelAt(font, stemX, stem.top + row);
    for (int col = bar.left - grow; col < bar.right + grow; ++col) {
      const int px = x + col;
      if (px >= 0 && px < back.width) back.pixels[static_cast<size_t>(py) * back.pitch + px] = colour;
    }
  }
}

// '+' and '-', which the large font has no pictures for, drawn in its look.
bool DrawLargeSign(int x, int y, char sign, bool highlighted) {
  const Surface* font = SlotSurface(kFontSheetSlot);
  Surface* back = BackBuffer();
  const int picture = LargeTextPicture('I', highlighted);
  if (font == nullptr || back == nullptr || picture < 0) return false;
  const Rect& stem = g_fontSheetRects[picture];
  // The stem's middle row: its first lit pixel is the outline, its middle
  // the face.
  const int middle = (stem.top + stem.bottom) / 2;
  int first = -1, last = -1;
  for (int col = stem.left; col < stem.right; ++col) {
    if (PixelAt(*font, col, middle) == 0) continue;
    if (first < 0) first = col;
    last = col;
  }
  if (first < 0) return false;
  const uint16_t outline = PixelAt(*font, first, middle);
  const int stemX = (first + last) / 2;
  const bool plus = sign == '+';
  for (bool drawOutline : {true, false}) {
    FillBar(*back, x, y, kCrossbar, *font, stem, stemX, outline, drawOutline);
    if (plus) FillBar(*back, x, y, kUpright, *font, stem, stemX, outline, drawOutline);
  }
  return true;
}

}  // namespace

bool EnterMenuBackground() {
  if (!g_run.programDirectory.empty()) plat::ChangeDirectory(g_run.programDirectory);
  return LoadImageToSlot(kBackgroundSlot, kTitlePictureFile, 0) == kLoaded;
}

void DrawMenuBackground() { DrawSlot(0, 0, Rect{0, 0, kScreenW, kScreenH}, kBackgroundSlot); }

void StoreTimingOffset(int32_t ms) {
  g_timingOffsetMs = ClampTimingOffset(ms);
  std::string why;
  if (!WriteTimingOffset(&why)) std::fprintf(stderr, "pulsoria: %s\n", why.c_str());
}

int TakeMenuSteps() {
  int steps = 0;
  while (MenuClock() > 0) {
    AddMenuClock(-kMenuStepMs);
    ++steps;
  }
  return steps;
}

MenuKeys::MenuKeys(std::initializer_list<int> keys) {
  for (int vk : keys) {
    if (count_ < static_cast<int>(sizeof keys_ / sizeof keys_[0])) keys_[count_++] = vk;
  }
}

int MenuKeys::Take() {
  int down = -1;
  for (int i = 0; i < count_ && down < 0; ++i) {
    if (plat::KeyDown(keys_[i])) down = keys_[i];
  }
  if (down < 0) {
    latched_ = false;
    return -1;
  }
  if (latched_) return -1;
  latched_ = true;
  return down;
}

void DrawMenuText(int x, int y, const char* text, bool highlighted) {
  char one[2] = {0, 0};
  for (const char* p = text; *p != 0; ++p, x += kLargeTextAdvance) {
    one[0] = *p;
    if (LargeTextPicture(static_cast<unsigned char>(*p), highlighted) >= 0) {
      DrawLargeText(x, y, one, highlighted ? 1 : 0);
    } else if ((*p == '+' || *p == '-') && DrawLargeSign(x, y, *p, highlighted)) {
    } else {
      DrawSmallText(x + kSmallInLargeDx, y + kSmallInLargeDy, one);
    }
  }
}

int MenuTextWidth(const char* text) { return static_cast<int>(std::strlen(text)) * kLargeTextAdvance; }

void DrawMenuTextCentred(int y, const char* text, bool highlighted) {
  DrawMenuText(kScreenW / 2 - MenuTextWidth(text) / 2, y, text, highlighted);
}

const char* SignedMs(int32_t ms, char* buffer, int size) {
  std::snprintf(buffer, static_cast<size_t>(size), "%+d", static_cast<int>(ms));
  return buffer;
}
