#include "screens/menu_draw.h"

#include <cstdio>
#include <cstring>

#include "base/surface_slots.h"
#include "config/settings.h"
#include "config/skin.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "gfx/image_loader.h"
#include "gfx/text.h"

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

bool ClearSlot(int slot) {
  if (SlotSurface(slot) == nullptr && !CreateSlotSurface(slot, kScreenW, kScreenH, 0)) return false;
  return FillRect(SlotSurface(slot), nullptr, 0);
}

}  // namespace

bool LoadSkinPicture(int slot, int element) {
  if (element < 0 || element >= kSkinPictures || !ClearSlot(slot)) return false;
  return LoadImageToSlot(slot, g_skin.pictures[element].c_str(), 0) == kLoaded;
}

bool LoadBuiltInPicture(int slot, const char* name) {
  return ClearSlot(slot) && LoadResourceBitmap(slot, name, 0, 0) == kLoaded;
}

void DrawFullSlot(int slot) { DrawSlot(0, 0, Rect{0, 0, kScreenW, kScreenH}, slot); }

void DrawShadowText(int x, int y, int width, const char* text, int height, uint32_t colour, int align, int shadow) {
  DrawFittedText(x - shadow, y + shadow, width, text, height, kBlackText, g_settings.LFONT, align, -1);
  DrawFittedText(x, y, width, text, height, colour, g_settings.LFONT, align, -1);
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
