#include "gfx/font_layout.h"

#include <cstring>

Rect g_fontSheetRects[kFontSheetEntries];
Rect g_font2SheetRects[kFont2SheetEntries];
Rect g_tileRects[kTileRects];

namespace {

constexpr Rect Sized(int32_t left, int32_t top, int32_t width, int32_t height) {
  return Rect{left, top, left + width, top + height};
}

// Entries first..last: a run of cells `width` x `height`, each `step` pixels
// right of the one before (or below, with `down`).
void Run(Rect* table, int first, int last, int32_t left, int32_t top, int32_t step, int32_t width,
         int32_t height, bool down = false) {
  for (int k = 0; k <= last - first; ++k) {
    table[first + k] = down ? Sized(left, top + step * k, width, height) : Sized(left + step * k, top, width, height);
  }
}

void BuildFontSheet() {
  Rect* t = g_fontSheetRects;
  for (int e = 0; e < 20; ++e) t[e] = Sized(1 + 126 * (e / 4), 69 + 33 * (e % 4), 125, 32);  // judgements
  Run(t, 20, 83, 1, 47, 9, 8, 10);      // small font, codes 33 to 96
  Run(t, 84, 119, 1, 1, 13, 12, 22);    // large font, "A" to "Z", "0" to "9"
  t[120] = Rect{1, 201, 46, 223};
  t[121] = Rect{47, 167, 208, 177};
  t[122] = Rect{505, 201, 630, 233};
  t[123] = Rect{505, 234, 630, 266};
  t[124] = Rect{171, 224, 238, 250};    // the word after the combo digits
  Run(t, 125, 134, 1, 224, 17, 16, 26); // combo digits
  Run(t, 135, 144, 1, 251, 13, 12, 17); // number digits
  t[145] = Rect{131, 251, 143, 268};    // blank number cell
  t[146] = Rect{1, 269, 19, 289};
  t[147] = Rect{20, 269, 57, 289};
  t[148] = Rect{58, 269, 76, 289};
  t[149] = Rect{77, 269, 113, 289};
  t[150] = Rect{473, 201, 504, 232};
  Run(t, 151, 214, 1, 58, 9, 8, 10);    // small font, second row ("a" to "z" at 151 to 176)
  Run(t, 215, 250, 1, 24, 13, 12, 22);  // large font in the second colour
  Run(t, 251, 256, 1, 290, 81, 80, 80); // hit flash
  Run(t, 257, 262, 241, 249, 41, 40, 40);  // hit flash of the best judgement
  t[263] = Rect{1, 371, 321, 423};      // guide panels
  t[264] = Rect{487, 361, 575, 424};
  t[265] = Rect{255, 424, 575, 474};
}

void BuildFont2Sheet() {
  Rect* t = g_font2SheetRects;
  t[0] = Rect{1, 1, 171, 11};
  t[1] = Rect{1, 12, 125, 41};
  Run(t, 2, 6, 126, 12, 26, 25, 25);
  t[7] = Rect{1, 42, 147, 71};
  Run(t, 8, 11, 148, 42, 108, 107, 29);
  Run(t, 12, 20, 1, 72, 66, 65, 25);
  Run(t, 21, 28, 1, 98, 66, 65, 25);
  t[29] = Rect{1, 124, 131, 148};
  Run(t, 30, 38, 1, 149, 25, 116, 24, true);
  Run(t, 39, 48, 132, 182, 17, 16, 24);
  Run(t, 49, 58, 132, 207, 24, 23, 36);   // digits of the second font
  Run(t, 59, 65, 132, 124, 55, 54, 57);
  t[66] = Sized(1, 374, 116, 24);
  t[67] = Sized(1, 399, 116, 24);
  Run(t, 68, 80, 132, 244, 24, 23, 36);   // "A" to "M"
  Run(t, 81, 94, 132, 281, 24, 23, 36);   // "N" to "Z", and one cell further
  Run(t, 95, 100, 132, 318, 61, 60, 22);
}

}  // namespace

void BuildFontLayouts() {
  BuildFontSheet();
  BuildFont2Sheet();
  g_tileRects[0] = Rect{128, 0, 256, 256};
  g_tileRects[1] = Rect{0, 0, 256, 226};
  g_tileRects[2] = Rect{128, 0, 256, 226};
}

void ResetFontLayouts() {
  std::memset(g_fontSheetRects, 0, sizeof g_fontSheetRects);
  std::memset(g_font2SheetRects, 0, sizeof g_font2SheetRects);
  std::memset(g_tileRects, 0, sizeof g_tileRects);
}
