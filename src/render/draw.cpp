/*
 * Draws the play screen's shared pieces: numbers, the combo and font-sheet pictures, copies
 * clipped to their destination, player gauges and the guide panel counters. DrawNumber and
 * DrawCombo format the value with snprintf and map each character to a font-sheet picture.
 * BlitSlotClipped first trims the source to its own surface, then lets Clip trim it to the bounds
 * that lie on the destination. DrawGauge reads a player's state in g_play and also writes the
 * gauge target back into it on every call.
 */
#include "render/draw.h"

#include <algorithm>
#include <cstdio>

#include "base/surface_slots.h"
#include "chart/chart.h"
#include "config/settings.h"
#include "gfx/font_layout.h"
#include "play/play_state.h"
#include "render/layout.h"

namespace {

// The score that fills a score-mode gauge: a score of 100000 with 24 segments puts the colour
// change at segment 12.
constexpr int32_t kFullScore = 200000;
constexpr float kSurvivalLow = 25.0f;

// Cuts `source` and its place (x, y) to the part that lies inside `bounds`;
// false when nothing is left.
bool Clip(int* x, int* y, Rect* source, const Rect& bounds) {
  // Moving the place right by d means skipping d source columns: x = -5 with source left 0 gives
  // left 5 and x 0.
  if (*x < bounds.left) {
    source->left += bounds.left - *x;
    *x = bounds.left;
  }
  if (*y < bounds.top) {
    source->top += bounds.top - *y;
    *y = bounds.top;
  }
  // Keeps only as many columns as remain in bounds, counted from the new x. The sum is done in 64
  // bits so it cannot overflow. For example, x 600, left 5 and bounds right 640 allow right up to
  // 45.
  source->right = static_cast<int32_t>(std::min<int64_t>(source->right, int64_t{source->left} + bounds.right - *x));
  source->bottom = static_cast<int32_t>(std::min<int64_t>(source->bottom, int64_t{source->top} + bounds.bottom - *y));
  // An empty or inverted result means nothing is drawn.
  return source->left < source->right && source->top < source->bottom;
}

}  // namespace

void DrawNumber(int x, int y, int32_t value, int digits) {
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%6d", value);
  // Only the last `digits` characters are drawn. For 42 with 4 digits, "    42" draws blank,
  // blank, 4, 2. For 12345 with 4 digits the leading 1 is dropped.
  for (int i = std::max(0, length - digits); i < length; ++i, x += kNumberAdvance) {
    const char c = text[i];
    // Padding spaces and a minus sign both become the blank cell.
    const int picture = c >= '0' && c <= '9' ? kNumberDigitPicture + (c - '0') : kNumberBlankPicture;
    DrawSlot(x, y, g_fontSheetRects[picture], kFontSheetSlot);
  }
}

void DrawCombo(int x, int y, int32_t combo, int phase, int picture) {
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d", combo);
  // Longer combos start further left, so the number grows leftward. For example, 250 starts 16
  // pixels left.
  if (combo >= 1000) x -= 32;
  else if (combo >= 100) x -= 16;
  else if (combo >= 10) x -= 8;
  // With phase 1 the bounce is 12 rows on pictures 0 to 3 and 6 rows on pictures 4 to 7. Phase 4
  // brings it to rest.
  if (picture / 4 == 0) y += (4 - phase) * 4;
  else if (picture / 4 == 1) y += (4 - phase) * 2;
  for (int i = 0; i < length; ++i, x += kComboAdvance) {
    if (text[i] >= '0' && text[i] <= '9') DrawFontPicture(x, y, kComboDigitPicture + (text[i] - '0'));
  }
  // The word follows at the x just past the last digit.
  DrawFontPicture(x, y, kComboWordPicture);
}

void DrawFontPicture(int x, int y, int picture) {
  if (picture >= 0 && picture < kFontSheetEntries) DrawSlotKeyed(x, y, g_fontSheetRects[picture], kFontSheetSlot);
}

void BlitSlotClipped(Surface* dest, int x, int y, const Rect& source, int sourceSlot, bool keyed, const Rect& bounds) {
  const Surface* from = SlotSurface(sourceSlot);
  if (dest == nullptr || from == nullptr) return;
  // The source's own edges first, moving the place with them.
  Rect r = source;
  // A negative source left moves the place right by the same amount: left -3 becomes 0 and x grows
  // by 3.
  if (r.left < 0) x -= r.left, r.left = 0;
  if (r.top < 0) y -= r.top, r.top = 0;
  r.right = std::min(r.right, from->width);
  r.bottom = std::min(r.bottom, from->height);
  // The bounds are first cut to the destination surface, so Clip never writes outside it.
  const Rect inside{std::max(bounds.left, 0), std::max(bounds.top, 0), std::min(bounds.right, dest->width),
                    std::min(bounds.bottom, dest->height)};
  if (Clip(&x, &y, &r, inside)) BlitSurface(dest, x, y, from, r, keyed);
}

void DrawSlotKeyedClipped(int x, int y, const Rect& source, int sourceSlot) {
  BlitSlotClipped(BackBuffer(), x, y, source, sourceSlot, true, Rect{0, 0, kScreenW, kScreenH});
}

void DrawGauge(const GaugeLook& look, int player) {
  PlayerState& p = g_play.players[player];
  const float gauge = std::clamp(p.gauge, 0.0f, 100.0f);
  // The target is the lit fraction, truncated: 24 segments at 62.5 give 15.
  p.gaugeTarget = static_cast<int8_t>(static_cast<int>(static_cast<float>(look.segments) * gauge * 0.01f));
  const int8_t mode = g_settings.GAUGE;
  const int32_t scoreLevel =
      mode == 2 ? static_cast<int32_t>(int64_t{std::max(p.score, 0)} * look.segments / kFullScore) : -1;
  int colour = player == 0 ? 0 : 2;
  if (mode == 1 && gauge < kSurvivalLow) ++colour;
  // A new COOL or GREAT flashes the whole gauge.
  if (p.messagePhase == 1 && p.messageImage <= 4) colour += 8;
  // Colour changes accumulate, so every segment after the clear zone, the score level or the shown
  // gauge keeps the shifted colour.
  for (int k = 0; k < look.segments; ++k) {
    if (mode == 0 && k == look.clearSegment + 1) ++colour;
    if (mode == 2 && k == scoreLevel) ++colour;
    if (k == p.shownGauge) colour += 4;
    // A flashing colour (8 or more) that also gets +4 wraps back: 8 + 4 = 12 becomes 4. Unlit
    // segments therefore never flash.
    if (colour > 11) colour -= 8;
    DrawSlotKeyed(look.x + look.dx * k, look.y + look.dy * k, g_playSkinRects[look.pictureBase + colour], kSheetSlot);
  }
}

void DrawGuidePanels(bool withoutTop) {
  static const int kPictures[3] = {263, 264, 265};
  static const int kX[3] = {320, 552, 320}, kY[3] = {0, 367, 430};
  for (int i = withoutTop ? 1 : 0; i < 3; ++i) DrawFontPicture(kX[i], kY[i], kPictures[i]);
}

void DrawGuideCounters(int frameRate) {
  const PlayerState& p = g_play.players[0];
  // EX score, counting GREAT as 1 and COOL as 2.
  DrawNumber(375, 437, p.great + 2 * p.cool, 4);
  DrawNumber(359, 456, static_cast<int32_t>(std::clamp(p.gauge, 0.0f, 100.0f)), 3);
  DrawNumber(441, 437, static_cast<int32_t>(g_play.tempo), 3);
  DrawNumber(507, 433, frameRate, 3);
  // Percent of the chart played: tick 960 of 3840 gives 25. A chart without an end tick shows 0
  // rather than dividing by zero.
  const int32_t progress =
      g_chart.endTick > 0 ? static_cast<int32_t>(int64_t{g_play.absTick} * 100 / g_chart.endTick) : 0;
  DrawNumber(504, 457, progress, 3);
  const int32_t counts[5] = {p.cool, p.great, p.good, p.bad, p.miss};
  // COOL, GREAT, GOOD, BAD and MISS are drawn in rows 18 pixels apart, starting at 384.
  for (int i = 0; i < 5; ++i) DrawNumber(590, 384 + 18 * i, counts[i], 4);
}
