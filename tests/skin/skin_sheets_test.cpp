// The default skin the generator writes into the game folder, checked against
// the layout tables: every rectangle lies inside its sheet and holds a
// picture where the screens expect one; pictures that must differ do; the
// backgrounds cover the whole screen; the built-in pictures fit the places the
// game draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "gfx/display.h"
#include "gfx/image_loader.h"
#include "platform/image_file.h"
#include "render/layout.h"
#include "test_support.h"

namespace {

using testing_support::TempDir;

const std::string kGameDir = PULSORIA_GAME_DIR;

// A table of rectangles on one sheet, and what the screens expect of them.
struct SheetCase {
  std::string name;  // for messages
  std::string file;  // in the game folder
  std::vector<Rect> rects;
  std::set<int> unused;  // entries no screen draws
  std::set<int> opaque;  // drawn without the colour key: no black at all
};

std::vector<Rect> FontRects() { return std::vector<Rect>(g_fontSheetRects, g_fontSheetRects + kFontSheetEntries); }
std::vector<Rect> Font2Rects() { return std::vector<Rect>(g_font2SheetRects, g_font2SheetRects + kFont2SheetEntries); }
std::vector<Rect> PlayRects(int style) {
  std::vector<Rect> out;
  const SkinQuad* t = StoredPlaySkinTable(style);
  for (int i = 0; i < StoredPlaySkinCount(style); ++i)
    out.push_back(Rect{t[i].left, t[i].top, t[i].right, t[i].bottom});
  return out;
}
std::set<int> Range(int first, int last) {
  std::set<int> out;
  for (int i = first; i <= last; ++i) out.insert(i);
  return out;
}

std::vector<SheetCase> Cases() {
  std::set<int> fontUnused = Range(181, 214);  // the second small-font row past "~"
  fontUnused.insert(121);                      // no screen draws it (it overlaps two judgement pictures)
  std::vector<SheetCase> cases = {
      {"font", "font.pic", FontRects(), fontUnused, Range(135, 145)},
      {"font2", "font2.pic", Font2Rects(), {27, 28, 94}, {}},
  };
  const char* sheets[3] = {"screen-b.pic", "screen-7.pic", "screen-m.pic"};
  for (int style = 0; style < kStoredPlaySkinTables; ++style) {
    std::set<int> opaque;
    // The scan screen copies its bottom pieces, lane background and scan
    // lines without the colour key.
    if (style >= 4) opaque = {0, 1, 2, 15, 34, 65, 66};
    cases.push_back({"play style " + std::to_string(style), sheets[style / 2], PlayRects(style), {}, opaque});
  }
  return cases;
}

class SkinSheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDisplay();
    ResetImageLoader();
    ResetFontLayouts();
    ResetPlaySkinLayout();
    BuildFontLayouts();
    RegisterImagePlugins();
  }
  void TearDown() override {
    ResetDisplay();
    ResetImageLoader();
    ResetFontLayouts();
    ResetPlaySkinLayout();
  }

  // The file loaded as the game loads skin pictures: into a 640 x 480 slot.
  const Surface* Load(const std::string& file) {
    EXPECT_EQ(CreateSlotSurface(kSheetSlot, kScreenW, kScreenH, 0), 1);
    const std::string path = kGameDir + "/" + file;
    EXPECT_EQ(LoadImageToSlot(kSheetSlot, path.c_str(), 0), kLoaded) << path;
    return SlotSurface(kSheetSlot);
  }
};

int NonBlack(const Surface& s, const Rect& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) n += s.pixels[y * s.pitch + x] != 0 ? 1 : 0;
  }
  return n;
}

bool SamePicture(const Surface& s, const Rect& a, const Rect& b) {
  if (a.right - a.left != b.right - b.left || a.bottom - a.top != b.bottom - b.top) return false;
  for (int y = 0; y < a.bottom - a.top; ++y) {
    for (int x = 0; x < a.right - a.left; ++x) {
      if (s.pixels[(a.top + y) * s.pitch + a.left + x] != s.pixels[(b.top + y) * s.pitch + b.left + x]) return false;
    }
  }
  return true;
}

TEST_F(SkinSheetsTest, EveryRectangleIsInsideItsSheetAndHoldsItsPicture) {
  for (const SheetCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Surface* s = Load(c.file);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < static_cast<int>(c.rects.size()); ++i) {
      const Rect& r = c.rects[static_cast<size_t>(i)];
      ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right > r.left && r.bottom > r.top && r.right <= s->width &&
                  r.bottom <= s->height)
          << "entry " << i << " lies outside its sheet";
      if (c.unused.count(i) != 0) continue;
      const int area = (r.right - r.left) * (r.bottom - r.top), lit = NonBlack(*s, r);
      EXPECT_GT(lit, 0) << "entry " << i << " is empty";
      if (c.opaque.count(i) != 0) {
        EXPECT_EQ(lit, area) << "entry " << i << " is drawn opaque but has black in it";
      }
    }
  }
}

// Runs of pictures that stand for different things must not be copies of
// one another (a digit drawn twice, a judgement missing its own word).
TEST_F(SkinSheetsTest, PicturesThatStandForDifferentThingsDiffer) {
  struct Run {
    const char* file;
    bool font2;
    int first, last;
  } runs[] = {
      {"font.pic", false, 0, 19},     // judgement pictures, four frames of five words
      {"font.pic", false, 20, 83},    // small font, "!" to "`"
      {"font.pic", false, 151, 176},  // small font, "a" to "z"
      {"font.pic", false, 84, 119},   // large font
      {"font.pic", false, 215, 250},  // large font, second colour
      {"font.pic", false, 125, 134},  // combo digits
      {"font.pic", false, 135, 145},  // number digits and the blank
      {"font.pic", false, 251, 262},  // hit flash frames
      {"font2.pic", true, 2, 6},      // level stars
      {"font2.pic", true, 8, 26},     // judge, player and header-data icons
      {"font2.pic", true, 30, 38},    // result row labels
      {"font2.pic", true, 39, 48},    // small digits
      {"font2.pic", true, 49, 93},    // digits and letters of the second font
      {"font2.pic", true, 59, 65},    // grades
      {"font2.pic", true, 95, 100},   // course columns
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(std::string(run.file) + " " + std::to_string(run.first) + ".." + std::to_string(run.last));
    const Surface* s = Load(run.file);
    ASSERT_NE(s, nullptr);
    const Rect* table = run.font2 ? g_font2SheetRects : g_fontSheetRects;
    for (int a = run.first; a <= run.last; ++a) {
      for (int b = a + 1; b <= run.last; ++b) {
        EXPECT_FALSE(SamePicture(*s, table[a], table[b])) << "entries " << a << " and " << b;
      }
    }
  }
  // The two colours of the large font are two pictures of each character.
  const Surface* s = Load("font.pic");
  for (int k = 0; k < 36; ++k) EXPECT_FALSE(SamePicture(*s, g_fontSheetRects[84 + k], g_fontSheetRects[215 + k])) << k;
}

// The play screens read the notes of both note forms of a sheet through the
// stored tables: white, black and scratch notes must look different.
TEST_F(SkinSheetsTest, NoteKindsDifferOnEveryPlaySheet) {
  const char* sheets[3] = {"screen-b.pic", "screen-7.pic", "screen-m.pic"};
  for (int style = 0; style < kStoredPlaySkinTables; ++style) {
    SCOPED_TRACE("play style " + std::to_string(style));
    const Surface* s = Load(sheets[style / 2]);
    const std::vector<Rect> r = PlayRects(style);
    const int white = style >= 4 ? 3 : 2, black = white + 4, scratch = white + 8;
    auto mean = [&](const Rect& rect) {
      long sum[3] = {0, 0, 0}, n = 0;
      for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
          const uint16_t p = s->pixels[y * s->pitch + x];
          if (p == 0) continue;
          sum[0] += p >> 11;
          sum[1] += (p >> 5) & 63;
          sum[2] += p & 31;
          ++n;
        }
      }
      return std::vector<long>{sum[0] / std::max(1L, n), sum[1] / std::max(1L, n) / 2, sum[2] / std::max(1L, n)};
    };
    const std::vector<long> w = mean(r[static_cast<size_t>(white)]), b = mean(r[static_cast<size_t>(black)]),
                            sc = mean(r[static_cast<size_t>(scratch)]);
    // White notes are light in every channel, black-key notes blue, the scratch red.
    EXPECT_GT(std::min({w[0], w[1], w[2]}), 20);
    EXPECT_GT(b[2], b[0] + 6);
    EXPECT_GT(sc[0], sc[2] + 6);
  }
}

TEST_F(SkinSheetsTest, ScanLaneStripeSourceRowsAreBlack) {
  // With the BGA behind the scan lanes, the game copies row 458 under each
  // lane background over every other row: that row must be transparent.
  const Surface* s = Load("screen-m.pic");
  for (int style = 4; style <= 5; ++style) {
    const Rect lane = PlayRects(style)[15];
    EXPECT_EQ(NonBlack(*s, Rect{lane.left, 458, lane.right, 459}), 0) << "style " << style;
  }
}

TEST_F(SkinSheetsTest, BackgroundsCoverTheWholeScreen) {
  for (const char* file : {"title.pic", "select.pic", "result.pic", "loading.pic", "listen.pic", "backgr.bmp"}) {
    SCOPED_TRACE(file);
    const Surface* s = Load(file);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(NonBlack(*s, Rect{0, 0, kScreenW, kScreenH}), kScreenW * kScreenH);
  }
}

// The built-in pictures, through the game itself: --convert-image finds a
// name that is no file among them and writes what the loader draws (the
// picture at the top left of a black 640 x 480 surface).
struct Extent {
  int width = 0, height = 0;  // of the non-black pixels, from (0, 0)
  int lit = 0;
  std::vector<uint32_t> pixels;
};

Extent BuiltIn(const TempDir& dir, const std::string& name) {
  Extent e;
  const std::string out = dir.path() + name + ".png";
  const std::string command = "cd '" + dir.path() + "' && '" + kGameDir + "/pulsoria' --convert-image " + name + " '" +
                              out + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return e;
  int w = 0, h = 0;
  if (!plat::DecodeImageFile(out, int64_t{kScreenW} * kScreenH, &w, &h, &e.pixels) || w != kScreenW) return e;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((e.pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF) == 0) continue;
      ++e.lit;
      e.width = std::max(e.width, x + 1);
      e.height = std::max(e.height, y + 1);
    }
  }
  return e;
}

TEST(BuiltInPicturesTest, LogoNoticeAndIconFitTheirPlaces) {
  TempDir dir;
  const Extent logo = BuiltIn(dir, "LOGOBITMAP");
  EXPECT_GT(logo.lit, 1000);
  EXPECT_LE(logo.width, 340);
  EXPECT_LE(logo.height, 150);
  const Extent notice = BuiltIn(dir, "NOTICE");
  EXPECT_EQ(notice.lit, 640 * 480);  // the whole screen, nothing transparent
  const Extent icon = BuiltIn(dir, "APPICON");
  EXPECT_GT(icon.lit, 0);
  EXPECT_EQ(icon.width, icon.height);
}

// Each JET picture is drawn onto its play sheet at a fixed place when the
// jet option is on: it must cover the note pictures of both note forms of
// that sheet, and reach no further than they do.
TEST(BuiltInPicturesTest, JetPicturesCoverTheNotesOfTheirSheet) {
  struct Case {
    const char* name;
    int x, y;         // where the game draws it on the sheet
    int style;        // the first play style of the sheet
    int first, last;  // note entries
  } cases[] = {
      {"JET_1", 64, 212, 0, 2, 13},
      {"JET_2", 64, 169, 2, 2, 13},
      {"JET_3", 57, 71, 4, 3, 14},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Extent jet = BuiltIn(dir, c.name);
    ASSERT_GT(jet.lit, 0);
    int right = 0, bottom = 0;
    for (int style = c.style; style <= c.style + 1; ++style) {
      for (int e = c.first; e <= c.last; ++e) {
        const SkinQuad& q = StoredPlaySkinTable(style)[e];
        right = std::max(right, static_cast<int>(q.right));
        bottom = std::max(bottom, static_cast<int>(q.bottom));
        // The note's place in the picture holds a jet note.
        int lit = 0;
        for (int y = q.top - c.y; y < q.bottom - c.y; ++y) {
          for (int x = q.left - c.x; x < q.right - c.x; ++x)
            lit += (jet.pixels[static_cast<size_t>(y * 640 + x)] & 0xFFFFFF) != 0;
        }
        EXPECT_GT(lit, 0) << "style " << style << " entry " << e;
      }
    }
    EXPECT_LE(jet.width, right - c.x);
    EXPECT_LE(jet.height, bottom - c.y);
  }
}

}  // namespace
