/*
 * Exercises the text drawing: picture numbers of the bitmap fonts, strings drawn from sheets
 * painted in marker colours, face lookup by name, the Korean character-set option, narrowing of
 * scaled text until it fits, alignment and blending, drawing to slots, headless output to a PNG,
 * and cutting text at whole characters. Each test starts from a reset display and freshly built
 * font layouts, so the sheet rectangle tables are filled before any test reads them. Results are
 * checked by reading pixels back from the back buffer or a slot surface.
 */
#include "gfx/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gfx/display.h"
#include "platform/fonts.h"
#include "platform/png.h"
#include "render/layout.h"
#include "test_support.h"

namespace {

// "夜桜のうた" in Shift-JIS and "밤하늘" in the Korean code page.
const char kJapaneseTitle[] = "\x96\xE9\x8D\xF7\x82\xCC\x82\xA4\x82\xBD";
// Six bytes, used as double-byte text only while the Korean option is on.
const char kKoreanTitle[] = "\xB9\xE3\xC7\xCF\xB4\xC3";

// Indexes the back buffer as rows of kScreenW pixels, so x and y must lie on the screen.
uint16_t Back(int x, int y) { return BackBuffer()->pixels[y * kScreenW + x]; }

// A colour that names a picture of a sheet.
uint16_t Marker(int entry) { return static_cast<uint16_t>(0x0800 + entry); }

// Both SetUp and TearDown reset the display and the font layouts, so no surface or layout carries
// over from one test to the next.
class TextTest : public ::testing::Test {
 protected:
  // The reset comes before BuildFontLayouts so the tables are rebuilt from nothing each time.
  void SetUp() override {
    ResetDisplay();
    ResetFontLayouts();
    BuildFontLayouts();
  }
  void TearDown() override {
    ResetDisplay();
    ResetFontLayouts();
  }
  // Fills each listed picture of the sheet in `slot` with its marker colour.
  static void PaintSheet(int slot, const Rect* table, std::initializer_list<int> entries) {
    // A fatal assertion here only returns from this helper, as gtest does in helper functions; the
    // calling test goes on.
    ASSERT_EQ(CreateSlotSurface(slot, 640, 480, 0), 1);
    // Each entry gets its own colour, e.g. entry 84 becomes 0x0800 + 84 = 0x0854, so a drawn pixel
    // shows which picture was copied.
    for (int e : entries) ASSERT_EQ(FillRect(SlotSurface(slot), &table[e], Marker(e)), 1);
  }
  // Bounding columns of the pixels that differ from `background` in rows y0..y1.
  static void InkColumns(uint16_t background, int y0, int y1, int* left, int* right, int x0 = 0,
                         int x1 = kScreenW) {
    *left = kScreenW;
    *right = -1;
    // Rows run from y0 up to but not including y1; when nothing differs, right stays -1 below
    // left, which the callers test with right >= left.
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (Back(x, y) != background) {
          *left = std::min(*left, x);
          *right = std::max(*right, x);
        }
      }
    }
  }
};

// A lookup returns -1 where a character has no picture; the bool selects the second colour.
TEST_F(TextTest, PictureNumbersOfTheBitmapFonts) {
  // SmallTextPicture takes no second argument, so its cases wrap it in captureless lambdas that
  // convert to the same function-pointer type.
  struct Case {
    int (*picture)(unsigned char, bool);
    unsigned char c;
    bool second;
    int want;
  } cases[] = {
      {[](unsigned char c, bool) { return SmallTextPicture(c); }, '!', false, 20},
      {[](unsigned char c, bool) { return SmallTextPicture(c); }, '^', false, 81},
      {[](unsigned char c, bool) { return SmallTextPicture(c); }, 'a', false, 151},
      {[](unsigned char c, bool) { return SmallTextPicture(c); }, 'z', false, 176},
      {[](unsigned char c, bool) { return SmallTextPicture(c); }, ' ', false, -1},
      {[](unsigned char c, bool) { return SmallTextPicture(c); }, '_', false, -1},
      {[](unsigned char c, bool) { return SmallTextPicture(c); }, 0x82, false, -1},
      {&LargeTextPicture, 'Z', false, 109},
      {&LargeTextPicture, '0', false, 110},
      {&LargeTextPicture, 'A', true, 215},
      {&LargeTextPicture, '9', true, 250},
      {&LargeTextPicture, 'a', false, -1},
      {&LargeTextPicture, ' ', true, -1},
      {&Font2Picture, '0', false, 49},
      {&Font2Picture, 'A', false, 68},
      {&Font2Picture, 'N', false, 81},
      {&Font2Picture, 'Z', false, 93},
      {&Font2Picture, 'A', true, 199},
  };
  for (const Case& c : cases) EXPECT_EQ(c.picture(c.c, c.second), c.want) << c.c << " " << c.second;
}

TEST_F(TextTest, LargeTextLeavesAnEmptyCellForASpace) {
  // Sheet 3 carries the large font: 84 and 85 are "A" and "B", 111 is "1", and 215 is "A" in the
  // second colour.
  PaintSheet(3, g_fontSheetRects, {84, 85, 111, 215});
  // A null rectangle fills the whole back buffer, so any pixel left at 0x0101 was not drawn.
  ASSERT_EQ(FillRect(BackBuffer(), nullptr, 0x0101), 1);
  DrawLargeText(100, 50, "A1 B", 0);
  EXPECT_EQ(Back(100, 50), Marker(84));
  // Columns 100 to 111 and rows 50 to 71 give the 12 x 22 cell.
  EXPECT_EQ(Back(111, 71), Marker(84));   // the whole 12 x 22 cell
  EXPECT_EQ(Back(112, 50), 0x0101);       // the pen moves 13
  EXPECT_EQ(Back(113, 50), Marker(111));  // "1"
  // With a pen step of 13, "A" starts at 100, "1" at 113, the space covers 126 to 138, and "B"
  // starts at 139.
  for (int x = 126; x < 139; ++x) EXPECT_EQ(Back(x, 60), 0x0101) << x;  // the space
  EXPECT_EQ(Back(139, 50), Marker(85));   // "B"
  DrawLargeText(100, 100, "A", 1);
  EXPECT_EQ(Back(100, 100), Marker(215));
}

// Small text and the second font read from sheets 3 and 1 respectively.
TEST_F(TextTest, SmallTextAndTheSecondFont) {
  PaintSheet(3, g_fontSheetRects, {20, 151});
  ASSERT_EQ(FillRect(BackBuffer(), nullptr, 0x0101), 1);
  DrawSmallText(10, 10, "a!");
  EXPECT_EQ(Back(10, 10), Marker(151));
  // "a" starts at 10 and "!" at 19, a step of 9; column 18 staying background shows the "a"
  // picture ends before it.
  EXPECT_EQ(Back(19, 10), Marker(20));
  EXPECT_EQ(Back(18, 10), 0x0101);
  PaintSheet(1, g_font2SheetRects, {49, 93});
  DrawFont2Text(200, 200, "0Z", 0);
  EXPECT_EQ(Back(200, 200), Marker(49));
  EXPECT_EQ(Back(224, 235), Marker(93));
  // The second colour of the second font lies past its table: the pen moves
  // but nothing is drawn.
  DrawFont2Text(300, 300, "0Z", 1);
  // Every column from 300 up to 347 on row 310 must stay background.
  for (int x = 300; x < 348; ++x) EXPECT_EQ(Back(x, 310), 0x0101) << x;
  // A null string; the test only requires the call to return.
  DrawSmallText(0, 0, nullptr);
}

// Face names are matched to font files on this system; even an unknown name yields a file that
// exists, and a Japanese language hint yields a CJK face.
TEST_F(TextTest, FacesAreFoundByName) {
  std::string path;
  int index = -1;
  ASSERT_TRUE(plat::MatchFontFile("Times New Roman", nullptr, &path, &index));
  EXPECT_NE(path.find("LiberationSerif"), std::string::npos) << path;
  for (const char* name : {"Small Fonts", "MS Gothic", "no such face at all"}) {
    ASSERT_TRUE(plat::MatchFontFile(name, nullptr, &path, &index)) << name;
    EXPECT_TRUE(std::filesystem::exists(path)) << name << ": " << path;
  }
  ASSERT_TRUE(plat::MatchFontFile("sans-serif", "ja", &path, &index));
  EXPECT_NE(path.find("CJK"), std::string::npos) << path;
}

TEST_F(TextTest, KoreanSettingChoosesTheCharacterSet) {
  // The fifth option selects the character set: 0 gives 128, 1 gives 1, and TextIsKorean follows
  // it.
  SetDisplayOptions(0, 0, 0, 0, 0);
  EXPECT_EQ(g_displayOptions.fontCharset, 128);  // Shift-JIS
  EXPECT_FALSE(TextIsKorean());
  SetDisplayOptions(0, 0, 0, 0, 1);
  EXPECT_EQ(g_displayOptions.fontCharset, 1);
  EXPECT_TRUE(TextIsKorean());
  // Korean bytes decode and draw as Korean.
  ASSERT_EQ(FillRect(BackBuffer(), nullptr, 0), 1);
  // The last argument -1 draws into the back buffer, as the pixel checks below read it.
  DrawFittedText(10, 10, 300, kKoreanTitle, 24, 0xFFFFFF, "Times New Roman", 0, -1);
  int left, right;
  InkColumns(0, 10, 40, &left, &right);
  // At least 40 inked columns show the bytes were drawn as characters.
  EXPECT_GE(right - left, 40);
}

TEST_F(TextTest, FittedTextIsNarrowedByTwoUntilItFits) {
  const char* face = "Times New Roman";
  // A text that fits is drawn at half its height as character width.
  int w = 0;
  // The starting character width is half the height, 20 / 2 = 10; the width actually used comes
  // back through the pointer.
  EXPECT_EQ(FittedCharWidth("Short", 20, 600, face, &w), 10);
  EXPECT_EQ(w, TextWidthAtCharWidth("Short", 20, face, 10));
  const char* longTitle = "A Very Long Song Title That Does Not Fit";
  int natural = TextWidthAtCharWidth(longTitle, 20, face, 10);
  ASSERT_GT(natural, 200);
  int cw = FittedCharWidth(longTitle, 20, 200, face, &w);
  EXPECT_LT(cw, 10);
  // Steps are 2 from 10, so only even differences occur.
  EXPECT_EQ((10 - cw) % 2, 0);
  EXPECT_LE(w, 200);
  // One step wider would overflow, so the returned width is the widest that fits.
  EXPECT_GT(TextWidthAtCharWidth(longTitle, 20, face, cw + 2), 200);
  // Nothing fits in 0 pixels: the narrowest width is 1, never 0 or less.
  EXPECT_EQ(FittedCharWidth(longTitle, 20, 0, face, &w), 1);
  // Odd heights: 25 / 2 = 12.
  EXPECT_EQ(FittedCharWidth("x", 25, 600, face, nullptr), 12);
}

// Alignment 0 puts the text at x, 1 centres it in the 300-pixel box, 2 puts it against the right
// edge.
TEST_F(TextTest, FittedTextIsAlignedColouredAndTransparent) {
  const uint16_t background = Rgb565(16, 32, 64);
  struct Case {
    int align;
  } cases[] = {{0}, {1}, {2}};
  int widthDrawn = 0;
  FittedCharWidth("TEST", 24, 300, "Times New Roman", &widthDrawn);
  for (const Case& c : cases) {
    ASSERT_EQ(FillRect(BackBuffer(), nullptr, background), 1);
    // 0x0000FF is checked below as Rgb565(255, 0, 0).
    DrawFittedText(100, 200, 300, "TEST", 24, 0x0000FF /* red */, "Times New Roman", c.align, -1);
    int left, right;
    InkColumns(background, 190, 240, &left, &right);
    ASSERT_GE(right, left) << c.align;
    // For example, with widthDrawn 80 the centred text starts at 100 + 150 - 40 = 210 and the
    // right-aligned text at 400 - 80 = 320.
    int expectLeft = c.align == 0 ? 100 : c.align == 1 ? 100 + 150 - widthDrawn / 2 : 100 + 300 - widthDrawn;
    EXPECT_NEAR(left, expectLeft, 3) << c.align;
    EXPECT_LE(right, expectLeft + widthDrawn) << c.align;
    // Nothing outside the text's cell is touched; inside, full coverage is
    // the colour and the edges are blends.
    for (int x = 0; x < kScreenW; x += 7) {
      EXPECT_EQ(Back(x, 199), background);
      // Row 199 above and row 232 below the 24-pixel text stay background, sampled every 7
      // columns.
      EXPECT_EQ(Back(x, 200 + 24 + 8), background);
    }
    // Both full-colour and in-between pixels must appear, so the edges are blended with the
    // background rather than overwritten.
    bool solid = false, blended = false;
    for (int y = 200; y < 224; ++y) {
      for (int x = left; x <= right; ++x) {
        uint16_t p = Back(x, y);
        if (p == Rgb565(255, 0, 0)) solid = true;
        if (p != background && p != Rgb565(255, 0, 0)) blended = true;
      }
    }
    EXPECT_TRUE(solid) << c.align;
    EXPECT_TRUE(blended) << c.align;
  }
}

TEST_F(TextTest, FittedTextOnASlotAndOnNothing) {
  ASSERT_EQ(CreateSlotSurface(0, 640, 480, 0), 1);
  DrawFittedText(0, 0, 200, "Slot", 30, 0xFFFFFF, "Times New Roman", 0, 0);
  bool ink = false;
  // i / 200 is the row and i % 200 the column, in a surface 640 pixels wide.
  for (int i = 0; i < 200 * 30 && !ink; ++i) ink = SlotSurface(0)->pixels[(i / 200) * 640 + i % 200] != 0;
  EXPECT_TRUE(ink);
  ASSERT_EQ(FillRect(BackBuffer(), nullptr, 0), 1);
  // Slot 77 has no surface; the call only has to return.
  DrawFittedText(0, 0, 200, "Nothing", 30, 0xFFFFFF, "Times New Roman", 0, 77);  // no surface there
  DrawFittedText(600, 470, 200, "Off the edge", 30, 0xFFFFFF, "Times New Roman", 0, -1);  // clipped, not lost
  int left, right;
  InkColumns(0, 470, 480, &left, &right);
  // Ink may start no further left than x = 600.
  EXPECT_GE(left, 600);
}

TEST_F(TextTest, AJapaneseTitleFittedHeadless) {
  // The scope runs the display with a headless backend for this test.
  testing_support::HeadlessScope scope;
  SetDisplayOptions(0, 0, 0, 0, 0);
  ASSERT_EQ(InitDisplay(0, 1), 1);
  ASSERT_EQ(FillRect(BackBuffer(), nullptr, Rgb565(20, 24, 48)), 1);
  Rect box{40, 60, 600, 132};
  ASSERT_EQ(FillRect(BackBuffer(), &box, Rgb565(40, 48, 96)), 1);
  // A shadow 2 px left and down in black, then the title in white, as the
  // music select draws it; then a narrow copy that must be squeezed.
  DrawFittedText(48, 64 + 2, 544, kJapaneseTitle, 28, 0x000000, "Times New Roman", 1, -1);
  DrawFittedText(50, 64, 544, kJapaneseTitle, 28, 0xFFFFFF, "Times New Roman", 1, -1);
  int w = 0;
  // At height 28 the starting width is 14; a 90-pixel box forces a narrower one.
  int cw = FittedCharWidth(kJapaneseTitle, 28, 90, "Times New Roman", &w);
  EXPECT_LT(cw, 14);
  EXPECT_LE(w, 90);
  DrawFittedText(50, 100, 90, kJapaneseTitle, 28, 0x40C0FF, "Times New Roman", 0, -1);
  std::string clipped = std::string(kJapaneseTitle) + " - Artist";
  // Text drawn at x = 200 lies outside the columns scanned below.
  DrawClippedText(200, 100, 120, clipped.c_str(), 20, 0xFFFFFF, "Small Fonts");
  // The Japanese glyphs come from the CJK face: ink across the whole fitted width.
  int left, right;
  // Columns 40 to 149 and rows 100 to 127 cover the narrow copy over the box colour.
  InkColumns(Rgb565(40, 48, 96), 100, 128, &left, &right, 40, 150);
  EXPECT_NEAR(left, 50, 3);
  EXPECT_GE(right, 50 + w - 6);
  // The frame is presented before the backend writes its snapshot.
  PresentFrame();
  testing_support::TempDir dir;
  std::string png = dir.path() + "fitted-title.png";
  ASSERT_TRUE(scope.backend().WriteSnapshot(png));
  // A PNG larger than 1000 bytes is taken as one holding a real picture.
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
  // An unset or empty variable skips keeping the extra copy.
  if (const char* keep = std::getenv("PULSORIA_KEEP_PNG"); keep != nullptr && *keep != 0) {
    scope.backend().WriteSnapshot(std::string(keep) + "/fitted-title.png");
  }
  // Pairs the InitDisplay call above.
  ReleaseDisplay();
}

// WholeCharacterPrefix gives the longest prefix within the limit that splits no character.
TEST_F(TextTest, ClippingCutsWholeCharacters) {
  struct Case {
    const char* what;
    std::string bytes;
    size_t limit;
    bool korean;
    size_t want;
  } cases[] = {
      {"ASCII", "abcdef", 4, false, 4},
      {"Shift-JIS: no half character", kJapaneseTitle, 3, false, 2},
      {"Shift-JIS: whole", kJapaneseTitle, 10, false, 10},
      {"Shift-JIS with a half-width kana", "\xB1\x82\xA0", 2, false, 1},
      {"Korean code page", kKoreanTitle, 5, true, 4},
      {"UTF-8", "\xE3\x81\x82" "a", 2, false, 0},
      {"UTF-8 whole", "\xE3\x81\x82" "a", 4, false, 4},
      {"a lead byte at the end", "ab\x82", 3, false, 3},
  };
  // The half-width kana byte stands alone, so a limit of 2 keeps 1; a three-byte UTF-8 sequence
  // with a limit of 2 keeps 0; a lone lead byte at the end is kept.
  for (const Case& c : cases) EXPECT_EQ(WholeCharacterPrefix(c.bytes, c.limit, c.korean), c.want) << c.what;
  // Cut to a width: only whole double-byte characters go.
  SetDisplayOptions(0, 0, 0, 0, 0);
  // ClippedTextLength counts the bytes that fit within the pixel width.
  size_t all = ClippedTextLength(kJapaneseTitle, 20, 1000, "Small Fonts");
  EXPECT_EQ(all, 10u);
  size_t cut = ClippedTextLength(kJapaneseTitle, 20, 45, "Small Fonts");
  EXPECT_LT(cut, 10u);
  EXPECT_GT(cut, 0u);
  // Every character of the title takes two bytes, so the cut length is even.
  EXPECT_EQ(cut % 2, 0u);
  EXPECT_EQ(ClippedTextLength(kJapaneseTitle, 20, 0, "Small Fonts"), 0u);
  // At most 95 bytes are kept.
  std::string longText(200, 'i');
  EXPECT_EQ(ClippedTextLength(longText.c_str(), 10, 100000, "Small Fonts"), kClippedTextBytes);
}

}  // namespace
