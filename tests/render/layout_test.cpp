#include "render/layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::string Show(const Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}
Rect Stored(int style, int entry) {
  const SkinQuad& q = StoredPlaySkinTable(style)[entry];
  return Rect{q.left, q.top, q.right, q.bottom};
}
int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }
bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFontLayouts();
    ResetPlaySkinLayout();
    BuildFontLayouts();
  }
  void TearDown() override {
    ResetFontLayouts();
    ResetPlaySkinLayout();
  }
};

TEST_F(LayoutTest, FontSheetEntries) {
  struct Case {
    int entry;
    Rect rect;
  } cases[] = {
      {109, {326, 1, 338, 23}},    // large "Z"
      {110, {339, 1, 351, 23}},    // large "0"
      {140, {66, 251, 78, 268}},   // number digit "5"
      {0, {1, 69, 126, 101}},      // first judgement picture
      {16, {505, 69, 630, 101}},   // the miss picture: column 4, row 0
      {19, {505, 168, 630, 200}},  // last judgement picture
      {20, {1, 47, 9, 57}},        // small "!"
      {83, {568, 47, 576, 57}},    // small code 96
      {84, {1, 1, 13, 23}},        // large "A"
      {124, {171, 224, 238, 250}},
      {125, {1, 224, 17, 250}},    // combo "0"
      {134, {154, 224, 170, 250}}, // combo "9"
      {145, {131, 251, 143, 268}},
      {151, {1, 58, 9, 68}},       // small "a"
      {176, {226, 58, 234, 68}},   // small "z"
      {215, {1, 24, 13, 46}},      // large "A", second colour
      {250, {456, 24, 468, 46}},   // large "9", second colour
      {256, {406, 290, 486, 370}}, // hit flash frame 5
      {262, {446, 249, 486, 289}}, // best hit flash frame 5
      {263, {1, 371, 321, 423}},
      {265, {255, 424, 575, 474}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Same(g_fontSheetRects[c.entry], c.rect)) << c.entry << ": " << Show(g_fontSheetRects[c.entry]);
  }
  for (int e = 0; e < kFontSheetEntries; ++e) {
    const Rect& r = g_fontSheetRects[e];
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= 640 && r.bottom <= 480)
        << e << ": " << Show(r);
  }
}

TEST_F(LayoutTest, SecondFontSheetAndTiles) {
  struct Case {
    int entry;
    Rect rect;
  } cases[] = {
      {0, {1, 1, 171, 11}},       {2, {126, 12, 151, 37}},    {6, {230, 12, 255, 37}},
      {11, {472, 42, 579, 71}},   {20, {529, 72, 594, 97}},   {28, {463, 98, 528, 123}},
      {30, {1, 149, 117, 173}},   {38, {1, 349, 117, 373}},   {49, {132, 207, 155, 243}},
      {58, {348, 207, 371, 243}}, {65, {462, 124, 516, 181}}, {67, {1, 399, 117, 423}},
      {68, {132, 244, 155, 280}}, {80, {420, 244, 443, 280}}, {81, {132, 281, 155, 317}},
      {93, {420, 281, 443, 317}}, {94, {444, 281, 467, 317}}, {100, {437, 318, 497, 340}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Same(g_font2SheetRects[c.entry], c.rect)) << c.entry << ": " << Show(g_font2SheetRects[c.entry]);
  }
  EXPECT_TRUE(Same(g_tileRects[0], Rect{128, 0, 256, 256}));
  EXPECT_TRUE(Same(g_tileRects[1], Rect{0, 0, 256, 226}));
  EXPECT_TRUE(Same(g_tileRects[2], Rect{128, 0, 256, 226}));
}

TEST_F(LayoutTest, StoredTablesHaveTheirSizes) {
  const int counts[] = {64, 69, 67, 72, 67, 67};
  for (int style = 0; style < 6; ++style) {
    EXPECT_EQ(StoredPlaySkinCount(style), counts[style]);
    EXPECT_NE(StoredPlaySkinTable(style), nullptr);
  }
  EXPECT_EQ(StoredPlaySkinCount(6), 0);
  EXPECT_EQ(StoredPlaySkinTable(6), nullptr);
  EXPECT_EQ(StoredPlaySkinCount(-1), 0);
}

TEST_F(LayoutTest, StyleZeroAsGiven) {
  struct Case {
    int entry;
    Rect rect;
  } cases[] = {
      {0, {65, 1, 125, 53}},      {1, {126, 1, 166, 53}},     {2, {65, 213, 84, 227}},    {5, {65, 258, 84, 272}},
      {9, {85, 258, 104, 272}},   {13, {122, 258, 162, 272}}, {14, {283, 387, 383, 388}}, {15, {539, 1, 540, 381}},
      {16, {283, 1, 383, 386}},   {19, {409, 1, 428, 381}},   {22, {429, 1, 448, 381}},   {25, {466, 1, 506, 381}},
      {30, {65, 333, 84, 347}},   {35, {102, 333, 142, 347}}, {39, {251, 1, 282, 443}},   {40, {541, 1, 554, 21}},
      {45, {555, 22, 568, 42}},   {51, {583, 43, 596, 63}},   {57, {167, 54, 207, 106}},  {58, {1, 444, 102, 454}},
      {61, {142, 372, 219, 443}}, {63, {283, 428, 598, 466}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Same(Stored(0, c.entry), c.rect)) << c.entry << ": " << Show(Stored(0, c.entry));
  }
}

TEST_F(LayoutTest, OtherStylesAgreeWithTheirTellingRows) {
  // Style 1 notes are 19, 16 and 31 wide at left 65, 105 and 163.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Stored(1, 2 + k).left, 65);
    EXPECT_EQ(Width(Stored(1, 2 + k)), 19);
    EXPECT_EQ(Stored(1, 6 + k).left, 105);
    EXPECT_EQ(Width(Stored(1, 6 + k)), 16);
    EXPECT_EQ(Stored(1, 10 + k).left, 163);
    EXPECT_EQ(Width(Stored(1, 10 + k)), 31);
  }
  EXPECT_TRUE(Same(Stored(2, 16), Rect{296, 1, 413, 386}));
  for (int c = 0; c < 12; ++c) {
    const Rect g = Stored(2, 40 + c);
    EXPECT_GE(g.left, 588);
    EXPECT_EQ(Width(g), 8);
    EXPECT_EQ(Height(g), 18);
  }
  EXPECT_EQ(Stored(2, 40).left, 588);
  EXPECT_TRUE(Same(Stored(3, 16), Rect{296, 1, 458, 386}));
  EXPECT_TRUE(Same(Stored(4, 0), Rect{58, 0, 120, 23}));
  EXPECT_TRUE(Same(Stored(4, 1), Rect{58, 24, 120, 47}));
  EXPECT_TRUE(Same(Stored(4, 2), Rect{58, 48, 120, 71}));
  EXPECT_TRUE(Same(Stored(4, 15), Rect{420, 0, 482, 457}));
  // The striped lane background of the scan styles copies row 458 of these
  // columns: the lane backgrounds must start there.
  EXPECT_TRUE(Same(Stored(5, 15), Rect{342, 0, 419, 457}));
}

// Widths the renderers' lane offsets ask for.
TEST_F(LayoutTest, PicturesFitTheLaneGeometry) {
  struct Case {
    int style;
    int laneArea, keys, scratch, white, black, scratchNote;
  } cases[] = {
      {0, 100, 60, 40, 19, 19, 40},
      {1, 125, 94, 31, 19, 16, 31},
      {2, 117, 80, 36, 19, 19, 36},
      {3, 162, 131, 31, 19, 16, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(Width(Stored(c.style, 16)), c.laneArea);
    EXPECT_EQ(Width(Stored(c.style, 14)), c.laneArea);
    EXPECT_EQ(Width(Stored(c.style, 0)), c.keys);
    EXPECT_EQ(Width(Stored(c.style, 1)), c.scratch);
    EXPECT_EQ(Width(Stored(c.style, 2)), c.white);
    EXPECT_EQ(Width(Stored(c.style, 6)), c.black);
    EXPECT_EQ(Width(Stored(c.style, 10)), c.scratchNote);
    // Beam frames: the widest of each group is the note's width, the narrower
    // frames sit in its middle (the renderer aligns them by the widest).
    const int widest[] = {c.white, c.black, c.scratchNote};
    for (int g = 0; g < 3; ++g) {
      Rect a = Stored(c.style, 17 + 3 * g), b = Stored(c.style, 18 + 3 * g), w = Stored(c.style, 19 + 3 * g);
      EXPECT_EQ(Width(w), widest[g]) << g;
      EXPECT_LT(Width(a), Width(b));
      EXPECT_LT(Width(b), Width(w));
      EXPECT_LE(std::abs((a.left + a.right) - (w.left + w.right)), 1) << g;
      EXPECT_LE(std::abs((b.left + b.right) - (w.left + w.right)), 1) << g;
    }
  }
  // Scan styles: panels 62 and 77 wide; the scratch note covers the panel.
  for (int style : {4, 5}) {
    int panel = style == 4 ? 62 : 77;
    EXPECT_EQ(Width(Stored(style, 15)), panel);
    for (int e : {0, 1, 2, 11, 12, 13, 14, 26, 34, 40, 46, 65, 66}) EXPECT_EQ(Width(Stored(style, e)), panel) << e;
    EXPECT_EQ(Width(Stored(style, 52)), 2 * panel);
  }
}

// Pictures of one sheet do not overlap, except where both styles of the sheet
// cut the same picture wider or narrower (lane background and bar line) and
// the nested frames of one key beam.
TEST_F(LayoutTest, PicturesOfASheetDoNotOverlap) {
  const int sheets[3][2] = {{0, 1}, {2, 3}, {4, 5}};
  auto group = [](int style, int entry) {
    if (style <= 3 && (entry == 14 || entry == 16)) return 100 + entry;
    if (style <= 3 && entry >= 17 && entry <= 25) return 200 + (entry - 17) / 3;
    return -1;
  };
  for (const auto& sheet : sheets) {
    for (int sa : sheet) {
      for (int ea = 0; ea < StoredPlaySkinCount(sa); ++ea) {
        Rect a = Stored(sa, ea);
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.left < a.right && a.top < a.bottom && a.right <= 640 &&
                    a.bottom <= 480)
            << sa << "/" << ea;
        for (int sb : sheet) {
          for (int eb = 0; eb < StoredPlaySkinCount(sb); ++eb) {
            if (sa == sb && ea == eb) continue;
            Rect b = Stored(sb, eb);
            if (Same(a, b) || !Overlap(a, b)) continue;
            EXPECT_TRUE(group(sa, ea) >= 0 && group(sa, ea) == group(sb, eb))
                << "style " << sa << " entry " << ea << " " << Show(a) << " overlaps style " << sb << " entry " << eb
                << " " << Show(b);
          }
        }
      }
    }
  }
}

// Every picture drawn at a fixed place stays on the screen (the copies do not
// clip: a picture reaching past the edge would not be drawn at all).
TEST_F(LayoutTest, FixedPlacesKeepPicturesOnTheScreen) {
  struct Place {
    int style, entry, x, y;
  } places[] = {
      // Panel pieces of the key renderer: single, two-player and double.
      {0, 62, 5, 442}, {0, 60, 178, 371}, {0, 58, 46, 432}, {0, 63, 320, 442}, {0, 61, 385, 371}, {0, 59, 493, 432},
      {0, 60, 261, 371}, {0, 58, 30, 432}, {0, 59, 130, 432},
      {1, 67, 5, 442}, {1, 65, 203, 371}, {1, 63, 46, 432}, {1, 68, 320, 442}, {1, 66, 360, 371}, {1, 64, 467, 432},
      {1, 63, 31, 432}, {1, 64, 157, 432}, {1, 65, 311, 371},
      {2, 60, 179, 408}, {2, 62, 0, 421}, {2, 64, 0, 456}, {2, 61, 436, 408}, {2, 63, 338, 421}, {2, 65, 338, 456},
      {2, 60, 295, 408}, {2, 66, 283, 421},
      {3, 65, 224, 408}, {3, 67, 0, 421}, {3, 69, 0, 456}, {3, 66, 391, 408}, {3, 68, 338, 421}, {3, 70, 338, 456},
      {3, 65, 385, 408}, {3, 71, 283, 421},
      // Lane backgrounds at the second panel's x, keys at row 380.
      {0, 16, 493, 0}, {1, 16, 468, 0}, {2, 16, 492, 0}, {3, 16, 445, 0},
      {0, 0, 493, 380}, {1, 0, 468 + 31, 380}, {2, 0, 492 + 37, 380}, {3, 0, 445 + 31, 380},
      {1, 1, 468 + 94, 380}, {2, 1, 492 + 80, 380}, {3, 1, 445 + 131, 380},
      // Lane sides beside the panels.
      {0, 37, 493 + 100, 0}, {1, 42, 468 + 125, 0}, {2, 37, 492 + 117, 0}, {3, 42, 445 + 162, 0},
      // Gauges: the last segment of the first player and the second's leftmost.
      {0, 51, 21 + 4 * 65, 447}, {1, 56, 21 + 4 * 65, 447}, {2, 51, 7 + 4 * 71, 427}, {3, 56, 625, 427},
      {2, 51, 625, 427}, {0, 51, 606, 447},
      // Scan screen: panel pieces, bottoms, lane backgrounds, centre pieces.
      {4, 31, 11, 0}, {4, 33, 235, 0}, {4, 47, 605, 0}, {4, 49, 381, 0}, {4, 33, 421, 0},
      {5, 31, 11, 0}, {5, 33, 280, 0}, {5, 47, 605, 0}, {5, 49, 336, 0}, {5, 33, 511, 0},
      {4, 2, 173, 457}, {4, 0, 543, 457}, {4, 2, 359, 457}, {5, 2, 203, 457}, {5, 0, 528, 457}, {5, 2, 434, 457},
      {4, 15, 543, 0}, {5, 15, 528, 0},
      {4, 50, 173, 0}, {5, 50, 203, 0}, {4, 52, 297, 0}, {5, 52, 357, 0}, {4, 51, 337, 0}, {5, 51, 320, 0},
      // Scan line and key beams at the lowest scan position (384).
      {4, 34, 543, 104 + 345}, {5, 34, 528, 104 + 345}, {4, 65, 35, 104 + 345}, {5, 66, 273, 104 + 345},
      {4, 40, 543, 96 + 345}, {5, 46, 444, 96 + 345},
      // Scan gauges: segment 79 of both players.
      {4, 64, 15, 35 + 4 * 79}, {5, 64, 610, 35 + 4 * 79},
  };
  for (const Place& p : places) {
    Rect r = Stored(p.style, p.entry);
    EXPECT_LE(p.x + Width(r), 640) << "style " << p.style << " entry " << p.entry << " at " << p.x;
    EXPECT_LE(p.y + Height(r), 480) << "style " << p.style << " entry " << p.entry << " at " << p.y;
  }
}

TEST_F(LayoutTest, LoadPlaySkinLayoutKeepsEntriesPastTheStoredCount) {
  LoadPlaySkinLayout(3);
  EXPECT_TRUE(Same(g_playSkinRects[71], Stored(3, 71)));
  EXPECT_TRUE(Same(g_playSkinRects[16], Rect{296, 1, 458, 386}));
  LoadPlaySkinLayout(0);
  EXPECT_TRUE(Same(g_playSkinRects[16], Rect{283, 1, 383, 386}));
  EXPECT_TRUE(Same(g_playSkinRects[63], Stored(0, 63)));
  EXPECT_TRUE(Same(g_playSkinRects[64], Stored(3, 64)));  // left from style 3
  EXPECT_TRUE(Same(g_playSkinRects[71], Stored(3, 71)));
  LoadPlaySkinLayout(6);  // the listen style has no table
  EXPECT_TRUE(Same(g_playSkinRects[0], Stored(0, 0)));
}

}  // namespace
