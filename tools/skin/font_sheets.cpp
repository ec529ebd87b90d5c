// The two font sheets: "font.pic" (judgements, the small and large fonts,
// combo and number digits, hit flashes, guide panels) and "font2.pic" (the
// menu and result pictures and the second font).
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "render/layout.h"
#include "skin/sheets.h"
#include "skin/theme.h"

namespace skin {
namespace {

// Draws one picture on a canvas of its own size, so nothing spills into the
// neighbouring cells, and puts it in place.
void InCell(Canvas& sheet, const Rect& r, const std::function<void(Canvas&)>& draw) {
  // The callback draws in cell-local coordinates, with (0, 0) at the cell's top-left, because the
  // cell canvas is copied whole to (r.left, r.top). Anything painted past the cell's width or
  // height is dropped rather than landing in a neighbouring cell.
  Canvas cell(Width(r), Height(r));
  draw(cell);
  sheet.CopyFrom(cell, Rect{0, 0, Width(r), Height(r)}, r.left, r.top);
}

// One character centred in its cell, sitting on `baseline` (rows from the
// cell's top), its ink at most `maxInk` wide.
void Glyph(Canvas& sheet, const Rect& cell, std::string_view ch, const Face& face, const Style& style, int baseline,
           int maxInk) {
  InCell(sheet, cell, [&](Canvas& c) {
    Ink ink;
    // If the face cannot be found, or the character's cropped ink has no columns, the cell is
    // copied out empty.
    if (!InkOf(face, ch, maxInk, &ink) || ink.mask.w == 0) return;
    // Centred on the squeezed ink width with integer division: a 7-wide glyph in a 12-wide cell
    // starts at column 2.
    int x = (Width(cell) - ink.mask.w) / 2;
    // ink.ascent - ink.top is how far the ink's top stands above the baseline in the rendered
    // line. Subtracting it puts every glyph's baseline on the same cell row: ascent 10, ink top 2
    // and baseline 8 give y = 0.
    int y = baseline - (ink.ascent - ink.top);
    Stamp(c, ink.mask, x, y, style);
  });
}

// ---------------------------------------------------------------- font.pic

void JudgementPictures(Canvas& sheet) {
  // Four frames each: the word pops in large and bright and settles; the
  // play screen holds the fourth frame longest.
  constexpr float kScale[4] = {1.22f, 1.12f, 1.05f, 1.0f};
  // kHeat drives the lightening, the mix of the bottom colour and the glow strength together. It
  // is 0.75 in the first frame and 0 in the last.
  constexpr float kHeat[4] = {0.75f, 0.45f, 0.2f, 0.0f};
  // j covers the five judgements. kJudgement and kJudgementWord are read at j + 1, so their
  // element 0 is not used here.
  for (int j = 0; j < 5; ++j) {
    const Colour colour = kJudgement[j + 1];
    for (int f = 0; f < 4; ++f) {
      // Cells 0 to 19, with each judgement's four frames consecutive: judgement j = 2, frame 3 is
      // cell 11.
      const Rect r = g_fontSheetRects[j * 4 + f];
      InCell(sheet, r, [&](Canvas& c) {
        // The size follows kScale: 26 * 1.22 = 31.72 rounds to 32 px, then 29, 27 and 26 px.
        Face face{kSansBold, static_cast<int>(std::lround(26 * kScale[f]))};
        Ink ink;
        // The word is squeezed to at most 112 pixels wide. A missing face leaves the cell empty.
        if (!InkOf(face, kJudgementWord[j + 1], 112, &ink)) return;
        Style s =
            GlowText(Lighten(colour, 0.55f + 0.45f * kHeat[f]), Mix(Scale(colour, 0.8f), colour, kHeat[f]), colour, 2);
        // The lightening goes from 0.55 + 0.45 * 0.75 ≈ 0.89 in frame 0 down to 0.55 in frame 3,
        // and the bottom colour moves from darkened toward the full colour as the heat rises.
        s.outline = 2;
        // The glow strength runs 0.925, 0.775, 0.65, 0.55 over the four frames.
        s.glowStrength = 0.55f + 0.5f * kHeat[f];
        // The word is centred on its ink box both ways rather than on a baseline, so the shrinking
        // word settles about the cell's centre.
        Stamp(c, ink.mask, (Width(r) - ink.mask.w) / 2, (Height(r) - ink.mask.h) / 2, s);
      });
    }
  }
}

// Draws printable ASCII in 11 px bold mono with a one-pixel dark drop shadow, each glyph at most 7
// wide and sitting on cell row 8.
void SmallFont(Canvas& sheet) {
  Style s = PlainText(kText);
  s.shadow = 1;
  s.shadowColour = Hex(0x080A14);
  const Face face{kMonoBold, 11};
  // Codes 33 to 96 ('!' to '`') go to cells 20 to 83, directly after the judgement frames: '!' to
  // 20, 'A' (65) to 52.
  for (int code = 33; code <= 96; ++code) {
    Glyph(sheet, g_fontSheetRects[code - 13], std::string(1, static_cast<char>(code)), face, s, 8, 7);
  }
  // Codes 97 to 126 map onto cells 151 to 180 without a gap: 'a' to 151, 'z' to 176, '~' to 180.
  for (int code = 'a'; code <= 'z'; ++code) {
    Glyph(sheet, g_fontSheetRects[code + 54], std::string(1, static_cast<char>(code)), face, s, 8, 7);
  }
  // The rest of the second row (codes 123 to 126 would follow "z") is not
  // used by the small text; "{|}~" are drawn for completeness.
  for (int code = '{'; code <= '~'; ++code) {
    Glyph(sheet, g_fontSheetRects[code + 54], std::string(1, static_cast<char>(code)), face, s, 8, 7);
  }
}

// Draws one 36-character set twice, on baseline 19 and at most 10 wide: a cool outlined copy in
// cells 84 to 119 and an amber copy in cells 215 to 250. 'Z' (k = 25) goes to cells 109 and 240,
// and '0' (k = 26) to cells 110 and 241.
void LargeFonts(Canvas& sheet) {
  const Face face{kNarrowBold, 22};
  const Style first = OutlinedText(kText, kTextCool, 1);
  const Style second = OutlinedText(Hex(0xFFF0B0), kAmber, 1);
  const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int k = 0; k < 36; ++k) {
    std::string ch(1, chars[static_cast<size_t>(k)]);
    Glyph(sheet, g_fontSheetRects[84 + k], ch, face, first, 19, 10);
    Glyph(sheet, g_fontSheetRects[215 + k], ch, face, second, 19, 10);
  }
}

// Cell 124 holds the word and cells 125 to 134 the digits 0 to 9. Both use style s and baseline
// row 22, so word and digits share one look and line.
void ComboPictures(Canvas& sheet) {
  Style s = OutlinedText(Hex(0xFFFFFF), Hex(0xFFD870), 2);
  s.glow = 1;
  s.glowColour = kAmber;
  s.glowStrength = 0.5f;
  for (int d = 0; d < 10; ++d) {
    Glyph(sheet, g_fontSheetRects[125 + d], std::string(1, static_cast<char>('0' + d)), Face{kSansBold, 26}, s, 22, 12);
  }
  const Rect word = g_fontSheetRects[124];
  InCell(sheet, word, [&](Canvas& c) {
    Ink ink;
    // The word is squeezed to its cell width less 6 pixels, leaving at least 3 pixels either side
    // once centred.
    if (!InkOf(Face{kSansBoldItalic, 17}, "COMBO", Width(word) - 6, &ink)) return;
    Stamp(c, ink.mask, (Width(word) - ink.mask.w) / 2, 22 - (ink.ascent - ink.top), s);
  });
}

// The play screen's readout digits are drawn without the colour key: each
// cell carries the readout's own ground.
constexpr Colour kReadout = Hex(0x0E1630);

// Cells 135 to 144 hold the digits 0 to 9 on kReadout, and cell 145 holds kReadout alone. Each
// digit is stamped on a scratch canvas already filled with the ground colour, so its cyan glow is
// painted over that colour before the cell is copied out.
void NumberDigits(Canvas& sheet) {
  const Style s = PlainText(Hex(0xCFF4FF));
  for (int d = 0; d < 10; ++d) {
    const Rect r = g_fontSheetRects[135 + d];
    sheet.Fill(r, kReadout);
    Canvas tmp(Width(r), Height(r));
    tmp.Fill(Rect{0, 0, Width(r), Height(r)}, kReadout);
    Ink ink;
    // A missing face leaves the cell as plain ground.
    if (InkOf(Face{kMonoBold, 17}, std::string(1, static_cast<char>('0' + d)), 10, &ink)) {
      Style glow = s;
      glow.glow = 1;
      glow.glowColour = kCyan;
      glow.glowStrength = 0.35f;
      // The digit sits on row 14 of the cell.
      Stamp(tmp, ink.mask, (Width(r) - ink.mask.w) / 2, 14 - (ink.ascent - ink.top), glow);
    }
    sheet.CopyFrom(tmp, Rect{0, 0, Width(r), Height(r)}, r.left, r.top);
  }
  sheet.Fill(g_fontSheetRects[145], kReadout);
}

void KeyCap(Canvas& c, bool lit) {
  const int w = c.width(), h = c.height();
  Mask cap = RoundRectMask(w, h, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 3);
  Mask face = RoundRectMask(w, h, 2.5f, 1.5f, w - 2.5f, h - 4.5f, 2);
  const Colour base = lit ? Hex(0xC87810) : Hex(0x2A3450), top = lit ? Hex(0xFFD060) : Hex(0x4A5878);
  c.Paint(cap, 0, 0, Scale(base, 0.7f));
  // The callback receives the row v. v / h runs from 0 at the top toward 1 at the bottom, so the
  // face shades from `top` down to `base`.
  c.Paint(face, 0, 0, [&](int, int v) { return Mix(top, base, static_cast<float>(v) / h); });
}

void MenuPictures(Canvas& sheet) {
  // 120: the cursor mark beside menu entries (a double chevron).
  const Rect mark = g_fontSheetRects[120];
  InCell(sheet, mark, [&](Canvas& c) {
    for (int k = 0; k < 2; ++k) {
      // Each chevron as two arms (the polygons must be convex).
      const float x0 = 8.0f + 14.0f * k;
      // The upper arm slants from (x0, 3) down to the point at (x0 + 16, 11), and the lower arm
      // mirrors it back to row 19. The second chevron uses x0 = 22, 14 pixels to the right of the
      // first.
      Mask m = PolygonMask(c.width(), c.height(), {x0, 3, x0 + 6, 3, x0 + 16, 11, x0 + 10, 11});
      Mask lower = PolygonMask(c.width(), c.height(), {x0 + 10, 11, x0 + 16, 11, x0 + 6, 19, x0, 19});
      // The arms are joined by clamped addition, so where they overlap at the point the coverage
      // stays at 1.
      for (size_t i = 0; i < m.v.size(); ++i) m.v[i] = std::min(1.0f, m.v[i] + lower.v[i]);
      Style s;
      s.top = Hex(0xFFF0B0);
      s.bottom = kAmber;
      s.outline = 1;
      s.outlineColour = kOutline;
      Stamp(c, m, 0, 0, s);
    }
  });
  // 122, 123: the labels shown instead of judgements in autoplay and replay.
  const char* words[2] = {"AUTO PLAY", "REPLAY"};
  const Colour colours[2] = {kCyan, kMagenta};
  for (int k = 0; k < 2; ++k) {
    const Rect r = g_fontSheetRects[122 + k];
    InCell(sheet, r, [&](Canvas& c) {
      Ink ink;
      // Each word is squeezed to 112 pixels if it renders wider, then centred in its cell.
      if (!InkOf(Face{kSansBoldItalic, 22}, words[k], 112, &ink)) return;
      Style s = GlowText(Lighten(colours[k], 0.6f), colours[k], colours[k], 2);
      s.outline = 2;
      Stamp(c, ink.mask, (Width(r) - ink.mask.w) / 2, (Height(r) - ink.mask.h) / 2, s);
    });
  }
  // 146 to 149: key caps of the key definition screen, narrow and wide, then
  // the same lit for the key being defined.
  for (int k = 0; k < 4; ++k) InCell(sheet, g_fontSheetRects[146 + k], [&](Canvas& c) { KeyCap(c, k >= 2); });
  // 150: the marker at the judgement line.
  const Rect marker = g_fontSheetRects[150];
  InCell(sheet, marker, [&](Canvas& c) {
    // The ring is centred at (15.5, 15.5) with radii 13 and 10. The dot is a diamond whose corners
    // lie 7.5 px from that centre.
    Mask ring = RingMask(c.width(), c.height(), 15.5f, 15.5f, 13, 10);
    Mask dot = PolygonMask(c.width(), c.height(), {15.5f, 8, 23, 15.5f, 15.5f, 23, 8, 15.5f});
    // The blurred glow is painted first so that the sharp ring and the bright dot lie over it.
    c.Glow(Blur(ring, 1), 0, 0, kAmber, 0.6f);
    c.Paint(ring, 0, 0, kAmber);
    c.Paint(dot, 0, 0, Hex(0xFFF4D0));
  });
}

// Hit flashes: an expanding ring of light over six frames; the best
// judgement's is a smaller, sharper star.
void HitFlashes(Canvas& sheet) {
  // Cells 251 to 256, with t = f / 5. Frame 3 (t = 0.6) gives radius 26.4, ring width 4.6 and fade
  // 0.52.
  for (int f = 0; f < 6; ++f) {
    const Rect r = g_fontSheetRects[251 + f];
    InCell(sheet, r, [&](Canvas& c) {
      const float t = f / 5.0f, fade = 1.0f - 0.8f * t;
      const float radius = 12.0f + 24.0f * t, width = 7.0f - 4.0f * t;
      Mask ring = RingMask(80, 80, 40, 40, radius, std::max(0.0f, radius - width));
      c.Glow(Blur(ring, 3), 0, 0, Hex(0xFFB040), 0.9f * fade);
      c.Glow(ring, 0, 0, Hex(0xFFE8A0), fade);
      // The core appears in frames 0 and 1 only: radius 11 at strength 2.0, then radius 6 at
      // strength 1.1.
      if (f < 2) {
        // The burst's heart: white at first, gone by the third frame.
        Mask core = CircleMask(80, 80, 40, 40, 11.0f - 5.0f * f);
        c.Glow(Blur(core, 2), 0, 0, Hex(0xFFF4D8), 2.0f - 0.9f * f);
      }
    });
  }
  // Cells 257 to 262. Over the frames the star's arm shrinks from 18 to 12 and its waist from 3 to
  // 1.5, while the ring's radii grow from 8 and 6 to 18 and 15.
  for (int f = 0; f < 6; ++f) {
    const Rect r = g_fontSheetRects[257 + f];
    InCell(sheet, r, [&](Canvas& c) {
      const float t = f / 5.0f, fade = 1.0f - 0.75f * t;
      const float arm = 18.0f - 6.0f * t, waist = 3.0f - 1.5f * t;
      Mask star = PolygonMask(40, 40,
                              {20, 20 - arm, 20 + waist, 20 - waist, 20 + arm, 20, 20 + waist, 20 + waist, 20, 20 + arm,
                               20 - waist, 20 + waist, 20 - arm, 20, 20 - waist, 20 - waist});
      Mask ring = RingMask(40, 40, 20, 20, 8.0f + 10.0f * t, 6.0f + 9.0f * t);
      // The order is blurred star, ring, then sharp star, so the crisp star stays on top of both
      // glows.
      c.Glow(Blur(star, 2), 0, 0, kCyan, 1.0f * fade);
      c.Glow(ring, 0, 0, Hex(0x9CF4FF), 0.9f * fade);
      c.Glow(star, 0, 0, Hex(0xE8FCFF), fade);
    });
  }
}

// The guide panels are drawn as they stand on the screen, then cut out: the
// counters of the play screen sit in their gaps.
void GuidePanels(Canvas& sheet) {
  // The guide is drawn in screen coordinates on a sheet-sized scratch canvas, so every label lines
  // up as on the play screen. Only the three rectangles in `cuts` are copied to the sheet.
  Canvas screen(kSheetW, kSheetH);
  const Rect top = Box(320, 0, 320, 52), side = Box(552, 367, 88, 63), bottom = Box(320, 430, 320, 50);
  // The panel reaches 6 pixels above and 6 to the right of `top`, so the rounded corners at those
  // edges fall outside the cut.
  DrawPanel(screen, Rect{top.left, top.top - 6, top.right + 6, top.bottom}, 6);
  // The side and bottom panels meet: one L-shaped panel.
  Mask side2 = RoundRectMask(kSheetW, kSheetH, side.left, side.top, side.right + 6, side.bottom + 8, 6);
  Mask bottom2 = RoundRectMask(kSheetW, kSheetH, bottom.left, bottom.top, bottom.right + 6, bottom.bottom + 6, 6);
  // The per-pixel maximum unites the two shapes, so DrawPanelShape paints them as one outline with
  // no seam where they meet.
  for (size_t i = 0; i < side2.v.size(); ++i) side2.v[i] = std::max(side2.v[i], bottom2.v[i]);
  DrawPanelShape(screen, side2, 0, 0);
  // Where the counters are drawn: sunken readouts behind them.
  auto readout = [&](int x, int y, int digits) { DrawInset(screen, Rect{x - 2, y - 1, x + 12 * digits + 2, y + 18}); };
  // There is one row per judgement, 18 apart. Each judgement word is right-aligned in x 555 to
  // 587, just left of its count.
  const int kCountRows[5] = {384, 402, 420, 438, 456};
  for (int k = 0; k < 5; ++k) {
    readout(590, kCountRows[k], 4);
    Letter(screen, Rect{555, kCountRows[k], 587, kCountRows[k] + 17}, kJudgementWord[k + 1], Face{kNarrowBold, 11},
           PlainText(kJudgement[k + 1]), Align::kRight);
  }
  Label(screen, Rect{556, 369, 636, 382}, "JUDGE COUNT", kTextDim, Align::kCentre, 10);
  readout(375, 437, 4);
  readout(359, 456, 3);
  readout(441, 437, 3);
  readout(507, 433, 3);
  readout(504, 457, 3);
  Label(screen, Rect{324, 437, 371, 454}, "EX SCORE", kTextCool, Align::kLeft, 10);
  Label(screen, Rect{324, 456, 355, 473}, "LIFE", kTextCool, Align::kLeft, 10);
  Label(screen, Rect{397, 456, 410, 473}, "%", kTextDim, Align::kLeft, 10);
  Label(screen, Rect{479, 437, 504, 454}, "BPM", kTextDim, Align::kLeft, 10);
  Label(screen, Rect{545, 433, 568, 450}, "FPS", kTextDim, Align::kLeft, 10);
  Label(screen, Rect{430, 457, 501, 474}, "PROGRESS", kTextCool, Align::kRight, 10);
  Label(screen, Rect{542, 457, 552, 474}, "%", kTextDim, Align::kLeft, 10);
  // The top panel: the keys that work during a play.
  Letter(screen, Rect{330, 4, 470, 24}, "PULSORIA", Face{kSansBoldItalic, 16}, GlowText(kText, kTextCool, kCyan, 1),
         Align::kLeft);
  Label(screen, Rect{330, 27, 636, 39}, "ESC  END      F11  PLAY AGAIN      F12  LEAVE", kTextCool, Align::kLeft, 10);
  Label(screen, Rect{330, 39, 636, 51}, "F1 / F2  SLOWER / FASTER (FREE SPEED)", kTextDim, Align::kLeft, 10);
  Label(screen, Rect{480, 6, 634, 22}, "GUIDE", kTextDim, Align::kRight, 11);
  // The cuts go to cells 263, 264 and 265, in the order top, side, bottom.
  const Rect cuts[3] = {top, side, bottom};
  for (int k = 0; k < 3; ++k) {
    const Rect to = g_fontSheetRects[263 + k];
    sheet.CopyFrom(screen, cuts[k], to.left, to.top);
  }
}

// ---------------------------------------------------------------- font2.pic

// A badge: a rounded plate with a word; `lit` off draws it dimmed.
void Badge(Canvas& sheet, const Rect& r, const char* word, Colour colour, bool lit, int px = 13) {
  InCell(sheet, r, [&](Canvas& c) {
    const int w = c.width(), h = c.height();
    // A lit badge mixes 22% of its colour into the panel and uses the colour for its edge. An
    // unlit badge keeps the plain panel with a fixed dull edge and dull text.
    const Colour fill = lit ? Mix(kPanel, colour, 0.22f) : kPanel;
    const Colour edge = lit ? colour : Hex(0x343E58);
    // A corner radius of h / 2 - 1 rounds the ends into a pill: a 20-row badge gets radius 9.
    DrawPanel(c, Rect{0, 0, w, h}, h / 2 - 1, fill, edge);
    // The word is squeezed to the badge width less 4 on each side and is centred by Letter's
    // default alignment.
    Letter(c, Rect{4, 0, w - 4, h}, word, Face{kNarrowBold, px},
           PlainText(lit ? Lighten(colour, 0.5f) : Hex(0x5A6680)));
  });
}

// A caption: an accent bar and a word.
void Caption(Canvas& sheet, const Rect& r, const char* word, Colour accent, Colour text, int px) {
  InCell(sheet, r, [&](Canvas& c) {
    const int h = c.height();
    // A 4-pixel accent bar at x 1 to 5, inset 3 rows top and bottom, shades from a lightened
    // accent to the accent. The word starts at x 9.
    c.FillVertical(Rect{1, 3, 5, h - 3}, Lighten(accent, 0.3f), accent);
    Letter(c, Rect{9, 0, c.width(), h}, word, Face{kSansBoldItalic, px},
           OutlinedText(text, Mix(text, accent, 0.35f), 1), Align::kLeft);
  });
}

void Star(Canvas& c, Colour colour, bool hollow) {
  std::vector<float> pts;
  for (int k = 0; k < 10; ++k) {
    // Ten points alternate between radius 11.5 and 4.8, one every 36 degrees, starting straight up
    // at -pi/2 and centred at (12.5, 13.2) in a 25 x 25 mask.
    float a = static_cast<float>(-std::numbers::pi / 2 + k * std::numbers::pi / 5);
    float rad = k % 2 == 0 ? 11.5f : 4.8f;
    pts.push_back(12.5f + rad * std::cos(a));
    pts.push_back(13.2f + rad * std::sin(a));
  }
  // A star is not convex: draw it as five triangles and a centre pentagon.
  Mask m(25, 25);
  for (int k = 0; k < 5; ++k) {
    // Triangle k joins outer tip 2k with the inner points on either side. For k = 0, l wraps to 9
    // and r is 1.
    size_t tip = 2 * k, l = (2 * k + 9) % 10, r = (2 * k + 1) % 10;
    Mask tri =
        PolygonMask(25, 25, {pts[2 * tip], pts[2 * tip + 1], pts[2 * r], pts[2 * r + 1], pts[2 * l], pts[2 * l + 1]});
    for (size_t i = 0; i < m.v.size(); ++i) m.v[i] = std::min(1.0f, m.v[i] + tri.v[i]);
  }
  std::vector<float> inner;
  for (int k = 0; k < 5; ++k) {
    // The inner points have the odd indices 2k + 1, and their x values sit at pts[4k + 2].
    inner.push_back(pts[4 * k + 2]);
    inner.push_back(pts[4 * k + 3]);
  }
  Mask centre = PolygonMask(25, 25, inner);
  for (size_t i = 0; i < m.v.size(); ++i) m.v[i] = std::min(1.0f, m.v[i] + centre.v[i]);
  if (hollow) {
    // A hollow star keeps only a one-pixel rim: the grown mask minus the star itself.
    c.Paint(Minus(Grow(m, 1), m), 0, 0, colour);
    return;
  }
  // A filled star gets a soft glow, then a dark one-pixel outline from the grown mask, then a fill
  // shading from a lightened colour at row 0 to the full colour at row 24.
  c.Glow(Blur(m, 1), 0, 0, colour, 0.5f);
  c.Paint(Grow(m, 1), 0, 0, kOutline);
  c.Paint(m, 0, 0, [&](int, int v) { return Mix(Lighten(colour, 0.6f), colour, v / 24.0f); });
}

// Large digits fill cells 49 to 58 and 'A' to 'Z' cells 68 to 93, on baseline 31 and at most 19
// wide. Small 23 px digits fill cells 39 to 48, on baseline 20 and at most 13 wide.
void Font2Glyphs(Canvas& sheet) {
  const Face face{kSansBold, 36};
  Style s = OutlinedText(Hex(0xFFFFFF), Hex(0xA8C4F0), 2);
  s.outlineColour = Hex(0x0C1430);
  for (int d = 0; d < 10; ++d) {
    Glyph(sheet, g_font2SheetRects[49 + d], std::string(1, static_cast<char>('0' + d)), face, s, 31, 19);
  }
  for (int k = 0; k < 26; ++k) {
    Glyph(sheet, g_font2SheetRects[68 + k], std::string(1, static_cast<char>('A' + k)), face, s, 31, 19);
  }
  const Style small = OutlinedText(Hex(0xFFFFFF), Hex(0xC0D0F0), 1);
  for (int d = 0; d < 10; ++d) {
    Glyph(sheet, g_font2SheetRects[39 + d], std::string(1, static_cast<char>('0' + d)), Face{kSansBold, 23}, small, 20,
          13);
  }
}

// The letters S, A, B, C, D, E, F fill cells 59 to 65 in that order, each centred on its ink. S
// alone gets glow radius 3 at strength 1.0; the others get radius 2 at 0.6.
void Grades(Canvas& sheet) {
  const char* letters = "SABCDEF";
  const Colour colours[7] = {Hex(0xFFD040), Hex(0x50E0FF), Hex(0x60E070), Hex(0x5A8CFF),
                             Hex(0xB070FF), Hex(0x8A96B0), Hex(0xE04050)};
  for (int g = 0; g < 7; ++g) {
    const Rect r = g_font2SheetRects[59 + g];
    InCell(sheet, r, [&](Canvas& c) {
      Ink ink;
      if (!InkOf(Face{kSerifBoldItalic, 58}, std::string(1, letters[g]), 44, &ink)) return;
      Style s = GlowText(Lighten(colours[g], 0.7f), colours[g], colours[g], g == 0 ? 3 : 2);
      s.outline = 2;
      s.glowStrength = g == 0 ? 1.0f : 0.6f;
      Stamp(c, ink.mask, (Width(r) - ink.mask.w) / 2, (Height(r) - ink.mask.h) / 2, s);
    });
  }
}

// The labels fill cells 29 to 38, 66 and 67. Each is a left-aligned 17 px word above a 2-row line
// whose horizontal gradient runs from 70% to 5% of the label's colour.
void ResultLabels(Canvas& sheet) {
  struct Entry {
    int index;
    const char* word;
    Colour colour;
  } labels[] = {
      {30, "TOTAL NOTES", kTextCool}, {31, "COOL", kJudgement[1]}, {32, "GREAT", kJudgement[2]},
      {33, "GOOD", kJudgement[3]},    {34, "BAD", kJudgement[4]},  {35, "MISS", kJudgement[5]},
      {36, "MAX COMBO", kTextCool},   {37, "EX SCORE", kTextCool}, {38, "SCORE", kText},
      {29, "GRADE", kText},           {66, "PLAYER 1", kCyan},     {67, "PLAYER 2", kMagenta},
  };
  for (const Entry& e : labels) {
    const Rect r = g_font2SheetRects[e.index];
    InCell(sheet, r, [&](Canvas& c) {
      c.FillHorizontal(Rect{0, c.height() - 3, c.width(), c.height() - 1}, Scale(e.colour, 0.7f),
                       Scale(e.colour, 0.05f));
      Letter(c, Rect{2, 0, c.width(), c.height() - 3}, e.word, Face{kSansBoldItalic, 17},
             OutlinedText(Lighten(e.colour, 0.3f), e.colour, 1), Align::kLeft);
    });
  }
  // Cells 95 to 99 hold "STAGE 1" to "STAGE 5" on a plain panel, and cell 100 holds "TOTAL" on an
  // amber-tinted panel with an amber edge.
  for (int k = 0; k < 6; ++k) {
    const Rect r = g_font2SheetRects[95 + k];
    std::string word = k < 5 ? "STAGE " + std::to_string(k + 1) : "TOTAL";
    InCell(sheet, r, [&](Canvas& c) {
      DrawPanel(c, Rect{0, 0, c.width(), c.height()}, 4, k < 5 ? kPanelHigh : Mix(kPanel, kAmber, 0.25f),
                k < 5 ? kPanelEdge : kAmber);
      Letter(c, Rect{2, 0, c.width() - 2, c.height()}, word, Face{kNarrowBold, 14},
             PlainText(k < 5 ? kText : Hex(0xFFE8B0)));
    });
  }
}

}  // namespace

// Each step paints its own group of cells on one sheet-sized canvas: 0 to 19, 20 to 83 and 151 to
// 180, 84 to 119 and 215 to 250, 124 to 134, 135 to 145, the menu cells, 251 to 262, then 263 to
// 265.
Canvas DrawFontSheet() {
  Canvas sheet(kSheetW, kSheetH);
  JudgementPictures(sheet);
  SmallFont(sheet);
  LargeFonts(sheet);
  ComboPictures(sheet);
  NumberDigits(sheet);
  MenuPictures(sheet);
  HitFlashes(sheet);
  GuidePanels(sheet);
  return sheet;
}

Canvas DrawFont2Sheet() {
  Canvas sheet(kSheetW, kSheetH);
  // 0: the cursor bar of the song list, under the highlighted title.
  InCell(sheet, g_font2SheetRects[0], [](Canvas& c) {
    // The bar is a blue gradient with a light top line and a dark bottom line. A 3-pixel amber bar
    // is drawn over its left end.
    c.FillHorizontal(Rect{0, 0, c.width(), c.height()}, Hex(0x2E66C8), Hex(0x142A58));
    c.HLine(0, c.width() - 1, 0, Hex(0x7AB4FF));
    c.HLine(0, c.width() - 1, c.height() - 1, Hex(0x10204A));
    c.FillVertical(Rect{0, 0, 3, c.height()}, kAmber, Hex(0xC07010));
  });
  Caption(sheet, g_font2SheetRects[1], "LEVEL", kCyan, kText, 20);
  Caption(sheet, g_font2SheetRects[7], "JUDGE", kCyan, kText, 20);
  const Colour stars[4] = {Hex(0x58E070), Hex(0xFFE040), Hex(0xFF9030), Hex(0xFF3850)};
  // Cells 2 to 5 hold filled stars, green through red, and cell 6 holds a hollow grey star.
  for (int k = 0; k < 4; ++k) InCell(sheet, g_font2SheetRects[2 + k], [&](Canvas& c) { Star(c, stars[k], false); });
  InCell(sheet, g_font2SheetRects[6], [](Canvas& c) { Star(c, Hex(0x8A96B0), true); });
  // 8 to 11: judge difficulty, drawn as element 11 - rank (rank 0 the hardest).
  const char* judges[4] = {"EASY", "NORMAL", "HARD", "VERY HARD"};
  const Colour judgeColours[4] = {Hex(0x58E070), Hex(0x5AA8FF), Hex(0xFF9030), Hex(0xFF3850)};
  // The judge badges are lettered at 17 px instead of the default 13.
  for (int k = 0; k < 4; ++k) Badge(sheet, g_font2SheetRects[8 + k], judges[k], judgeColours[k], true, 17);
  // 12 to 15: players of the chart (element 11 + #PLAYER).
  const char* players[4] = {"SINGLE", "COUPLE", "DOUBLE", "BATTLE"};
  for (int k = 0; k < 4; ++k) Badge(sheet, g_font2SheetRects[12 + k], players[k], kCyan, true);
  // 16 to 26: what the chart holds, off and on.
  Badge(sheet, g_font2SheetRects[16], "MIDI", kAmber, false);
  Badge(sheet, g_font2SheetRects[17], "MIDI", kAmber, true);
  Badge(sheet, g_font2SheetRects[18], "BGM", kAmber, false);
  Badge(sheet, g_font2SheetRects[19], "BGM", kAmber, true);
  Badge(sheet, g_font2SheetRects[20], "KEYSOUND", kAmber, false);
  Badge(sheet, g_font2SheetRects[21], "KEYSOUND", kAmber, true);
  Badge(sheet, g_font2SheetRects[22], "BGA", kMagenta, false);
  Badge(sheet, g_font2SheetRects[23], "BGA", kMagenta, true);
  Badge(sheet, g_font2SheetRects[24], "BGA+LAYER", kMagenta, true);
  Badge(sheet, g_font2SheetRects[25], "5 KEYS", Hex(0x58E070), true);
  Badge(sheet, g_font2SheetRects[26], "7 KEYS", Hex(0xFF9030), true);
  ResultLabels(sheet);
  Font2Glyphs(sheet);
  Grades(sheet);
  return sheet;
}

}  // namespace skin
