// The play sheets: "screen-b.pic" (5 keys, styles 0 and 1), "screen-7.pic"
// (7 keys, styles 2 and 3) and "screen-m.pic" (scan, styles 4 and 5), drawn
// into the rectangles of the stored play skin tables.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "render/layout.h"
#include "skin/sheets.h"
#include "skin/theme.h"

namespace skin {

Rect PlayEntry(int style, int entry) {
  const SkinQuad& q = StoredPlaySkinTable(style)[entry];
  return Rect{q.left, q.top, q.right, q.bottom};
}

namespace {

Rect E(int style, int entry) { return PlayEntry(style, entry); }

void InCell(Canvas& sheet, const Rect& r, const std::function<void(Canvas&)>& draw) {
  Canvas cell(Width(r), Height(r));
  draw(cell);
  sheet.CopyFrom(cell, Rect{0, 0, Width(r), Height(r)}, r.left, r.top);
}

// Rows of the key and turntable pictures (they stand at screen row 380):
// the top rows stay clear so the notes show on the judgement line.
constexpr int kCapTop = 6;

// The judgement line, in rows of the lane background (screen rows).
constexpr int kLineTop = 378;
constexpr int kLineBottom = 384;
constexpr Colour kLineColour = Hex(0xFF4468);

// Note colours; jet notes burn.
Colour NoteColour(int sprite, bool jet) {
  if (jet) {
    const Colour hot[3] = {Hex(0xFFE6A0), Hex(0xFF9A28), Hex(0xFF5020)};
    return hot[sprite];
  }
  const Colour cool[3] = {kWhiteNote, kBlackNote, kScratchNote};
  return cool[sprite];
}

// ---------------------------------------------------------------- pieces

void WhiteCap(Canvas& c, const Rect& r, bool lit) {
  const int w = Width(r), h = Height(r);
  Mask cap = RoundRectMask(w, h, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 2.5f);
  if (lit) {
    c.Glow(Blur(cap, 2), r.left, r.top, Hex(0x80D8FF), 0.6f);
    c.Paint(cap, r.left, r.top,
            [&](int, int v) { return Mix(Hex(0xFFFFFF), Hex(0x9CE6FF), static_cast<float>(v) / h); });
    return;
  }
  c.Paint(cap, r.left, r.top, [&](int, int v) { return Mix(Hex(0xE2E8F2), Hex(0x8C96AA), static_cast<float>(v) / h); });
  c.Paint(Minus(cap, Shifted(cap, 0, -2)), r.left, r.top, Hex(0x5A6478));  // a shadow at the foot
}

void BlackCap(Canvas& c, const Rect& r, bool lit) {
  const int w = Width(r), h = Height(r);
  Mask cap = RoundRectMask(w, h, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 2.5f);
  Mask face = RoundRectMask(w, h, 1.5f, 1.5f, w - 1.5f, h - 3.5f, 1.5f);
  if (lit) {
    c.Glow(Blur(cap, 2), r.left, r.top, kBlackNote, 0.7f);
    c.Paint(cap, r.left, r.top, Hex(0x2060D0));
    c.Paint(face, r.left, r.top,
            [&](int, int v) { return Mix(Hex(0xA8D0FF), Hex(0x3C8CFF), static_cast<float>(v) / h); });
    return;
  }
  c.Paint(cap, r.left, r.top, Hex(0x3A5890));
  c.Paint(face, r.left, r.top,
          [&](int, int v) { return Mix(Hex(0x2A3854), Hex(0x141C30), static_cast<float>(v) / h); });
}

void Turntable(Canvas& c, const Rect& r, bool lit) {
  const int w = Width(r), h = Height(r);
  const float cx = w / 2.0f, cy = kCapTop + (h - kCapTop) / 2.0f, rad = std::min(w / 2.0f, (h - kCapTop) / 2.0f) - 1.0f;
  Mask disc = CircleMask(w, h, cx, cy, rad);
  Mask groove = RingMask(w, h, cx, cy, rad * 0.72f, rad * 0.62f);
  Mask hub = CircleMask(w, h, cx, cy, rad * 0.22f);
  Mask marker = PolygonMask(
      w, h,
      {cx - 1.5f, cy - rad + 1, cx + 1.5f, cy - rad + 1, cx + 1.5f, cy - rad * 0.35f, cx - 1.5f, cy - rad * 0.35f});
  if (lit) c.Glow(Blur(disc, 2), r.left, r.top, kScratchNote, 0.8f);
  c.Paint(disc, r.left, r.top, lit ? Hex(0x60202E) : Hex(0x1C2234));
  c.Paint(RingMask(w, h, cx, cy, rad, rad - 1.2f), r.left, r.top, lit ? Hex(0xFF7090) : Hex(0x56607C));
  c.Paint(groove, r.left, r.top, lit ? Hex(0x9C3048) : Hex(0x2C3450));
  c.Paint(hub, r.left, r.top, lit ? Hex(0xFFC0CC) : Hex(0x8A94AC));
  c.Paint(marker, r.left, r.top, lit ? Hex(0xFFFFFF) : kScratchNote);
}

// A beam: light rising from the judgement line, brightest at its centre;
// the narrower frames of a beam are its own centre.
void Beam(Canvas& c, const Rect& r, Colour colour) {
  const int w = Width(r), h = Height(r);
  const float mid = (w - 1) / 2.0f;
  for (int y = 0; y < h; ++y) {
    // Strong at the line, gone by the upper third of the lane.
    const float t = std::max(0.0f, (static_cast<float>(y) / (h - 1) - 0.3f) / 0.7f), rise = t * t * t;
    for (int x = 0; x < w; ++x) {
      const float d = std::fabs(x - mid) / (w / 2.0f), across = 1.0f - 0.75f * d * d;
      c.Add(r.left + x, r.top + y, colour, rise * across * 0.7f);
    }
  }
}

// A lane side: a dark steel bar beside the lanes, a light rim on the lane
// edge and a red notch continuing the judgement line.
void LaneSide(Canvas& c, const Rect& r, bool leftOfLanes) {
  const int w = Width(r), h = Height(r);
  c.FillHorizontal(r, leftOfLanes ? Hex(0x0E1424) : Hex(0x1C2640), leftOfLanes ? Hex(0x1C2640) : Hex(0x0E1424));
  const int rim = leftOfLanes ? r.right - 2 : r.left, outer = leftOfLanes ? r.left : r.right - 1;
  c.VLine(rim, r.top, r.bottom - 1, kPanelRim, 0.85f);
  c.VLine(rim + 1, r.top, r.bottom - 1, kPanelEdge);
  c.VLine(outer, r.top, r.bottom - 1, Hex(0x070A14));
  // A groove down the middle and rivets.
  const int mid = r.left + w / 2;
  c.VLine(mid, r.top + 8, r.bottom - 9, Hex(0x0A0E1A));
  c.VLine(mid + 1, r.top + 8, r.bottom - 9, Hex(0x2A3656), 0.6f);
  for (int y = r.top + 24; y < r.bottom - 16; y += 64) {
    Mask rivet = CircleMask(5, 5, 2.5f, 2.5f, 2.0f);
    c.Paint(rivet, mid - 2, y, Hex(0x4A5A80));
  }
  // The notch at the judgement line.
  if (h > kLineBottom) {
    for (int y = kLineTop; y < kLineBottom; ++y) {
      const float k = 1.0f - std::fabs(y - (kLineTop + kLineBottom - 1) / 2.0f) / 3.5f;
      for (int x = 0; x < w; ++x) {
        const float edge = leftOfLanes ? static_cast<float>(x) / w : 1.0f - static_cast<float>(x) / w;
        c.Over(r.left + x, r.top + y, kLineColour, k * (0.25f + 0.75f * edge));
      }
    }
  }
}

// The lane background: black (the picture behind shows through it in keyed
// copies), a haze rising to the judgement line, and the line itself.
void LaneBackground(Canvas& c, const Rect& r) {
  const int w = Width(r), h = Height(r);
  for (int y = 0; y < h; ++y) {
    if (y >= 290 && y < kLineTop) {
      const float t = static_cast<float>(y - 290) / (kLineTop - 290);
      for (int x = 0; x < w; ++x) c.Add(r.left + x, r.top + y, Hex(0x1A3C8C), 0.45f * t * t);
    }
    if (y >= kLineTop - 3 && y < kLineBottom + 1) {
      const float centre = (kLineTop + kLineBottom - 1) / 2.0f, d = std::fabs(y - centre);
      const float k = d < 1.6f ? 1.0f : std::max(0.0f, 1.0f - (d - 1.6f) / 2.5f);
      for (int x = 0; x < w; ++x) {
        c.Over(r.left + x, r.top + y, d < 1.0f ? Lighten(kLineColour, 0.5f) : kLineColour, k);
      }
    }
  }
}

void GaugeSegments(Canvas& c, const std::vector<Rect>& cells, int barWidth) {
  const Colour lit[4] = {Hex(0x3CA0FF), Hex(0xFF3C64), Hex(0x30E0C0), Hex(0xFF9A3C)};
  for (int k = 0; k < 12; ++k) {
    const Rect& r = cells[static_cast<size_t>(k)];
    Colour colour = lit[k % 4];
    if (k >= 4 && k < 8) colour = Scale(colour, 0.3f);
    if (k >= 8) colour = Lighten(colour, 0.6f);
    const Rect bar{r.left, r.top, std::min(r.right, r.left + barWidth), r.bottom};
    c.FillVertical(bar, Lighten(colour, 0.25f), Scale(colour, 0.75f));
  }
}

void PressMarks(Canvas& c, const std::vector<Rect>& rows) {
  for (size_t k = 0; k < rows.size(); ++k) DrawPressMark(c, rows[k], kJudgement[k + 1]);
}

// Five judgement rows of one sprite group, entries first..first+4.
std::vector<Rect> Rows(int style, int first) {
  std::vector<Rect> out;
  for (int k = 0; k < 5; ++k) out.push_back(E(style, first + k));
  return out;
}

void Notes(Canvas& c, int style, int first, int sprite, bool jet) {
  for (int f = 0; f < 4; ++f) DrawNote(c, E(style, first + f), NoteColour(sprite, jet), f);
}

// A readout well behind numbers, clipped to the picture.
void Well(Canvas& c, int x, int y, int digits, int width) {
  const int left = std::max(0, x - 2), right = std::min(width, x + 12 * digits + 2);
  if (right > left) DrawInset(c, Rect{left, y - 2, right, y + 19});
}

// A piano row of `whites` white keys every 20 pixels with black keys on
// their joins (the first note form's overlapping lanes).
void PianoRow(Canvas& c, const Rect& r, int whites) {
  for (int k = 0; k < whites; ++k)
    WhiteCap(c, Box(r.left + 20 * k, r.top + kCapTop, 19, Height(r) - kCapTop - 1), false);
  for (int j = 1; j < whites; ++j) BlackCap(c, Box(r.left + 20 * j - 6, r.top + kCapTop, 12, 25), false);
}

// A pressed white key of a piano row: lit, with the black keys left as
// they are (transparent where they stand).
void PianoWhitePressed(Canvas& c, const Rect& r, int key, int whites) {
  InCell(c, r, [&](Canvas& cell) {
    WhiteCap(cell, Box(0, kCapTop, 19, Height(r) - kCapTop - 1), true);
    for (int j = 1; j < whites; ++j) {
      const int x = 20 * j - 6 - 20 * key;
      cell.Clear(Box(x - 1, kCapTop, 14, 26));
    }
  });
}

// A pressed black key of a piano row: the picture is 20 wide, drawn from
// 10 pixels left of the join.
void PianoBlackPressed(Canvas& c, const Rect& r) {
  InCell(c, r, [&](Canvas& cell) { BlackCap(cell, Box(4, kCapTop, 12, 25), true); });
}

// A row of keys side by side (the second note form): widths 20, 17, 20 ...
void SideRow(Canvas& c, const Rect& r, int keys) {
  int x = r.left;
  for (int k = 0; k < keys; ++k) {
    const int w = k % 2 == 0 ? 20 : 17;
    const Rect cap = Box(x, r.top + kCapTop, w - 1, Height(r) - kCapTop - 1);
    if (k % 2 == 0) {
      WhiteCap(c, cap, false);
    } else {
      BlackCap(c, cap, false);
    }
    x += w;
  }
}

void SidePressed(Canvas& c, const Rect& r, bool white) {
  InCell(c, r, [&](Canvas& cell) {
    const Rect cap = Box(0, kCapTop, Width(r) - 1, Height(r) - kCapTop - 1);
    if (white) {
      WhiteCap(cell, cap, true);
    } else {
      BlackCap(cell, cap, true);
    }
  });
}

void TurntableCell(Canvas& c, const Rect& r, bool lit) {
  InCell(c, r, [&](Canvas& cell) { Turntable(cell, Rect{0, 0, Width(r), Height(r)}, lit); });
}

// A number plate beside the lanes: labels over the maximum combo and the
// score, wells where the digits go (x of the digits relative to the plate).
void NumberPlate(Canvas& c, const Rect& r, int comboX, int scoreX, Colour accent) {
  InCell(c, r, [&](Canvas& p) {
    const int w = p.width(), h = p.height();
    DrawPanel(p, Rect{0, 0, w, h}, 5);
    p.FillVertical(Rect{2, 3, 4, h - 3}, accent, Scale(accent, 0.4f));
    Label(p, Rect{6, 2, w - 2, 14}, "MAX COMBO", kTextCool, Align::kLeft, 10);
    Well(p, comboX, 15, 4, w - 2);
    Label(p, Rect{6, 34, w - 2, 46}, "SCORE", kTextCool, Align::kLeft, 10);
    Well(p, scoreX, 47, 6, w - 2);
  });
}

void FootPiece(Canvas& c, const Rect& r, Colour accent) {
  InCell(c, r, [&](Canvas& p) {
    DrawPanel(p, Rect{0, 0, p.width(), p.height()}, 2);
    p.HLine(3, p.width() - 4, 4, accent, 0.9f);
    p.HLine(3, p.width() - 4, 5, Scale(accent, 0.5f), 0.9f);
  });
}

// A gauge trough: segments every 4 pixels from `first` (x of segment 0)
// towards `direction`, bars `bar` wide, `count` of them, and a tick at the
// clear threshold.
void GaugeTrough(Canvas& p, int first, int direction, int count, int bar, int top, int height, int threshold,
                 Colour accent) {
  const int last = first + direction * 4 * (count - 1);
  const int left = std::min(first, last) - 3, right = std::max(first, last) + bar + 3;
  DrawInset(p, Rect{left, top - 2, right, top + height + 2});
  const int tick = first + direction * 4 * threshold;
  p.Fill(Rect{tick, top + height + 2, tick + 2, top + height + 5}, accent);
}

// ---------------------------------------------------------------- 5 keys

void SheetBPanels(Canvas& c) {
  // Lane sides (styles 0 and 1 share them).
  LaneSide(c, E(0, 36), true);
  LaneSide(c, E(0, 37), false);
  LaneSide(c, E(0, 38), true);
  LaneSide(c, E(0, 39), false);
  // Number plates: the digits stand 9 pixels left of the first player's
  // plate, and 12 (score) and 36 (combo) pixels into the second player's.
  NumberPlate(c, E(0, 60), -9, -9, kCyan);
  NumberPlate(c, E(0, 61), 36, 12, kMagenta);
  FootPiece(c, E(0, 58), kCyan);
  FootPiece(c, E(0, 59), kMagenta);
  FootPiece(c, E(1, 63), kCyan);
  FootPiece(c, E(1, 64), kMagenta);
  // Bottom panels with the gauges: the first player's grows right from
  // (21, 447), the second player's left from (606, 447); the panels stand at
  // (5, 442) and (320, 442).
  const Rect panels[2] = {E(0, 62), E(0, 63)};
  for (int side = 0; side < 2; ++side) {
    InCell(c, panels[side], [&](Canvas& p) {
      const Colour accent = side == 0 ? kCyan : kMagenta;
      DrawPanel(p, Rect{0, 0, p.width(), p.height()}, 6);
      const int first = side == 0 ? 21 - 5 : 606 - 320;
      GaugeTrough(p, first, side == 0 ? 1 : -1, 66, 3, 5, 20, 46, accent);
      Label(p, side == 0 ? Rect{16, 27, 120, 37} : Rect{190, 27, 294, 37}, side == 0 ? "GAUGE" : "GAUGE", kTextDim,
            side == 0 ? Align::kLeft : Align::kRight, 9);
      Letter(p, side == 0 ? Rect{293, 4, 313, 26} : Rect{2, 4, 22, 26}, side == 0 ? "1P" : "2P",
             Face{kSansBoldItalic, 12}, PlainText(accent));
    });
  }
}

// What both forms of a key sheet share (5 and 7 keys alike), for the sheet's
// first and second style: notes and recorded presses, the lanes (the wider
// second-form background, read narrower by the first form), key beams and
// gauge cells.
void LanePictures(Canvas& c, int first, int second, bool jet) {
  Notes(c, first, 2, 0, jet);
  Notes(c, first, 6, 1, jet);
  Notes(c, first, 10, 2, jet);
  Notes(c, second, 6, 1, jet);
  Notes(c, second, 10, 2, jet);
  PressMarks(c, Rows(first, 26));
  PressMarks(c, Rows(first, 31));
  PressMarks(c, Rows(second, 31));
  PressMarks(c, Rows(second, 36));
  LaneBackground(c, E(second, 16));
  c.Fill(E(second, 14), Hex(0x6A7A9C));
  c.Fill(E(first, 15), Hex(0x2A3654));
  Beam(c, E(first, 19), Hex(0xC8E4FF));
  Beam(c, E(first, 22), Hex(0x5AA0FF));
  Beam(c, E(first, 25), Hex(0xFF5A7A));
  std::vector<Rect> gauge;
  for (int k = 0; k < 12; ++k) gauge.push_back(E(first, 40 + k));
  GaugeSegments(c, gauge, 3);
}

}  // namespace

Canvas DrawPlaySheetB(bool jet) {
  Canvas c(kSheetW, kSheetH);
  SheetBPanels(c);
  // Keys of the first form: a piano of three white keys; the turntable.
  PianoRow(c, E(0, 0), 3);
  TurntableCell(c, E(0, 1), false);
  PianoWhitePressed(c, E(0, 52), 0, 3);
  PianoWhitePressed(c, E(0, 54), 1, 3);
  PianoWhitePressed(c, E(0, 56), 2, 3);
  PianoBlackPressed(c, E(0, 53));
  PianoBlackPressed(c, E(0, 55));
  TurntableCell(c, E(0, 57), true);
  // Keys of the second form, side by side.
  SideRow(c, E(1, 0), 5);
  TurntableCell(c, E(1, 1), false);
  for (int k = 0; k < 5; ++k) SidePressed(c, E(1, 57 + k), k % 2 == 0);
  TurntableCell(c, E(1, 62), true);
  LanePictures(c, 0, 1, jet);
  return c;
}

// ---------------------------------------------------------------- 7 keys

namespace {

// The corner piece between a lane side and the bottom band: a fillet
// against the side (`towardsRight`: the side stands on its left).
void Corner(Canvas& c, const Rect& r, bool towardsRight) {
  const int w = Width(r), h = Height(r);
  Mask m = ShapeMask(w, h, [=](float x, float y) {
    const float cx = towardsRight ? static_cast<float>(w) : 0.0f;
    const float dx = (x - cx) / w, dy = y / h;
    return dx * dx + dy * dy >= 1.0f;
  });
  c.Paint(m, r.left, r.top, [&](int, int v) { return Mix(Hex(0x1C2640), kPanel, static_cast<float>(v) / h); });
  c.Paint(Minus(m, Shifted(m, towardsRight ? 1 : -1, 1)), r.left, r.top, kPanelRim, 0.8f);
}

void SheetSevenPanels(Canvas& c) {
  LaneSide(c, E(2, 36), true);
  LaneSide(c, E(2, 37), false);
  LaneSide(c, E(2, 38), true);
  LaneSide(c, E(2, 39), false);
  // The bottom band: gauges at (7, 427) rightwards and (625, 427) leftwards,
  // in pieces standing at (0, 421) and (338, 421).
  const Rect gaugeBands[2] = {E(2, 62), E(2, 63)};
  for (int side = 0; side < 2; ++side) {
    InCell(c, gaugeBands[side], [&](Canvas& p) {
      const Colour accent = side == 0 ? kCyan : kMagenta;
      DrawPanel(p, Rect{0, 0, p.width(), p.height() + 6}, 6);
      const int first = side == 0 ? 7 : 625 - 338;
      GaugeTrough(p, first, side == 0 ? 1 : -1, 72, 3, 6, 18, 50, accent);
      Label(p, side == 0 ? Rect{8, 28, 100, 35} : Rect{190, 28, 292, 35}, "GAUGE", kTextDim,
            side == 0 ? Align::kLeft : Align::kRight, 8);
    });
  }
  // Score and maximum combo: the first player's at (65, 461) and (230, 461),
  // the second player's at (539, 461) and (392, 461); pieces at (0, 456)
  // and (338, 456).
  const Rect numberBands[2] = {E(2, 64), E(2, 65)};
  for (int side = 0; side < 2; ++side) {
    InCell(c, numberBands[side], [&](Canvas& p) {
      DrawPanel(p, Rect{0, -6, p.width(), p.height()}, 6);
      if (side == 0) {
        Label(p, Rect{6, 4, 61, 22}, "SCORE", kTextCool, Align::kLeft, 10);
        Well(p, 65, 5, 6, p.width());
        Label(p, Rect{142, 4, 227, 22}, "MAX COMBO", kTextCool, Align::kRight, 10);
        Well(p, 230, 5, 4, p.width());
      } else {
        Label(p, Rect{4, 4, 51, 22}, "COMBO", kTextCool, Align::kLeft, 10);
        Well(p, 392 - 338, 5, 4, p.width());
        Label(p, Rect{150, 4, 198, 22}, "SCORE", kTextCool, Align::kRight, 10);
        Well(p, 539 - 338, 5, 6, p.width());
      }
    });
  }
  // The joint of the double play, standing at (283, 421).
  InCell(c, E(2, 66), [](Canvas& p) {
    DrawPanel(p, Rect{0, 0, p.width(), p.height()}, 6);
    for (int k = 0; k < 3; ++k) p.Fill(Box(11 + 5 * k, 10, 3, 39), Mix(kPanelEdge, kCyan, 0.3f * k));
  });
  Corner(c, E(2, 60), true);
  Corner(c, E(2, 61), false);
  Corner(c, E(3, 65), true);
  Corner(c, E(3, 66), false);
}

}  // namespace

Canvas DrawPlaySheet7(bool jet) {
  Canvas c(kSheetW, kSheetH);
  SheetSevenPanels(c);
  // First form: a piano of four white keys.
  PianoRow(c, E(2, 0), 4);
  TurntableCell(c, E(2, 1), false);
  const int whites[4] = {52, 54, 56, 58};
  for (int k = 0; k < 4; ++k) PianoWhitePressed(c, E(2, whites[k]), k, 4);
  for (int entry : {53, 55, 57}) PianoBlackPressed(c, E(2, entry));
  TurntableCell(c, E(2, 59), true);
  // Second form.
  SideRow(c, E(3, 0), 7);
  TurntableCell(c, E(3, 1), false);
  for (int k = 0; k < 7; ++k) SidePressed(c, E(3, 57 + k), k % 2 == 0);
  TurntableCell(c, E(3, 64), true);
  LanePictures(c, 2, 3, jet);
  return c;
}

// ---------------------------------------------------------------- scan

namespace {

// Lane x offsets and widths of the scan styles (keys 1 to 5).
constexpr int kScanOffsets[2][5] = {{0, 10, 21, 31, 42}, {0, 17, 30, 47, 60}};
constexpr int kScanWidths[2][2] = {{20, 20}, {17, 13}};  // white, black

void ScanNotes(Canvas& c, int style, int first, int sprite, bool jet) {
  const Colour colour = NoteColour(sprite, jet);
  DrawNote(c, E(style, first), colour, 1);
  DrawNote(c, E(style, first + 1), Lighten(colour, 0.55f), 2);  // the blink on the beat
  DrawNote(c, E(style, first + 2), Mix(colour, Hex(0xFFFFFF), 0.25f), 3);
  DrawNote(c, E(style, first + 3), Mix(Scale(colour, 0.55f), Hex(0x603040), 0.5f), 0);  // missed: dulled
}

// A beam of the scan line: light across the track, brightest on the line.
void ScanBeam(Canvas& c, const Rect& r, Colour colour, float strength) {
  const int w = Width(r), h = Height(r);
  for (int y = 0; y < h; ++y) {
    const float d = std::fabs(y - (h - 1) / 2.0f) / (h / 2.0f), k = (1.0f - d) * (1.0f - d) * strength;
    for (int x = 0; x < w; ++x) {
      const float edge = std::min({1.0f, (x + 1) / 3.0f, (w - x) / 3.0f});
      c.Add(r.left + x, r.top + y, colour, k * edge);
    }
  }
}

// The scan lane background: an opaque dark track (every other row is made
// transparent by the game when the BGA shows through).
void ScanLane(Canvas& c, const Rect& r, int style) {
  c.FillVertical(r, Hex(0x121A32), Hex(0x0C1224));
  const int s = style - 4;
  for (int k = 0; k < 5; ++k) {
    const int x = r.left + kScanOffsets[s][k] + kScanWidths[s][k % 2] / 2;
    c.VLine(x, r.top, r.bottom - 1, k % 2 == 0 ? Hex(0x1E2A48) : Hex(0x1A2C58), 0.8f);
  }
  c.VLine(r.left, r.top, r.bottom - 1, Hex(0x2E3C62));
  c.VLine(r.right - 1, r.top, r.bottom - 1, Hex(0x2E3C62));
}

// The pieces under the three columns: a plate with the lanes' colours.
void ScanFoot(Canvas& c, const Rect& r, int style, int which) {
  InCell(c, r, [&](Canvas& p) {
    // Copied without the colour key: the rounded corners stand on ground.
    p.Fill(Rect{0, 0, p.width(), p.height()}, kGround);
    DrawPanel(p, Rect{0, 0, p.width(), p.height()}, 3);
    const int s = style - 4;
    p.Fill(Rect{2, 4, p.width() - 2, 7}, Scale(kScratchNote, which == 0 ? 0.9f : 0.5f));
    for (int k = 0; k < 5; ++k) {
      const int w = kScanWidths[s][k % 2];
      p.Fill(Box(kScanOffsets[s][k] + 2, 9 + (k % 2) * 4, w - 4, 3),
             Scale(k % 2 == 0 ? kWhiteNote : kBlackNote, which == 0 ? 0.9f : 0.5f));
    }
    const char* words[3] = {"SCAN", "TRACK", "NEXT"};
    Label(p, Rect{2, 13, p.width() - 2, 23}, words[which], kTextDim, Align::kRight, 8);
  });
}

// Side pieces: outer edge (with the gauge trough), gap, inner edge.
void ScanSides(Canvas& c, int firstEntry, int gaugeX) {
  const Rect outer = E(4, firstEntry), gap = E(4, firstEntry + 1), inner = E(4, firstEntry + 2);
  InCell(c, outer, [&](Canvas& p) {
    DrawPanel(p, Rect{0, 0, p.width(), p.height()}, 4);
    DrawInset(p, Rect{gaugeX - 2, 32, gaugeX + 16, 357});
    for (int k = 0; k <= 4; ++k) p.HLine(gaugeX - 4, gaugeX - 3, 35 + 80 * k, kTextDim);
  });
  c.FillHorizontal(gap, Hex(0x0C1222), Hex(0x161E34));
  c.VLine(gap.left + 3, gap.top, gap.bottom - 1, kPanelEdge, 0.7f);
  InCell(c, inner, [&](Canvas& p) {
    DrawPanel(p, Rect{0, 0, p.width(), p.height()}, 4);
    p.VLine(p.width() / 2, 12, p.height() - 13, Hex(0x0A0E1A));
  });
}

// The cap over the top of the lower track: labels beside the score and
// maximum combo (digits `digitsX` pixels into the cap), a sign below.
void ScanCap(Canvas& c, const Rect& r, int digitsX) {
  InCell(c, r, [&](Canvas& p) {
    const int w = p.width(), h = p.height();
    DrawPanel(p, Rect{0, 0, w, h}, 5);
    const int labelRight = std::min(w - 2, digitsX - 3);
    Label(p, Rect{3, 13, labelRight, 30}, "SCORE", kTextCool, Align::kRight, 10);
    Label(p, Rect{3, 44, labelRight, 61}, "COMBO", kTextCool, Align::kRight, 10);
    if (digitsX < w) {
      DrawInset(p, Rect{digitsX - 2, 11, w, 32});
      DrawInset(p, Rect{digitsX - 2, 42, w, 63});
    }
    for (int k = 0; k < 3; ++k) {
      // A chevron pointing down to the track, as two arms.
      const float cx = w / 2.0f, y0 = 70.0f + 9 * k;
      Mask left = PolygonMask(w, h, {cx - 8, y0, cx, y0 + 6, cx, y0 + 9, cx - 8, y0 + 3});
      Mask right = PolygonMask(w, h, {cx, y0 + 6, cx + 8, y0, cx + 8, y0 + 3, cx, y0 + 9});
      const Colour colour = Mix(kPanelEdge, kCyan, 0.25f + 0.25f * k);
      p.Paint(left, 0, 0, colour);
      p.Paint(right, 0, 0, colour);
    }
  });
}

}  // namespace

Canvas DrawPlaySheetM(bool jet) {
  Canvas c(kSheetW, kSheetH);
  for (int style = 4; style <= 5; ++style) {
    for (int k = 0; k < 3; ++k) ScanFoot(c, E(style, k), style, k);
    ScanNotes(c, style, 3, 0, jet);
    ScanNotes(c, style, 7, 1, jet);
    ScanNotes(c, style, 11, 2, jet);
    PressMarks(c, Rows(style, 16));
    PressMarks(c, Rows(style, 21));
    PressMarks(c, Rows(style, 26));
    ScanLane(c, E(style, 15), style);
    ScanBeam(c, E(style, 35), Hex(0xC8E4FF), 0.9f);
    ScanBeam(c, E(style, 36), Hex(0x5AA0FF), 0.9f);
    ScanBeam(c, E(style, 40), Hex(0xFF5A7A), 0.9f);
    ScanBeam(c, E(style, 41), Hex(0xC8E4FF), 0.6f);
    ScanBeam(c, E(style, 42), Hex(0x5AA0FF), 0.6f);
    ScanBeam(c, E(style, 46), Hex(0xFF5A7A), 0.6f);
    const Rect line = E(style, 34), first = E(style, 65), second = E(style, 66);
    c.Fill(Rect{line.left, line.top, line.right, line.top + 1}, Hex(0xB8F4FF));
    c.Fill(Rect{line.left, line.top + 1, line.right, line.bottom}, kCyan);
    c.Fill(Rect{first.left, first.top, first.right, first.top + 1}, Hex(0xB8F4FF));
    c.Fill(Rect{first.left, first.top + 1, first.right, first.bottom}, kCyan);
    c.Fill(Rect{second.left, second.top, second.right, second.top + 1}, Hex(0xFFC0D8));
    c.Fill(Rect{second.left, second.top + 1, second.right, second.bottom}, kMagenta);
  }
  // Sides: the first player's gauge at x 15 (the outer edge stands at 11),
  // the second's at 610 (edge at 605).
  ScanSides(c, 31, 15 - 11);
  ScanSides(c, 47, 610 - 605);
  // Caps over the lower track: score and maximum combo at x 224 / 241 with
  // the caps at 173 / 203; in double play at 409 / 472 with caps at 297 / 357.
  ScanCap(c, E(4, 50), 224 - 173);
  ScanCap(c, E(5, 50), 241 - 203);
  ScanCap(c, E(4, 52), 409 - 297);
  ScanCap(c, E(5, 52), 472 - 357);
  for (int style = 4; style <= 5; ++style) {
    InCell(c, E(style, 51), [](Canvas& p) {
      DrawPanel(p, Rect{0, 0, p.width(), p.height()}, 4);
      p.VLine(p.width() / 2, 8, p.height() - 9, kPanelRim, 0.5f);
    });
  }
  std::vector<Rect> gauge;
  for (int k = 0; k < 12; ++k) gauge.push_back(E(4, 53 + k));
  GaugeSegments(c, gauge, 14);
  return c;
}

Rect JetRect(int which) {
  // The origin each picture is drawn at, and the play styles of its sheet.
  const int x = which == 1 ? 64 : which == 2 ? 64 : 57, y = which == 1 ? 212 : which == 2 ? 169 : 71;
  const int styleA = which == 1 ? 0 : which == 2 ? 2 : 4;
  const int first = which == 3 ? 3 : 2, last = which == 3 ? 14 : 13;
  Rect r{x, y, x, y};
  for (int style = styleA; style <= styleA + 1; ++style) {
    for (int e = first; e <= last; ++e) {
      const Rect n = PlayEntry(style, e);
      r.right = std::max(r.right, n.right);
      r.bottom = std::max(r.bottom, n.bottom);
    }
  }
  return r;
}

}  // namespace skin
