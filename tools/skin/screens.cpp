// The full-screen backgrounds: title (and the option screens), select
// (music and course select), result, loading, listen and the play
// background. Each leaves calm ground where its screen writes text.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "skin/sheets.h"
#include "skin/theme.h"

namespace skin {
namespace {

// A fixed sequence of numbers for the decorations (the same on every run).
class Dice {
 public:
  // A linear congruential generator modulo 2^32. The seed fixes the whole sequence, so each
  // background comes out the same on every run.
  explicit Dice(uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  uint32_t state_;
};

void Ground(Canvas& c, Colour top = kGround, Colour bottom = kGroundLow) {
  // A vertical gradient from top to bottom over the whole canvas.
  c.FillVertical(Rect{0, 0, c.width(), c.height()}, top, bottom);
}

// Adds an elliptical glow weighted strength × (1 − d)², where d is the squared distance normalised
// by the radii. At half radius along x, d is 0.25 and the weight is 0.5625 × strength; the rim
// gets nothing.
void Light(Canvas& c, float cx, float cy, float rx, float ry, Colour colour, float strength) {
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      const float dx = (x - cx) / rx, dy = (y - cy) / ry, d = dx * dx + dy * dy;
      if (d < 1.0f) c.Add(x, y, colour, strength * (1.0f - d) * (1.0f - d));
    }
  }
}

// Falling streaks, like notes seen at speed, inside `area`.
void Streaks(Canvas& c, const Rect& area, int count, uint32_t seed, float strength) {
  // Each streak takes five draws in fixed order: x, length, start row, colour and strength.
  // Reordering them changes every streak for the same seed.
  Dice dice(seed);
  const Colour colours[3] = {kWhiteNote, kBlackNote, kScratchNote};
  for (int k = 0; k < count; ++k) {
    const int x = area.left + static_cast<int>(dice.Next() * Width(area));
    // Lengths run from 30 to 119.
    const int len = 30 + static_cast<int>(dice.Next() * 90);
    // max(1, …) keeps the start inside the area and still gives a valid factor when the area is
    // shorter than the streak.
    const int y0 = area.top + static_cast<int>(dice.Next() * std::max(1, Height(area) - len));
    // The factor 2.999 keeps the index at 2 or below even for the largest draw.
    const Colour colour = colours[static_cast<int>(dice.Next() * 2.999f)];
    const float k0 = strength * (0.3f + 0.7f * dice.Next());
    for (int y = 0; y < len; ++y) {
      const float t = static_cast<float>(y) / len;
      // Brightness grows with t², so each streak is brightest at its lower end. A second column
      // alongside gets 40 %.
      c.Add(x, y0 + y, colour, k0 * t * t);
      c.Add(x + 1, y0 + y, colour, k0 * t * t * 0.4f);
    }
  }
}

// A faint grid of dots.
void Dots(Canvas& c, const Rect& area, int step, Colour colour, float strength) {
  // Dots start half a step in from the area's corner, for example at 8, 24, 40 for step 16.
  for (int y = area.top + step / 2; y < area.bottom; y += step) {
    for (int x = area.left + step / 2; x < area.right; x += step) c.Add(x, y, colour, strength);
  }
}

// A soft panel: a little lighter than the ground, with a rim.
void SoftPanel(Canvas& c, const Rect& r, Colour tint = kPanel, float opacity = 0.85f) {
  const int w = Width(r), h = Height(r);
  // The body fades from a slightly lighter tint at the top to 80 % of the tint at the bottom,
  // using the row v within the panel.
  Mask m = RoundRectMask(w, h, 0, 0, static_cast<float>(w), static_cast<float>(h), 6);
  c.Paint(
      m, r.left, r.top,
      [&](int, int v) { return Mix(Lighten(tint, 0.04f), Scale(tint, 0.8f), static_cast<float>(v) / h); }, opacity);
  // Edge: the outer shape minus a 1-pixel inset shape.
  c.Paint(Minus(m, RoundRectMask(w, h, 1, 1, w - 1.0f, h - 1.0f, 5)), r.left, r.top, kPanelEdge, 0.8f);
  // Rim: the inset shape minus itself moved down one pixel, which leaves a faint line along the
  // inner top.
  c.Paint(Minus(RoundRectMask(w, h, 1, 1, w - 1.0f, h - 1.0f, 5), RoundRectMask(w, h, 1, 2, w - 1.0f, h - 1.0f, 5)),
          r.left, r.top, kPanelRim, 0.35f);
}

// A thin rule that fades out at both ends.
void Rule(Canvas& c, int x0, int x1, int y, Colour colour, float strength = 0.9f) {
  for (int x = x0; x <= x1; ++x) {
    // The sine makes the strength 0 at both ends and full at the middle. max(1, …) avoids dividing
    // by zero when x0 equals x1.
    const float t = static_cast<float>(x - x0) / std::max(1, x1 - x0), k = std::sin(t * 3.14159265f);
    c.Add(x, y, colour, strength * k);
  }
}

}  // namespace

Canvas DrawTitleBackground() {
  // The coordinates below assume a 640 × 480 canvas.
  Canvas c(kSheetW, kSheetH);
  Ground(c, Hex(0x0C1224), Hex(0x05070E));
  Light(c, 190, 128, 260, 150, Hex(0x1A3C7C), 0.55f);
  Light(c, 560, 330, 240, 220, Hex(0x3A1440), 0.35f);
  // Streaks fill only the upper 250 rows.
  Streaks(c, Rect{0, 0, 640, 250}, 46, 7, 0.45f);
  Dots(c, Rect{0, 0, 640, 420}, 16, Hex(0x2A3C66), 0.25f);
  // A little light where the menu stands.
  Light(c, 510, 335, 170, 110, Hex(0x18285A), 0.35f);
  // The style selector along the foot.
  c.FillVertical(Rect{0, 424, 640, 480}, Hex(0x0E1630), Hex(0x080C1A));
  // A cyan rule marks the top of the foot band, where the style names and the select hint are
  // drawn.
  Rule(c, 0, 639, 424, kCyan, 0.7f);
  Rule(c, 120, 520, 446, kPanelRim, 0.35f);
  return c;
}

Canvas DrawSelectBackground() {
  Canvas c(kSheetW, kSheetH);
  Ground(c, Hex(0x0A1022), Hex(0x05070E));
  // Its panels follow the select screen's layout: caption, chart header, play options with
  // ranking, and the title list.
  Light(c, 230, 150, 300, 180, Hex(0x142C60), 0.4f);
  Streaks(c, Rect{0, 0, 640, 480}, 30, 11, 0.18f);
  // Caption and the option keys.
  SoftPanel(c, Rect{34, 6, 446, 52}, kPanel, 0.8f);
  // The chart's header data and icons.
  SoftPanel(c, Rect{24, 68, 446, 318}, Hex(0x101832), 0.85f);
  Rule(c, 36, 434, 216, kPanelRim, 0.5f);
  // Play options and the ranking.
  SoftPanel(c, Rect{24, 330, 446, 478}, Hex(0x101832), 0.85f);
  // Divides the play options from the ranking, near where the ranking text starts at x 204.
  c.VLine(200, 340, 450, kPanelEdge, 0.5f);
  // The list: its header, rows and footer.
  SoftPanel(c, Rect{450, 4, 634, 25}, kPanel, 0.9f);
  SoftPanel(c, Rect{450, 28, 634, 458}, Hex(0x0C1328), 0.92f);
  // Every other list row is shaded: row 0 covers 32–42, row 2 covers 52–62, and 21 stripes reach
  // down to 452.
  for (int row = 0; row < 42; row += 2) c.Fill(Rect{454, 32 + 10 * row, 630, 42 + 10 * row}, Hex(0x101A34));
  SoftPanel(c, Rect{450, 460, 634, 478}, kPanel, 0.9f);
  return c;
}

Canvas DrawResultBackground() {
  Canvas c(kSheetW, kSheetH);
  Ground(c, Hex(0x0C1226), Hex(0x05070E));
  Light(c, 320, 40, 360, 120, Hex(0x1E3C7A), 0.45f);
  Dots(c, Rect{0, 60, 640, 480}, 20, Hex(0x2A3C66), 0.2f);
  // The heading is drawn into the picture itself.
  Letter(c, Rect{160, 6, 480, 60}, "RESULT", Face{kSansBoldItalic, 44},
         GlowText(Hex(0xFFFFFF), Hex(0x9CC8FF), kCyan, 3));
  Rule(c, 40, 600, 62, kCyan, 0.8f);
  // One panel per player.
  SoftPanel(c, Rect{32, 72, 308, 478}, Hex(0x101832), 0.8f);
  // One panel per result column: the player columns start at x 48 and 368.
  SoftPanel(c, Rect{352, 72, 628, 478}, Hex(0x101832), 0.8f);
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 40 : 360;
    // The rules at 334 and 414 frame the score label and score rows.
    Rule(c, x, x + 260, 334, kPanelRim, 0.45f);
    Rule(c, x, x + 260, 414, kPanelRim, 0.45f);
  }
  return c;
}

Canvas DrawLoadingBackground() {
  Canvas c(kSheetW, kSheetH);
  Ground(c, Hex(0x0A1024), Hex(0x04060C));
  Light(c, 320, 230, 330, 190, Hex(0x1A326C), 0.5f);
  Streaks(c, Rect{0, 0, 640, 60}, 20, 23, 0.35f);
  Streaks(c, Rect{0, 420, 640, 480}, 16, 29, 0.25f);
  // The rules at 150 and 330 separate the three loading texts drawn at 70, 200 and 370.
  Rule(c, 100, 540, 150, kCyan, 0.7f);
  Rule(c, 100, 540, 330, kCyan, 0.7f);
  Letter(c, Rect{430, 438, 626, 470}, "NOW LOADING", Face{kSansBoldItalic, 16}, GlowText(kText, kTextCool, kCyan, 1),
         Align::kRight);
  for (int k = 0; k < 5; ++k) {
    Mask dot = CircleMask(8, 8, 4, 4, 3);
    // Five dots blend from the panel edge colour to cyan.
    c.Paint(dot, 520 + 12 * k, 428, Mix(kPanelEdge, kCyan, k / 4.0f));
  }
  return c;
}

Canvas DrawListenBackground() {
  Canvas c(kSheetW, kSheetH);
  Ground(c, Hex(0x0C1226), Hex(0x05070E));
  // The side strips stay on the screen beside the picture: level meters.
  for (int side = 0; side < 2; ++side) {
    const int x0 = side == 0 ? 0 : 560;
    // The two 80-pixel strips use mirrored gradients and are the parts the listen screen copies
    // unchanged.
    c.FillHorizontal(Rect{x0, 0, x0 + 80, 480}, side == 0 ? Hex(0x0E1630) : Hex(0x0A1024),
                     side == 0 ? Hex(0x0A1024) : Hex(0x0E1630));
    // The inner edge of each strip: x 79 on the left, x 560 on the right.
    const int inner = side == 0 ? 79 : 560;
    c.VLine(inner, 0, 479, kPanelRim, 0.7f);
    Dice dice(side == 0 ? 41 : 43);
    for (int bar = 0; bar < 5; ++bar) {
      // Each strip has five bars 12 pixels apart, with levels 8 to 29 drawn from that side's own
      // seed.
      const int bx = x0 + 10 + bar * 12, level = 8 + static_cast<int>(dice.Next() * 22);
      for (int seg = 0; seg < 30; ++seg) {
        const int y = 430 - seg * 12;
        // Segments are 12 pixels apart going up from row 430. Up to 17 they are cyan, then amber,
        // and above 24 the scratch colour; unlit segments are shown at 16 %.
        const Colour colour = seg > 24 ? kScratchNote : seg > 17 ? kAmber : kCyan;
        c.Fill(Box(bx, y, 9, 9), seg < level ? Scale(colour, 0.85f) : Scale(colour, 0.16f));
      }
    }
    Letter(c, Rect{x0, 444, x0 + 80, 470}, side == 0 ? "LISTEN" : "MODE", Face{kNarrowBold, 14}, PlainText(kTextCool));
  }
  Letter(c, Rect{80, 200, 560, 280}, "LISTEN", Face{kSansBoldItalic, 48},
         GlowText(Hex(0x5A6C98), Hex(0x303C60), Hex(0x1A2C58), 3));
  return c;
}

Canvas DrawPlayBackground() {
  Canvas c(kSheetW, kSheetH);
  Ground(c, Hex(0x0A0F20), Hex(0x06080F));
  Light(c, 405, 200, 300, 230, Hex(0x16285A), 0.45f);
  // A fine grid, fading towards the bottom.
  for (int y = 0; y < 480; y += 24) Rule(c, 0, 639, y, Hex(0x1A2648), 0.5f * (1.0f - y / 600.0f));
  // Vertical lines every 24 columns from x 12 fade with y / 520.
  for (int x = 12; x < 640; x += 24) {
    for (int y = 0; y < 480; ++y) c.Add(x, y, Hex(0x1A2648), 0.22f * (1.0f - y / 520.0f));
  }
  Streaks(c, Rect{0, 0, 640, 480}, 24, 31, 0.2f);
  return c;
}

}  // namespace skin
