// Review pictures. The mock-ups load the skin through the game's own loaders
// into the game's surface slots and draw with the game's copies, bitmap text
// and outline text, placing the pieces where the screens place them.
#include "skin/review.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/surface_slots.h"
#include "gfx/builtin_pictures.h"
#include "gfx/dib.h"
#include "gfx/display.h"
#include "gfx/image_loader.h"
#include "gfx/pic_format.h"
#include "gfx/text.h"
#include "platform/png.h"
#include "render/draw.h"
#include "render/layout.h"
#include "skin/sheets.h"
#include "skin/theme.h"

namespace skin {
namespace {


// Passes the surface's pitch as the row stride, so rows are stepped by pitch rather than by width.
// A null surface is reported the same way as a failed write: the path goes to stderr and the
// result is false.
bool WritePng(const std::string& path, const Surface* s) {
  if (s == nullptr || !plat::WritePngRgb565(path, s->pixels, s->width, s->height, s->pitch)) {
    std::fprintf(stderr, "pulsoria_skin_gen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Loads a skin file into a 640 x 480 slot as the game's loader would.
bool LoadFile(const SkinPictures& pictures, const std::string& name, int slot) {
  // Runs the picture through the skin file encoder and then the game's decoders, so the slot holds
  // what the game would get from the file rather than the in-memory pixels. A missing name or a
  // failed encode returns false before any slot is touched.
  const Picture* p = pictures.File(name);
  std::vector<uint8_t> bytes;
  Bitmap bitmap;
  if (p == nullptr || !EncodeFile(*p, &bytes)) return false;
  // The decoder is picked by sniffing the encoded bytes, not by the file name: the BMP decoder
  // when LooksLikeBmpFile accepts them, otherwise the game's picture decoder.
  const bool ok = LooksLikeBmpFile(bytes.data(), bytes.size()) ? DecodeBmpFile(bytes.data(), bytes.size(), &bitmap)
                                                               : DecodePicture(bytes.data(), bytes.size(), &bitmap);
  // A decode failure returns before the slot is created, so the slot is left as it was.
  if (!ok || !CreateSlotSurface(slot, kScreenW, kScreenH, 0)) return false;
  // The copy is limited to kLoaderSourceWidth by kLoaderSourceHeight at the slot's origin, and
  // only a return of exactly 1 counts as success.
  return CopyBitmapToSurface(SlotSurface(slot), &bitmap, kLoaderSourceWidth, kLoaderSourceHeight, 0, 0) == 1;
}

// ---------------------------------------------------------------- contact sheets

// One sheet at twice its size, transparent black shown as a dark checker,
// every rectangle outlined and numbered.
bool ContactSheet(const Picture& sheet, const std::vector<Rect>& rects, const std::vector<std::string>& names,
                  const std::string& path) {
  // Each source pixel becomes a kScale by kScale block. Inside it, k % kScale is the column and k
  // / kScale the row, so with kScale 2 the four values of k land on (0,0), (1,0), (0,1) and (1,1).
  constexpr int kScale = 2;
  Canvas c(sheet.width * kScale, sheet.height * kScale);
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      const uint32_t p = sheet.pixels[static_cast<size_t>(y) * sheet.width + x];
      // A pixel counts as transparent when its RGB565 form is 0, so near-black colours that round
      // to zero also show the checker.
      const bool clear = ToRgb565(p) == 0;
      for (int k = 0; k < kScale * kScale; ++k) {
        const int px = x * kScale + k % kScale, py = y * kScale + k / kScale;
        // The checker uses output coordinates in 8-pixel squares, so at scale 2 each square covers
        // 4 by 4 source pixels. For example, output (9,3) gives 1 + 0 = 1, which is odd and takes
        // the lighter shade.
        const Colour checker = ((px / 8 + py / 8) % 2 == 0) ? Hex(0x161616) : Hex(0x242424);
        c.Over(px, py, clear ? checker : Hex(p), 1.0f);
      }
    }
  }
  // The three colours cycle by rectangle index, so consecutive indices differ, and each number tag
  // below reuses its rectangle's outline colour.
  const Colour outlines[3] = {Hex(0xFFE040), Hex(0x40F0FF), Hex(0xFF60E0)};
  for (size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    // Empty or inverted rectangles get neither an outline nor a tag, but they keep their index, so
    // labels still match table positions.
    if (Width(r) <= 0 || Height(r) <= 0) continue;
    const Rect big{r.left * kScale, r.top * kScale, r.right * kScale, r.bottom * kScale};
    c.Frame(big, outlines[i % 3], 0.9f);
  }
  // Numbers last, on small dark tags, so outlines never cover them.
  for (size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    if (Width(r) <= 0 || Height(r) <= 0) continue;
    Ink ink;
    // names must have at least as many entries as rects. If a label cannot be rendered, the whole
    // sheet fails before any file is written.
    if (!InkOf(Face{kNarrowBold, 11}, names[i], 0, &ink)) return false;
    const int x = r.left * kScale + 1, y = r.top * kScale + 1;
    // The dark tag is the ink size plus 2 in each direction, placed one pixel inside the scaled
    // top-left corner. The ink sits one more pixel in, leaving a one-pixel border on every side.
    c.Fill(Rect{x, y, x + ink.mask.w + 2, y + ink.mask.h + 2}, Hex(0x000010));
    c.Paint(ink.mask, x + 1, y + 1, outlines[i % 3]);
  }
  // The canvas holds 32-bit colours and the PNG writer takes RGB565, so each pixel is reduced. The
  // stride is the width because this buffer has no padding.
  std::vector<uint32_t> pixels = c.Pixels();
  std::vector<uint16_t> rgb565(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) rgb565[i] = ToRgb565(pixels[i]);
  if (!plat::WritePngRgb565(path, rgb565.data(), c.width(), c.height(), c.width())) {
    std::fprintf(stderr, "pulsoria_skin_gen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Labels "0" to "n-1", so each label equals the table index of its rectangle.
std::vector<std::string> Numbers(size_t n) {
  std::vector<std::string> out;
  for (size_t i = 0; i < n; ++i) out.push_back(std::to_string(i));
  return out;
}

// The font sheets come first, then one sheet per stored play style. ok is chained, so the first
// failure stops all later sheets.
bool ContactSheets(const SkinPictures& pictures, const std::string& dir) {
  std::vector<Rect> font(g_fontSheetRects, g_fontSheetRects + kFontSheetEntries);
  std::vector<Rect> font2(g_font2SheetRects, g_font2SheetRects + kFont2SheetEntries);
  bool ok = ContactSheet(*pictures.File("font.pic"), font, Numbers(font.size()), dir + "/contact-font.png");
  ok = ok && ContactSheet(*pictures.File("font2.pic"), font2, Numbers(font2.size()), dir + "/contact-font2.png");
  // Two styles share each sheet through style / 2: styles 0 and 1 use the first name, 2 and 3 the
  // second, and 4 and 5 the third. style / 2 must stay below 3 to index this array.
  const char* sheets[3] = {"screen-b.pic", "screen-7.pic", "screen-m.pic"};
  for (int style = 0; style < kStoredPlaySkinTables && ok; ++style) {
    std::vector<Rect> rects;
    // Rectangles are pushed in entry order, so each number equals the entry index within that
    // style's stored table.
    for (int e = 0; e < StoredPlaySkinCount(style); ++e) rects.push_back(PlayEntry(style, e));
    std::vector<std::string> names = Numbers(rects.size());
    // The place of the sheet's play logo, for the jet notes.
    const int jet = style / 2 + 1;
    // jet is 1 for styles 0 and 1, 2 for styles 2 and 3, and 3 for styles 4 and 5. Its rectangle
    // is appended after the numbered ones with the label JET_n.
    rects.push_back(JetRect(jet));
    names.push_back("JET_" + std::to_string(jet));
    const std::string name = sheets[style / 2];
    // The 4-character extension is cut from the sheet name. For example, screen-7.pic at style 3
    // gives contact-screen-7-style3.png.
    ok = ContactSheet(*pictures.File(name), rects, names,
                      dir + "/contact-" + name.substr(0, name.size() - 4) + "-style" + std::to_string(style) + ".png");
  }
  return ok;
}

// ---------------------------------------------------------------- play mock-ups

// A stand-in for a chart's BGA picture (not part of the skin).
void MakeBgaStandIn() {
  // t runs from 0 at the top-left to 1 at the bottom-right, because x + y reaches at most 255 +
  // 255 = 510.
  Canvas c(256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const float t = (x + y) / 510.0f;
      c.Over(x, y, Mix(Hex(0x7A2C90), Hex(0x1C8CA0), t), 1.0f);
    }
  }
  // The circle mask is full picture size, centred at (170,90) with radius 46, so painting it at
  // 0,0 puts the circle in place.
  Mask sun = CircleMask(256, 256, 170, 90, 46);
  c.Paint(sun, 0, 0, Hex(0xFFC868));
  // Six 6-pixel bands sit 14 pixels apart from row 170. Mixing by k / 5 makes the last band fully
  // the second colour.
  for (int k = 0; k < 6; ++k) c.Fill(Box(0, 170 + 14 * k, 256, 6), Mix(Hex(0x301850), Hex(0x102040), k / 5.0f));
  Letter(c, Rect{0, 20, 256, 60}, "BGA", Face{kSansBold, 30}, PlainText(Hex(0xFFFFFF)));
  // The slot is then filled directly with RGB565 values, stepping rows by the surface's pitch.
  CreateSlotSurface(kBgaCompositionSlot, 256, 256, 0);
  Surface* s = SlotSurface(kBgaCompositionSlot);
  const std::vector<uint32_t> px = c.Pixels();
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) s->pixels[y * s->pitch + x] = ToRgb565(px[static_cast<size_t>(y) * 256 + x]);
  }
}

// Reads the play layout most recently loaded by LoadPlaySkinLayout, so it is only meaningful after
// that call for the style being drawn.
const Rect& Skin(int entry) { return g_playSkinRects[entry]; }

// Screen positions for one key style, filled positionally in KeyStyle, so the field order here
// must match those initialiser lists.
struct KeyLayout {
  int panelX;
  int width;       // of the lane area
  // x offset of each lane from panelX. A value of -1 means the style has no such lane, and notes
  // on it are skipped.
  int offsets[9];  // lanes 0 to 8 (-1: not drawn)
  // x offsets from panelX of the separator pieces. Only the first separatorCount entries are used,
  // and shorter initialisers leave the rest zero.
  int separators[7];
  int separatorCount;
  // gaugeBase and pressedBase are the first layout entries of the gauge pieces and the pressed
  // keys. segments is the gauge length, and segments above threshold take the second colour.
  int gaugeBase, pressedBase, segments, threshold;
  int judgeX, scoreX, scoreY, comboX, comboY, gaugeX, gaugeY;
  // Left edge of the 256-pixel BGA picture in the single-player picture.
  int bgaX;
};

// The first player's layout of each key style with the scratch on the right.
KeyLayout KeyStyle(int style) {
  // Values follow declaration order: panelX, width, offsets, separators, separatorCount,
  // gaugeBase, pressedBase, segments, threshold, judgeX, scoreX, scoreY, comboX, comboY, gaugeX,
  // gaugeY, bgaX. Only styles 2 and above give lanes 7 and 8 an offset, and lane 6 is -1 in every
  // style.
  switch (style) {
    case 0:
      return {
          47,  100, {0, 10, 20, 30, 40, 60, -1, -1, -1}, {19, 39, 59}, 3, 40, 52, 66, 46, 36, 169, 418, 169, 386, 21,
          447, 277};
    case 1:
      return {47,
              125,
              {0, 20, 37, 57, 74, 94, -1, -1, -1},
              {19, 36, 56, 73, 93},
              5,
              45,
              57,
              66,
              46,
              48,
              194,
              418,
              194,
              386,
              21,
              447,
              284};
    case 2:
      return {
          31,  117, {0, 10, 20, 30, 40, 80, -1, 50, 60}, {19, 39, 59, 79}, 4, 40, 52, 72, 50, 27, 65, 461, 230, 461, 7,
          427, 272};
    default:
      return {31,
              162,
              {0, 20, 37, 57, 74, 131, -1, 94, 111},
              {19, 36, 56, 73, 93, 110, 130},
              7,
              45,
              57,
              72,
              50,
              50,
              65,
              461,
              230,
              461,
              7,
              427,
              293};
  }
}

// Sprite of a lane: 0 white, 1 black, 2 scratch.
int Sprite(int lane) { return lane == 5 ? 2 : (lane == 1 || lane == 3 || lane == 7) ? 1 : 0; }

// The colour index is added to base: +1 above threshold and +4 from lit onwards. With threshold 46
// and lit 51, segment 40 uses base, 48 uses base+1 and 60 uses base+5. step moves each segment
// down when vertical, otherwise right.
void DrawGauge(int x, int y, int step, bool vertical, int base, int segments, int threshold, int lit) {
  for (int k = 0; k < segments; ++k) {
    int colour = 0;
    if (k > threshold) colour += 1;
    if (k >= lit) colour += 4;
    if (vertical) {
      DrawSlotKeyed(x, y + step * k, Skin(base + colour), kSheetSlot);
    } else {
      DrawSlotKeyed(x + step * k, y, Skin(base + colour), kSheetSlot);
    }
  }
}

// Fixed sample values at fixed spots on the guide panels, shared by the single-player key and scan
// pictures. The five counts are stacked 18 pixels apart from row 384.
void GuideCounters() {
  DrawNumber(375, 437, 1234, 4);
  DrawNumber(359, 456, 84, 3);
  DrawNumber(441, 437, 150, 3);
  DrawNumber(507, 433, 60, 3);
  DrawNumber(504, 457, 42, 3);
  const int counts[5] = {512, 121, 14, 3, 6};
  for (int k = 0; k < 5; ++k) DrawNumber(590, 384 + 18 * k, counts[k], 4);
}

// A single player's key play as the key renderer draws it: background,
// BGA, guide, panel pieces, lanes, beams, bar lines, notes, judgement,
// keys, flashes, gauge and numbers. `twoPlayers` adds the second side.
void KeyPlayMockup(int style, bool twoPlayers) {
  // The layout must be loaded first so that every Skin() call below reads this style's rectangles.
  LoadPlaySkinLayout(style);
  const KeyLayout L = KeyStyle(style);
  // Drawing order is the layering: each later piece covers the earlier ones.
  DrawSlot(0, 0, Rect{0, 0, 640, 480}, kBackgroundSlot);  // the play background
  // With two players the BGA and guide panels are left out, and the guide counters at the end are
  // replaced by the second side's score and combo.
  if (!twoPlayers) {
    DrawSlot(L.bgaX, 81, Rect{0, 0, 256, 256}, kBgaCompositionSlot);
    DrawGuidePanels(false);
  }
  struct Piece {
    int entry, x, y;
  };
  std::vector<Piece> pieces;
  // Panel x of the second side, indexed by style 0 to 3.
  const int secondX[4] = {493, 468, 492, 445};
  switch (style) {
    case 0:
      // Each second-side piece uses the entry one above its first-side counterpart, for example 62
      // and 63.
      pieces = {{62, 5, 442}, {60, 178, 371}, {58, 46, 432}};
      if (twoPlayers) pieces.insert(pieces.end(), {{63, 320, 442}, {61, 385, 371}, {59, 493, 432}});
      break;
    case 1:
      pieces = {{67, 5, 442}, {65, 203, 371}, {63, 46, 432}};
      if (twoPlayers) pieces.insert(pieces.end(), {{68, 320, 442}, {66, 360, 371}, {64, 467, 432}});
      break;
    case 2:
      pieces = {{60, 179, 408}, {62, 0, 421}, {64, 0, 456}};
      if (twoPlayers) pieces.insert(pieces.end(), {{61, 436, 408}, {63, 338, 421}, {65, 338, 456}});
      break;
    default:
      pieces = {{65, 224, 408}, {67, 0, 421}, {69, 0, 456}};
      if (twoPlayers) pieces.insert(pieces.end(), {{66, 391, 408}, {68, 338, 421}, {70, 338, 456}});
      break;
  }
  for (const Piece& p : pieces) DrawSlotKeyed(p.x, p.y, Skin(p.entry), kSheetSlot);
  const int sides = twoPlayers ? 2 : 1;
  // Side frames start at entry 36 for even styles and 41 for odd ones. Side 1 takes the next pair,
  // so style 0 uses 36/37 for the first side and 38/39 for the second. The left frame ends at px
  // because it is shifted left by the width of entry sideBase.
  const int sideBase = style % 2 == 0 ? 36 : 41;
  for (int side = 0; side < sides; ++side) {
    const int px = side == 0 ? L.panelX : secondX[style];
    // Entry 16 is drawn at the panel's top-left before the lane pieces that go over it.
    DrawSlotKeyed(px, 0, Skin(16), kSheetSlot);
    DrawSlotKeyed(px - Width(Skin(sideBase)), 0, Skin(sideBase + 2 * side), kSheetSlot);
    DrawSlotKeyed(px + L.width, 0, Skin(sideBase + 1 + 2 * side), kSheetSlot);
    // Beams of two held keys, one fading.
    const int beamBase[3] = {17, 20, 23};
    const int held[2][2] = {{2, 11}, {5, 7}};  // lane, beam timer
    for (const auto& h : held) {
      const int lane = h[0], base = beamBase[Sprite(lane)], drawn = base + h[1] / 4;
      // The x is shifted by the sheet distance between the drawn frame and frame base+2, so
      // narrower frames keep their sheet alignment. For lane 2 with timer 11, drawn is base+2 and
      // the shift cancels out.
      DrawSlotKeyed(px + L.offsets[lane] - Skin(base + 2).left + Skin(drawn).left, 0, Skin(drawn), kSheetSlot);
    }
    // Separators start one row down, using entry 15.
    for (int k = 0; k < L.separatorCount; ++k) DrawSlotKeyed(px + L.separators[k], 1, Skin(15), kSheetSlot);
    // Bar lines (entry 14) at rows 88 and 280.
    for (int row : {88, 280}) DrawSlotKeyed(px, row, Skin(14), kSheetSlot);
    // Notes: lane, row of the note's position (its top is 9 higher).
    const int notes[][2] = {{0, 60},  {1, 110}, {2, 160}, {5, 200}, {3, 250},
                            {4, 300}, {0, 330}, {2, 384}, {8, 140}, {7, 220}};
    // Note entries are 2 + 4 × sprite + frame: 2–5 white, 6–9 black, 10–13 scratch. frame only
    // advances for notes actually drawn, so the first note (lane 0) uses entry 2 and the second
    // (lane 1) uses 2 + 4 + 1 = 7.
    int frame = 0;
    for (const auto& n : notes) {
      const int lane = n[0];
      if (L.offsets[lane] < 0) continue;
      DrawSlotKeyed(px + L.offsets[lane], n[1] - 9, Skin(2 + Sprite(lane) * 4 + (frame++ % 4)), kSheetSlot);
    }
    // Judgement (GREAT, fourth frame) and combo.
    const int jx = side == 0 ? L.judgeX : 480, row = 280;
    DrawSlotKeyed(jx, row - 45, g_fontSheetRects[7], kFontSheetSlot);
    DrawCombo(jx + 20, row, 128, 4, 7);
    // Keys: the key row and the turntable at row 380, two keys held.
    DrawSlotKeyed(px + L.offsets[5], 380, Skin(1), kSheetSlot);
    DrawSlotKeyed(px + L.offsets[0], 380, Skin(0), kSheetSlot);
    const int pressedLane[2] = {2, 5};
    for (int lane : pressedLane) {
      // The pressed scratch uses order 5 in styles 0 and 1 and order 7 in styles 2 and 3. Ordinary
      // keys use their lane number.
      const int order = lane == 5 ? (style >= 2 ? 7 : 5) : lane;
      DrawSlotKeyed(px + L.offsets[lane], 380, Skin(L.pressedBase + order), kSheetSlot);
    }
    // Styles 2 and 3 also draw pressedBase+5 on lane 7.
    if (style >= 2) DrawSlotKeyed(px + L.offsets[7], 380, Skin(L.pressedBase + 5), kSheetSlot);
    // Flashes: the best judgement on lane 2, the plain one on the scratch.
    DrawSlotKeyed(px + L.offsets[2] - 10, 362, g_fontSheetRects[258], kFontSheetSlot);
    DrawSlotKeyed(px + L.offsets[5] + (style % 2 == 0 ? 10 : 6) - 30, 342, g_fontSheetRects[252], kFontSheetSlot);
  }
  // Gauges and numbers.
  DrawGauge(L.gaugeX, L.gaugeY, 4, false, L.gaugeBase, L.segments, L.threshold, L.segments * 78 / 100);
  DrawNumber(L.scoreX, L.scoreY, 123456, 6);
  DrawNumber(L.comboX, L.comboY, 512, 4);
  // The second gauge runs leftwards from gx in 4-pixel steps and adds 2 to each colour index. It
  // is lit up to segments × 55 / 100, so 66 segments gives 36.
  if (twoPlayers) {
    const int gx[4] = {606, 606, 625, 625};
    for (int k = 0; k < L.segments; ++k) {
      int colour = 2 + (k > L.threshold ? 1 : 0) + (k >= L.segments * 55 / 100 ? 4 : 0);
      DrawSlotKeyed(gx[style] - 4 * k, L.gaugeY, Skin(L.gaugeBase + colour), kSheetSlot);
    }
    // Second-side score and combo positions, indexed by style.
    const int sx[4] = {397, 372, 539, 539}, sy[4] = {418, 418, 461, 461}, cx[4] = {421, 396, 392, 392},
              cy[4] = {386, 386, 461, 461};
    DrawNumber(sx[style], sy[style], 98765, 6);
    DrawNumber(cx[style], cy[style], 77, 4);
  } else {
    GuideCounters();
  }
}

// The scan renderer with one side: scan position 250.
void ScanPlayMockup(int style) {
  LoadPlaySkinLayout(style);
  // row is 0 for style 4 and 1 for style 5. It picks the lane offsets and the strip and frame x
  // positions.
  const int row = style - 4;
  // Left edges of the three lane strips.
  const int x0 = row == 0 ? 35 : 35, x1 = row == 0 ? 104 : 119, x2 = row == 0 ? 173 : 203;
  const int piecesX[4] = {11, row == 0 ? 97 : 112, row == 0 ? 166 : 196, row == 0 ? 235 : 280};
  // Lane offsets 0–5 inside a strip, one set per row. The scratch (lane 5) sits at offset 0.
  const int offsets[2][6] = {{0, 10, 21, 31, 42, 0}, {0, 17, 30, 47, 60, 0}};
  const int scan = 250;
  // Since trunc(-0.9u) is -trunc(0.9u), Y is base + trunc(0.9u), rounded toward zero. For example,
  // Y(108,7) = 108 + trunc(6.3) = 114.
  auto Y = [](int base, int u) { return base - static_cast<int>(std::trunc(-0.9 * u)); };
  DrawSlot(0, 0, Rect{0, 0, 640, 480}, kBackgroundSlot);
  DrawSlot(352, 81, Rect{0, 0, 256, 256}, kBgaCompositionSlot);
  DrawGuidePanels(false);
  // Frame pieces: entry 31 on the left, entry 32 twice between strips, and entry 33 on the right.
  DrawSlotKeyed(piecesX[0], 0, Skin(31), kSheetSlot);
  DrawSlotKeyed(piecesX[1], 0, Skin(32), kSheetSlot);
  DrawSlotKeyed(piecesX[2], 0, Skin(32), kSheetSlot);
  DrawSlotKeyed(piecesX[3], 0, Skin(33), kSheetSlot);
  // Entry 15 is drawn unkeyed at the top-left of each strip.
  for (int x : {x0, x1, x2}) DrawSlot(x, 0, Skin(15), kSheetSlot);
  DrawSlot(x0, Y(104, scan), Skin(34), kSheetSlot);
  // Lanes 1 and 5 take entries 36 and 40 in the first strip and 42 and 46 in the second, both at
  // the scan row.
  for (int lane : {1, 5}) {
    DrawSlotKeyed(x0 + offsets[row][lane], Y(96, scan), Skin(35 + lane), kSheetSlot);
    DrawSlotKeyed(x1 + offsets[row][lane], Y(96, scan), Skin(41 + lane), kSheetSlot);
  }
  // Notes at rows r (as the key renderer computes them), blink off.
  const int notes[][2] = {{5, 300}, {0, 375}, {2, 330}, {1, 420}, {3, 460}, {4, 520}, {0, 560}, {5, 600}};
  for (const auto& n : notes) {
    // sprite is 2 for the scratch and lane % 2 otherwise, so lanes 1 and 3 are black. The note
    // picture is 3 + 4 × sprite: entry 3, 7 or 11.
    const int lane = n[0], sprite = lane == 5 ? 2 : lane % 2;
    // u = scan − 384 + r, so the note at r 300 gets u 166 and is drawn on the second strip at
    // Y(108,166) = 257.
    const int u = scan - 384 + n[1], picture = 3 + 4 * sprite;
    // Only notes whose u is below 75 are also drawn on the third strip, measured from row 453.
    if (u < 75) DrawSlotKeyed(x2 + offsets[row][lane], Y(453, u), Skin(picture), kSheetSlot);
    DrawSlotKeyed(x1 + offsets[row][lane], Y(108, u), Skin(picture), kSheetSlot);
  }
  // A missed note passing as a scan effect, and a recorded press.
  DrawSlotKeyed(x1 + offsets[row][4], Y(108, scan - 393 + 150), Skin(3 + 3), kSheetSlot);
  DrawSlotKeyed(x1 + offsets[row][2], Y(108, scan - 393 + 60), Skin(15 + 2), kSheetSlot);
  const int judgeX = row == 0 ? 73 : 95;
  // Judgement font entry 3 and the combo both follow the scan row, 133 and 173 below the
  // scan-based baseline.
  DrawSlotKeyed(judgeX, Y(133, scan), g_fontSheetRects[3], kFontSheetSlot);
  DrawCombo(judgeX + 20, Y(173, scan), 64, 4, 3);
  // Entries 0, 1 and 2 are drawn unkeyed at the foot of strips 0, 1 and 2.
  for (int k = 0; k < 3; ++k) DrawSlot(k == 0 ? x0 : k == 1 ? x1 : x2, 457, Skin(k), kSheetSlot);
  DrawSlotKeyed(x2, 0, Skin(50), kSheetSlot);
  // The first flash sits at u 246, which gives row 95 + 221 = 316.
  DrawSlotKeyed(x0 + offsets[row][2] - 10, Y(95, scan - 384 + 380), g_fontSheetRects[257], kFontSheetSlot);
  DrawSlotKeyed(x0 + offsets[row][2] - 30, Y(78, scan - 384 + 384), g_fontSheetRects[253], kFontSheetSlot);
  // Vertical gauge going down from (15,35): base 53, 80 segments, threshold 56, lit up to 62.
  // Segment 60 uses entry 54 and segment 70 uses entry 58.
  DrawGauge(15, 35, 4, true, 53, 80, 56, 62);
  const int numberX = row == 0 ? 224 : 241;
  DrawNumber(numberX, 13, 87654, 6);
  DrawNumber(numberX, 44, 321, 4);
  GuideCounters();
}

bool PlayMockups(const SkinPictures& pictures, const std::string& dir) {
  // The BGA picture, font sheet and background are prepared once and reused by every picture
  // below.
  MakeBgaStandIn();
  if (!LoadFile(pictures, "font.pic", kFontSheetSlot) || !LoadFile(pictures, "backgr.bmp", kBackgroundSlot)) return false;
  const char* sheets[3] = {"screen-b.pic", "screen-7.pic", "screen-m.pic"};
  bool ok = true;
  for (int style = 0; style < 6 && ok; ++style) {
    // The sheet slot is reloaded on every pass, even when two styles share a sheet. A failed load
    // still draws, then skips the write and ends the loop.
    ok = LoadFile(pictures, sheets[style / 2], kSheetSlot);
    // The back buffer is cleared before each picture so nothing carries over from the previous
    // one.
    FillRect(BackBuffer(), nullptr, 0);
    if (style < 4) {
      KeyPlayMockup(style, false);
    } else {
      ScanPlayMockup(style);
    }
    ok = ok && WritePng(dir + "/mockup-play-style" + std::to_string(style) + ".png", BackBuffer());
    // Two-player pictures are made only for styles 0 and 3.
    if (style == 0 || style == 3) {
      FillRect(BackBuffer(), nullptr, 0);
      KeyPlayMockup(style, true);
      ok = ok && WritePng(dir + "/mockup-play-style" + std::to_string(style) + "-2p.png", BackBuffer());
    }
  }
  // The jet notes as the game shows them: the built-in picture drawn onto
  // the sheet, then a few notes.
  for (int which = 1; which <= 3 && ok; ++which) {
    // A fresh sheet is loaded so that each jet picture goes onto an unmodified sheet.
    ok = LoadFile(pictures, sheets[which - 1], kSheetSlot);
    const Rect j = JetRect(which);
    // The built-in picture is drawn into the sheet slot at the jet rectangle's top-left. It is
    // found by name only while WriteReview has the built-in table registered, and only kLoaded
    // counts as success.
    ok = ok && LoadResourceBitmap(kSheetSlot, ("JET_" + std::to_string(which)).c_str(), j.left, j.top) == kLoaded;
    FillRect(BackBuffer(), nullptr, 0);
    // Each jet is shown with the first style of its sheet: key style 0, key style 2, then scan
    // style 4.
    if (which < 3) {
      KeyPlayMockup(which == 1 ? 0 : 2, false);
    } else {
      ScanPlayMockup(4);
    }
    ok = ok && WritePng(dir + "/mockup-play-jet" + std::to_string(which) + ".png", BackBuffer());
  }
  return ok;
}

// ---------------------------------------------------------------- menu mock-ups

constexpr uint32_t kWhiteRef = 0xFFFFFF, kYellowRef = 0x00FFFF, kCyanRef = 0xFFFF00;
constexpr const char* kLargeFace = "Times New Roman";
constexpr const char* kListFace = "Small Fonts";

// A black copy is drawn first, moved left and down by shadow, then the coloured text over it in
// the same face.
void ShadowText(int x, int y, int width, const char* text, int height, uint32_t colour, int align, int shadow) {
  DrawFittedText(x - shadow, y + shadow, width, text, height, 0, kLargeFace, align, -1);
  DrawFittedText(x, y, width, text, height, colour, kLargeFace, align, -1);
}

// The logo comes from the sheet slot, where MenuMockups puts the built-in logo for this screen.
void TitleMockup() {
  DrawSlot(0, 0, Rect{0, 0, 640, 480}, kBackgroundSlot);
  DrawSlotKeyed(20, 50, Rect{0, 0, 340, 150}, kSheetSlot);
  const char* entries[6] = {"FREE PLAY", "COURSE PLAY", "PUZZLE PLAY", "OPTION", "SYSTEM", "EXIT"};
  // The second entry is highlighted, and the cursor (font entry 120) sits 45 pixels to its left at
  // the same row, 265 + 25.
  for (int i = 0; i < 6; ++i) DrawLargeText(450, 265 + 25 * i, entries[i], i == 1);
  DrawSlotKeyed(405, 265 + 25, g_fontSheetRects[120], kFontSheetSlot);
  DrawSmallText(240, 430, "<< SELECT GAME STYLE >>");
  const char* styles[5] = {"BEMUSIC", "SEVEN", "SCAN", "LISTEN", "AUTO"};
  // Style names are 120 pixels apart, with the second one highlighted.
  for (int i = 0; i < 5; ++i) DrawLargeText(50 + 120 * i, 450, styles[i], i == 1);
  DrawSmallText(0, 0, "CURRENT SKIN : DEFAULT.QSK");
  DrawSmallText(0, 10, "[F1] -> CHANGE SKIN");
}

void OptionsMockup() {
  DrawSlot(0, 0, Rect{0, 0, 640, 480}, kBackgroundSlot);
  DrawLargeText(247, 50, "SYSTEM OPTION", 0);
  const char* rows[12] = {"COLOR 65536",      "SCREEN WINDOW", "SOUND HIGH QUALITY", "BGA NORMAL",
                          "NOTE SCREEN MASK", "BACKGROUND ON", "JUDGE MSG DOWN",     "GUIDE ON",
                          "TITLESKIP OFF",    "DEFINE KEYS",   "DEFINE JOYPAD",      "EXIT"};
  for (int i = 0; i < 12; ++i) DrawLargeText(260, 100 + 25 * i, rows[i], i == 3);
  // The cursor row is 25 × 7 = 175, the same as 100 + 25 × 3, the highlighted row 3.
  DrawSlotKeyed(215, 25 * (3 + 4), g_fontSheetRects[120], kFontSheetSlot);
}

void SelectMockup() {
  DrawSlot(0, 0, Rect{0, 0, 640, 480}, kBackgroundSlot);
  DrawLargeText(46, 15, "FREE PLAY", 0);
  DrawSmallText(280, 15, "F1  : OPTION");
  DrawSmallText(280, 25, "F2  : SYSTEM");
  DrawSmallText(280, 35, "DEL : DEFAULT");
  // The marker (font2 entry 0) goes on list row 3, at 32 + 10 × 3 = 62, the same row spacing the
  // titles use.
  const int cursor = 3;
  DrawSlotKeyed(457, 32 + 10 * cursor, g_font2SheetRects[0], kSheetSlot);
  DrawSmallText(457, 10, "JUKEBOX : DEMO");
  const char* titles[] = {"Opening Pulse",
                          "Neon Harbour",
                          "Tempo Run (7 keys)",
                          "Glass Garden",
                          "\x8b\xf3\x82\xcc\x89\xcc (Shift-JIS)",
                          "Midnight Ferry",
                          "Two of Us [2P]",
                          "Scan Lines",
                          "Measure of Five",
                          "RANDOM SELECT"};
  // n follows the array, so rows can be added without touching the loop.
  const int n = static_cast<int>(sizeof titles / sizeof titles[0]);
  for (int row = 0; row < n; ++row) {
    // The last row takes kYellowRef, rows 0, 3 and 6 take kCyanRef, and the rest take kWhiteRef.
    const uint32_t colour = row == n - 1 ? kYellowRef : row % 3 == 0 ? kCyanRef : kWhiteRef;
    DrawFittedText(457, 32 + 10 * row, 170, titles[row], 10, colour, kListFace, 0, -1);
  }
  DrawSmallText(460, 464, "tab:JUKE  4/9");
  ShadowText(48, 80, 276, "CHIPTUNE", 24, kWhiteRef, 0, 2);
  ShadowText(324, 80, 93, "BPM 160", 24, kWhiteRef, 2, 2);
  ShadowText(48, 112, 369, "Glass Garden", 64, kWhiteRef, 1, 4);
  ShadowText(48, 184, 369, "Pulsoria Sound Team", 24, kWhiteRef, 2, 2);
  DrawSlotKeyed(32, 224, g_font2SheetRects[1], kSheetSlot);
  for (int k = 0; k < 7; ++k) DrawSlotKeyed(158 + 25 * k, 224, g_font2SheetRects[5], kSheetSlot);
  DrawSlotKeyed(32, 254, g_font2SheetRects[7], kSheetSlot);
  // Entries 9 and 12 are written as 11 − 2 and 11 + 1.
  DrawSlotKeyed(184, 254, g_font2SheetRects[11 - 2], kSheetSlot);
  DrawSlotKeyed(32, 285, g_font2SheetRects[11 + 1], kSheetSlot);
  const int icons[5] = {16, 19, 21, 23, 26};
  // Five icon entries spaced 67 pixels apart from x 99.
  for (int k = 0; k < 5; ++k) DrawSlotKeyed(99 + 67 * k, 285, g_font2SheetRects[icons[k]], kSheetSlot);
  DrawSmallText(32, 340, "PLAY OPTION");
  const char* labels[9] = {"lINEFORM", "gAUGE", "sPEED", "oBJECT", "vIEW", "aUTOPLAY", "rEPLAY", "tWOPLAY", "bATTLE"};
  const char* values[9] = {"HALF", "GROOVE", "X2", "MIRROR", "normal", "off", "off", "normal", "off"};
  for (int k = 0; k < 9; ++k) {
    DrawSmallText(32, 358 + 12 * k, labels[k]);
    DrawSmallText(113, 358 + 12 * k, values[k]);
  }
  DrawSmallText(204, 340, "  NAME  SCORE  EXP R MODE");
  DrawSmallText(204, 358, "1 PULS 187654 1532 A B-2M.");
  DrawSmallText(204, 370, "2 ORIA 164200 1301 B S-...");
  DrawSmallText(199, 458, "perfect");
  DrawSmallText(271, 469, "shake");
}

void ResultMockup() {
  DrawSlot(0, 0, Rect{0, 0, 640, 480}, kBackgroundSlot);
  // Eight rows with label entries 30 to 37, and a larger gap before the last two rows.
  const int rowsY[8] = {110, 136, 162, 188, 214, 240, 274, 300};
  const int labels[8] = {30, 31, 32, 33, 34, 35, 36, 37};
  const int values[2][8] = {{742, 512, 180, 31, 8, 11, 377, 1204}, {742, 402, 250, 60, 14, 16, 133, 1054}};
  const int grades[2] = {1, 3};
  const int scores[2] = {183240, 141980};
  for (int p = 0; p < 2; ++p) {
    const int lx = p == 0 ? 48 : 368, nx = p == 0 ? 200 : 520;
    DrawSlotKeyed(p == 0 ? 90 : 410, 80, g_font2SheetRects[66 + p], kSheetSlot);
    for (int r = 0; r < 8; ++r) {
      DrawSlotKeyed(lx, rowsY[r], g_font2SheetRects[labels[r]], kSheetSlot);
      const std::string digits = std::to_string(values[p][r]);
      // Digits come from font2 entries 39 + digit and are right-aligned in four 16-pixel cells.
      // 742 has 3 digits, so it starts at nx + 16, and 1204 starts at nx.
      int x = nx + 16 * (4 - static_cast<int>(digits.size()));
      for (char ch : digits) {
        DrawSlotKeyed(x, rowsY[r], g_font2SheetRects[39 + ch - '0'], kSheetSlot);
        x += 16;
      }
    }
    // Score label entry 38. %6d pads to six characters, and 183240 fills the six exactly within
    // the 8-byte buffer.
    DrawSlotKeyed(lx, 344, g_font2SheetRects[38], kSheetSlot);
    char score[8];
    std::snprintf(score, sizeof score, "%6d", scores[p]);
    DrawFont2Text(lx + 76, 370, score, 0);
    DrawSlotKeyed(lx, 426, g_font2SheetRects[29], kSheetSlot);
    // Grade entries are 59 + grade, so 60 for the first player and 62 for the second.
    DrawSlotKeyed(lx + 164, 420, g_font2SheetRects[59 + grades[p]], kSheetSlot);
  }
  DrawSmallText(8, 470, "PUSH [tab] TO PLAY AGAIN");
}

void NameEntryMockup() {
  DrawSlot(0, 0, Rect{0, 0, 640, 480}, kBackgroundSlot);
  DrawSlotKeyed(90, 80, g_font2SheetRects[66], kSheetSlot);
  // With integer division, 320 − 13 × 13 / 2 = 236 and 320 − 15 × 13 / 2 = 223.
  DrawLargeText(320 - 13 * 13 / 2, 120, "YOU RANKED 2ND", 0);
  DrawLargeText(320 - 15 * 13 / 2, 150, "INPUT YOUR NAME", 1);
  DrawLargeText(340, 200, "PUL", 0);
  // The cursor goes three 24-pixel cells after the x where "PUL" starts.
  DrawSlotKeyed(340 + 24 * 3, 200, g_fontSheetRects[120], kFontSheetSlot);
}

void CourseResultMockup() {
  DrawSlot(0, 0, Rect{0, 0, 640, 480}, kBackgroundSlot);
  // Six column headers, font2 entries 95 to 100, 80 pixels apart.
  for (int i = 0; i < 6; ++i) DrawSlotKeyed(152 + 80 * i, 90, g_font2SheetRects[95 + i], kSheetSlot);
  const int rowsY[7] = {120, 146, 172, 198, 224, 250, 276};
  for (int r = 0; r < 7; ++r) {
    // Rows 0 to 5 take label entries 30 to 35, and the last row takes 37.
    DrawSlotKeyed(8, rowsY[r], g_font2SheetRects[30 + (r == 6 ? 7 : r)], kSheetSlot);
    for (int col = 0; col < 6; ++col) {
      // The last column is 2345 − 300r and the others are 400 − 50r − 7·col. For r 2, col 3 that
      // is 400 − 100 − 21 = 279. Digits start at the column's left, unpadded.
      const std::string digits = std::to_string(col == 5 ? 2345 - r * 300 : 400 - r * 50 - col * 7);
      int x = 148 + 80 * col;
      for (char ch : digits) {
        DrawSlotKeyed(x, rowsY[r], g_font2SheetRects[39 + ch - '0'], kSheetSlot);
        x += 16;
      }
    }
  }
  DrawSlotKeyed(8, 302, g_font2SheetRects[36], kSheetSlot);
  DrawFont2Text(548 - 24, 302, "812", 0);
  DrawSlotKeyed(48, 334, g_font2SheetRects[38], kSheetSlot);
  DrawFont2Text(124, 360, "812345", 0);
  DrawSlotKeyed(48, 416, g_font2SheetRects[29], kSheetSlot);
  // Grade entry 61, with label 29 beside it.
  DrawSlotKeyed(212, 410, g_font2SheetRects[59 + 2], kSheetSlot);
}

void LoadingMockup() {
  DrawSlot(0, 0, Rect{0, 0, 640, 480}, kBackgroundSlot);
  // Three texts 480 wide from x 80, with 1 passed as the alignment.
  DrawFittedText(80, 70, 480, "CHIPTUNE", 30, kWhiteRef, kLargeFace, 1, -1);
  DrawFittedText(80, 200, 480, "Glass Garden", 60, kWhiteRef, kLargeFace, 1, -1);
  DrawFittedText(80, 370, 480, "Pulsoria Sound Team", 30, kWhiteRef, kLargeFace, 1, -1);
}

void ListenMockup() {
  // The side strips are copied from the background at their own places. Only the BGA picture goes
  // through StretchSlot.
  DrawSlot(0, 0, Rect{0, 0, 80, 480}, kBackgroundSlot);
  DrawSlot(560, 0, Rect{560, 0, 640, 480}, kBackgroundSlot);
  StretchSlot(80, 0, 560, 480, Rect{0, 0, 256, 256}, kBgaCompositionSlot);
}

bool MenuMockups(const SkinPictures& pictures, const std::string& dir) {
  // The font sheet goes in once. Each screen then loads its own background and, when sheet is set,
  // font2; otherwise it gets a new blank sheet slot with the built-in logo at its origin. The
  // first failure returns false, and slots are left for WriteReview to release.
  if (!LoadFile(pictures, "font.pic", kFontSheetSlot)) return false;
  struct Screen {
    const char* name;
    const char* background;
    const char* sheet;  // into slot 1 (font2, or the logo)
    void (*draw)();
  } screens[] = {
      {"title", "title.pic", nullptr, TitleMockup},
      {"options", "title.pic", nullptr, OptionsMockup},
      {"select", "select.pic", "font2.pic", SelectMockup},
      {"result", "result.pic", "font2.pic", ResultMockup},
      {"name-entry", "result.pic", "font2.pic", NameEntryMockup},
      {"course-result", "result.pic", "font2.pic", CourseResultMockup},
      {"loading", "loading.pic", nullptr, LoadingMockup},
      {"listen", "listen.pic", nullptr, ListenMockup},
  };
  for (const Screen& s : screens) {
    if (!LoadFile(pictures, s.background, kBackgroundSlot)) return false;
    if (s.sheet != nullptr) {
      if (!LoadFile(pictures, s.sheet, kSheetSlot)) return false;
    } else {
      CreateSlotSurface(kSheetSlot, kScreenW, kScreenH, 0);
      // The result of this load is not checked, so a missing logo still produces the picture.
      LoadResourceBitmap(kSheetSlot, "LOGOBITMAP", 0, 0);
    }
    FillRect(BackBuffer(), nullptr, 0);
    s.draw();
    if (!WritePng(dir + "/mockup-" + s.name + ".png", BackBuffer())) return false;
  }
  // The notice screen: the built-in picture in slot 0.
  CreateSlotSurface(kBackgroundSlot, kScreenW, kScreenH, 0);
  if (LoadResourceBitmap(kBackgroundSlot, "NOTICE", 0, 0) != kLoaded) return false;
  return WritePng(dir + "/mockup-notice.png", SlotSurface(kBackgroundSlot));
}

// Each built-in picture on its own, small ones enlarged (transparent black
// shown as the dark checker of the contact sheets).
bool BuiltInSheets(const SkinPictures& pictures, const std::string& dir) {
  for (const Picture& p : pictures.builtIns) {
    // Widths up to 64 are scaled 4 times, up to 160 twice, and wider ones are not scaled, so a
    // 48-pixel picture comes out 192 wide. Pixels repeat by dividing output coordinates by scale.
    const int scale = p.width <= 64 ? 4 : p.width <= 160 ? 2 : 1;
    std::vector<uint16_t> out(static_cast<size_t>(p.width * scale) * p.height * scale);
    for (int y = 0; y < p.height * scale; ++y) {
      for (int x = 0; x < p.width * scale; ++x) {
        const uint16_t c = ToRgb565(p.pixels[static_cast<size_t>(y / scale) * p.width + x / scale]);
        // RGB565 zero becomes the 8-pixel checker in output coordinates, given here directly as
        // RGB565 values.
        out[static_cast<size_t>(y) * p.width * scale + x] = c != 0 ? c : ((x / 8 + y / 8) % 2 == 0 ? 0x10A2 : 0x2124);
      }
    }
    const std::string path = dir + "/builtin-" + p.name + ".png";
    if (!plat::WritePngRgb565(path, out.data(), p.width * scale, p.height * scale, p.width * scale)) {
      std::fprintf(stderr, "pulsoria_skin_gen: cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

bool WriteReview(const SkinPictures& pictures, const std::string& dir) {
  // The contact sheets and built-in sheets need only the pictures. The mock-ups below also need
  // the built-ins registered.
  if (!ContactSheets(pictures, dir) || !BuiltInSheets(pictures, dir)) return false;
  // The built-in pictures, as the game's loaders find them.
  std::vector<std::vector<uint8_t>> encoded;
  // table holds raw pointers into encoded and into the picture names, so both must outlive every
  // lookup, up to the reset below.
  std::vector<BuiltInPicture> table;
  for (const Picture& p : pictures.builtIns) {
    encoded.emplace_back();
    // Encoding failure returns before anything is registered.
    if (!EncodeIndexed(p, &encoded.back(), false)) return false;
  }
  for (size_t i = 0; i < encoded.size(); ++i) {
    table.push_back(BuiltInPicture{pictures.builtIns[i].name.c_str(), encoded[i].data(), encoded[i].size()});
  }
  // From here the game's resource loader finds the built-ins by name, such as JET_n, LOGOBITMAP
  // and NOTICE.
  SetBuiltInPictures(table.data(), static_cast<int>(table.size()));
  const bool ok = PlayMockups(pictures, dir) && MenuMockups(pictures, dir);
  // The registration is cleared and every slot released whether or not the mock-ups succeeded, so
  // nothing refers to encoded after this function returns.
  SetBuiltInPictures(nullptr, 0);
  for (int slot = 0; slot < kSurfaceSlots; ++slot) ReleaseSlotSurface(slot);
  return ok;
}

}  // namespace skin
