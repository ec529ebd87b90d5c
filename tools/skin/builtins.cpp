// The pictures built into the program: the title logo, the notice shown at
// start-up and the window icon. (The play logos are cut from the jet
// versions of the play sheets, see skin.cpp.)
#include <algorithm>
#include <cmath>
#include <string>

#include "skin/sheets.h"
#include "skin/theme.h"

namespace skin {

// Draws on a black 340 x 150 canvas. First the name, stamped centred, then a pulse line built as a
// coverage mask with a glow under it, then the tagline. If InkOf fails, the name is left out and
// the rest still draws.
Canvas DrawLogo() {
  // On black: the title draws it keyed over its own background.
  Canvas c(340, 150);
  Ink ink;
  if (InkOf(Face{kSansBoldItalic, 68}, "PULSORIA", 320, &ink)) {
    Style s;
    s.top = Hex(0xFFFFFF);
    s.bottom = Hex(0x58B8FF);
    s.outline = 2;
    s.outlineColour = Hex(0x0A1230);
    s.glow = 4;
    s.glowColour = Hex(0x2C7CFF);
    s.glowStrength = 0.9f;
    // Centres the text mask: a mask 300 wide lands at x = 20.
    Stamp(c, ink.mask, (340 - ink.mask.w) / 2, 22, s);
  }
  // A pulse running under the name: flat, a beat, flat.
  const float base = 112;
  // Outside 1.6 units of x = 170 (about 41.6 px) the line is flat at y = 112. Inside, a damped
  // cosine rises: at x = 170 it reaches 112 - 24 = 88.
  auto wave = [&](float x) {
    const float t = (x - 170) / 26.0f;
    if (std::fabs(t) > 1.6f) return base;
    return base - 24.0f * std::exp(-t * t * 6.0f) * std::cos(t * 5.5f);
  };
  Mask line(340, 150);
  for (int x = 18; x < 322; ++x) {
    for (int s = 0; s < 4; ++s) {
      // Four sub-steps of a quarter pixel per column, each covering the short segment from y0 to
      // y1. Each adds at most 0.25, so together they can reach full coverage.
      const float xs = x + s / 4.0f, y0 = wave(xs), y1 = wave(xs + 0.25f);
      const int lo = static_cast<int>(std::floor(std::min(y0, y1) - 1.2f)),
                hi = static_cast<int>(std::ceil(std::max(y0, y1) + 1.2f));
      for (int y = lo; y <= hi; ++y) {
        // Rows whose centre lies within 0.7 px of the nearer end get the full 0.25. This falls to
        // 0 by 1.7 px.
        const float d = std::max(0.0f, std::min(std::fabs(y + 0.5f - y0), std::fabs(y + 0.5f - y1)) - 0.7f);
        const float k = std::clamp(1.0f - d, 0.0f, 1.0f) * 0.25f;
        // lo and hi can reach past the mask, so rows are checked, and the sum is capped at 1.
        if (y >= 0 && y < 150) line.Ref(x, y) = std::min(1.0f, line.At(x, y) + k);
      }
    }
  }
  for (int x = 0; x < 340; ++x) {
    // A linear fade over 40 px at each end, with nothing outside 18..322. At x = 38 the line is at
    // half strength.
    const float fade = std::clamp(std::min(x - 18, 322 - x) / 40.0f, 0.0f, 1.0f);
    for (int y = 0; y < 150; ++y) line.Ref(x, y) *= fade;
  }
  // The blurred copy glows first so the crisp line lands on top of it.
  c.Glow(Blur(line, 2), 0, 0, kMagenta, 0.9f);
  c.Paint(line, 0, 0, Hex(0xFFD0E4));
  Letter(c, Rect{0, 124, 340, 146}, "K E Y S O U N D   R H Y T H M", Face{kNarrowBold, 13}, PlainText(kTextCool));
  return c;
}

Canvas DrawNotice() {
  Canvas c(kSheetW, kSheetH);
  c.FillVertical(Rect{0, 0, 640, 480}, Hex(0x0C1226), Hex(0x04060C));
  const Rect panel{60, 40, 580, 440};
  DrawPanel(c, panel, 10, Hex(0x111A32), kPanelEdge);
  Letter(c, Rect{60, 52, 580, 104}, "PULSORIA", Face{kSansBoldItalic, 40},
         GlowText(Hex(0xFFFFFF), Hex(0x7CC4FF), Hex(0x2C7CFF), 3));
  Letter(c, Rect{60, 104, 580, 126}, "a rhythm game for keysounded BMS charts", Face{kSans, 15}, PlainText(kTextCool));
  // A sine arch: brightness 0.25 at both ends and 0.75 at x = 320.
  for (int x = 100; x < 540; ++x) c.Over(x, 138, kCyan, 0.25f + 0.5f * std::sin((x - 100) / 440.0f * 3.14159265f));
  const Face body{kSans, 15}, head{kSansBold, 15};
  struct Row {
    const char* head;
    const char* text;
  } rows[] = {
      {"SONGS", "Put song folders holding .bms and .bme charts beside the game."},
      {"", "A demo jukebox is already there to try."},
      {"KEYS", "Keys 1 to 7: Z S X D C F V, scratch: Space or Shift."},
      {"", "Second player: N J M K , L Del, scratch: Enter or Left."},
      {"MENUS", "Arrows move, Enter or Space chooses, Esc goes back."},
      {"", "F1 main options, F2 system options (keys, joypad)."},
      {"EARS", "Play at a comfortable volume and rest now and then."},
  };
  int y = 150;
  for (const Row& r : rows) {
    // An empty head marks a second line of a group: no gap and no heading. The first row lands at
    // y = 162 and its follow-on line at 186.
    if (*r.head != 0) {
      y += 12;  // a little air between the groups
      Letter(c, Rect{92, y, 172, y + 22}, r.head, head, PlainText(kAmber), Align::kLeft);
    }
    Letter(c, Rect{176, y, 560, y + 22}, r.text, body, PlainText(kText), Align::kLeft);
    y += 24;
  }
  Letter(c, Rect{60, 396, 580, 428}, "PRESS ANY KEY", Face{kSansBold, 20}, GlowText(Hex(0xFFF0C0), kAmber, kAmber, 2));
  return c;
}

Canvas DrawIcon() {
  const int n = kIconSide;
  Canvas c(n, n);
  // The icon is laid out on a 64-unit grid and scaled by s to kIconSide.
  const float s = n / 64.0f;
  Mask tile = RoundRectMask(n, n, 1 * s, 1 * s, 63 * s, 63 * s, 12 * s);
  // The tile is shaded top to bottom by row v over n.
  c.Paint(tile, 0, 0, [&](int, int v) { return Mix(Hex(0x1C2A50), Hex(0x0A1024), static_cast<float>(v) / n); });
  // The border is the outer tile minus a copy inset by 2 units, leaving a rim.
  c.Paint(Minus(tile, RoundRectMask(n, n, 3 * s, 3 * s, 61 * s, 61 * s, 10 * s)), 0, 0, Hex(0x5A86D8));
  // Three lanes, a note of each kind, the judgement line.
  for (int k = 1; k < 3; ++k)
    c.Fill(Box(static_cast<int>((6 + 17.3f * k) * s), static_cast<int>(6 * s), 1, static_cast<int>(44 * s)),
           Hex(0x34466E));
  DrawNote(c, Box(static_cast<int>(8 * s), static_cast<int>(12 * s), static_cast<int>(14 * s), static_cast<int>(7 * s)),
           kWhiteNote, 1);
  DrawNote(c,
           Box(static_cast<int>(25 * s), static_cast<int>(28 * s), static_cast<int>(14 * s), static_cast<int>(7 * s)),
           kBlackNote, 1);
  DrawNote(c,
           Box(static_cast<int>(42 * s), static_cast<int>(38 * s), static_cast<int>(14 * s), static_cast<int>(7 * s)),
           kScratchNote, 1);
  // The judgement line glows magenta first, then is painted solid over its glow.
  Mask line = RoundRectMask(n, n, 6 * s, 49 * s, 58 * s, 53 * s, 2 * s);
  c.Glow(Blur(line, 2), 0, 0, kMagenta, 0.8f);
  c.Paint(line, 0, 0, Hex(0xFFB0C8));
  return c;
}

}  // namespace skin
