// Skins: the list of "*.qsk" files and the element table a skin file fills.
#include "config/skin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

using testing_support::InDirectory;
using testing_support::TempDir;

// Each case compares against a fresh Skin put through ResetSkin, so every table entry starts from
// its default.
Skin Defaults() {
  Skin s;
  ResetSkin(s);
  return s;
}

// This is the existence check ApplySkinText is given. Only these two names count as present, so a
// line naming any other picture, such as "none.pic", leaves the default in place.
bool Exists(const std::string& name) { return name == "mine.pic" || name == "Art\\My Title.BMP"; }

// Starting from the defaults lets a case show exactly what one text changes.
Skin Apply(const std::string& text) {
  Skin s = Defaults();
  ApplySkinText(s, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &Exists);
  return s;
}

TEST(Skin, Defaults) {
  const Skin s = Defaults();
  EXPECT_EQ(s.pictures[kSkinTitle], "title.pic");
  EXPECT_EQ(s.pictures[kSkinCSelect], "select.pic");
  EXPECT_EQ(s.pictures[kSkinResult2], "result.pic");
  EXPECT_EQ(s.pictures[kSkinSStyle], "screen-m.pic");
  EXPECT_EQ(s.pictures[kSkinLoad], "loading.pic");
  EXPECT_EQ(s.pictures[kSkinBackgr], "backgr.bmp");
  EXPECT_EQ(s.colours[kSkinFontColour], 0xFFFFFFu);
  EXPECT_EQ(s.colours[kSkinComColour], 0x00FFFFu);
  EXPECT_EQ(s.colours[kSkinClearColour], 0xFFFF00u);
}

TEST(Skin, LinesOfASkinFile) {
  // One int picks an entry in either table: a plain index is a picture, and 100 plus an index is a
  // colour.
  const struct {
    const char* what;
    std::string text;
    int element;  // a picture, or 100 + a colour
    std::string picture;
    uint32_t colour;
  } cases[] = {
      {"a colour alone", "FONTCOLOR 102030", 100 + kSkinFontColour, "", 0x302010},
      {"red as RRGGBB", "CLEARCOLOR FF0000", 100 + kSkinClearColour, "", 0x0000FF},
      {"small hex digits", "comcolor 00ff80", 100 + kSkinComColour, "", 0x80FF00},
      {"a short colour", "FONTCOLOR FF", 100 + kSkinFontColour, "", 0x0000FF},
      {"a key in lower case", "title mine.pic", kSkinTitle, "mine.pic", 0},
      {"blanks around", "   FONT2    mine.pic", kSkinFont2, "mine.pic", 0},
      {"a name with blanks and backslashes", "LOAD Art\\My Title.BMP", kSkinLoad, "Art\\My Title.BMP", 0},
      {"a missing picture", "SELECT none.pic", kSkinSelect, "select.pic", 0},
      {"the later line wins", "BSTYLE mine.pic\r\nBSTYLE none.pic", kSkinBStyle, "mine.pic", 0},
      {"no value", "7STYLE", kSkin7Style, "screen-7.pic", 0},
      {"a key with more letters", "TITLES mine.pic", kSkinTitle, "title.pic", 0},
      {"the last line without a line end", "junk\nBACKGR mine.pic", kSkinBackgr, "mine.pic", 0},
  };
  // Every entry except the one a case targets must stay at its default, so a line cannot spill
  // into other elements.
  for (const auto& c : cases) {
    const Skin s = Apply(c.text);
    const Skin d = Defaults();
    for (int i = 0; i < kSkinPictures; ++i) {
      EXPECT_EQ(s.pictures[i], i == c.element ? c.picture : d.pictures[i]) << c.what << " " << kSkinKeys[i];
    }
    for (int i = 0; i < kSkinColours; ++i) {
      // == binds before ?:, so each colour expects the case value only when 100 plus its index is
      // the case's element.
      EXPECT_EQ(s.colours[i], 100 + i == c.element ? c.colour : d.colours[i]) << c.what << " " << i;
    }
  }
}

// Names are upper-cased, and DEFAULT.QSK always takes the first slot, even when no such file is
// given.
TEST(Skin, ListOfSkinFiles) {
  const struct {
    std::vector<std::string> files;
    std::vector<std::string> list;
  } cases[] = {
      {{}, {"DEFAULT.QSK"}},
      {{"Default.qsk", "blue.qsk"}, {"DEFAULT.QSK", "BLUE.QSK"}},
      {{"neon.QSK", "default.QSK", "x_y.qsk"}, {"DEFAULT.QSK", "NEON.QSK", "X_Y.QSK"}},
  };
  for (const auto& c : cases) {
    SkinList list;
    BuildSkinList(list, c.files);
    ASSERT_EQ(list.count, static_cast<int>(c.list.size()));
    for (size_t i = 0; i < c.list.size(); ++i) EXPECT_EQ(list.names[i], c.list[i]);
  }
  // DEFAULT.QSK takes slot 0 and s100 through s148 fill the rest up to kMaxSkins; the remaining
  // eleven files are dropped.
  std::vector<std::string> many;
  for (int i = 0; i < 60; ++i) many.push_back("s" + std::to_string(100 + i) + ".qsk");
  SkinList list;
  BuildSkinList(list, many);
  EXPECT_EQ(list.count, kMaxSkins);
  EXPECT_EQ(list.names[kMaxSkins - 1], "S148.QSK");  // the first 49 files
}

TEST(Skin, FilesOfTheProgramFolder) {
  TempDir dir;
  InDirectory in(dir.path());
  // The globals are cleared so that state from earlier tests cannot reach the folder scan.
  ResetSkins();
  ListSkins();
  EXPECT_EQ(g_skinList.count, 1);
  EXPECT_FALSE(ReadSkinOfList(0));  // no DEFAULT.QSK: every default applies

  // FONTCOLOR 0000FF sets only blue, which is stored as 0xFF0000. The missing gone.pic keeps the
  // SELECT default.
  dir.Write("Blue.QSK", "TITLE blue-title.png\r\nFONTCOLOR 0000FF\r\nSELECT gone.pic\r\n");
  dir.Write("blue-title.png", "picture");
  dir.Write("default.qsk", "CLEARCOLOR 00FF00\r\n");
  dir.Write("readme.txt", "");
  // Neither the .txt file nor the folder ends in a listed skin, so the count is 2.
  dir.Write("folder.qsk/inside", "");  // a folder of that name is no skin
  ListSkins();
  ASSERT_EQ(g_skinList.count, 2);
  EXPECT_EQ(g_skinList.names[1], "BLUE.QSK");

  // The upper-cased name still finds the file; a switch starts from the defaults.
  EXPECT_TRUE(ReadSkinOfList(1));
  EXPECT_EQ(g_skin.pictures[kSkinTitle], "blue-title.png");
  EXPECT_EQ(g_skin.pictures[kSkinSelect], "select.pic");
  EXPECT_EQ(g_skin.colours[kSkinFontColour], 0xFF0000u);
  // The clear colour is the default because default.qsk's value is not carried into another skin.
  EXPECT_EQ(g_skin.colours[kSkinClearColour], 0xFFFF00u);
  EXPECT_TRUE(ReadSkinOfList(0));
  EXPECT_EQ(g_skin.pictures[kSkinTitle], "title.pic");
  EXPECT_EQ(g_skin.colours[kSkinFontColour], 0xFFFFFFu);
  EXPECT_EQ(g_skin.colours[kSkinClearColour], 0x00FF00u);
  // A CURSKIN past the list names no file.
  EXPECT_FALSE(ReadSkinOfList(7));
  // A failed read still leaves the defaults, so the green from DEFAULT.QSK is gone.
  EXPECT_EQ(g_skin.colours[kSkinClearColour], 0xFFFF00u);

  // F1 walks the list and wraps.
  EXPECT_EQ(NextSkinIndex(0), 1);
  EXPECT_EQ(NextSkinIndex(1), 0);
  // With two skins listed, an index past the end also goes back to 0.
  EXPECT_EQ(NextSkinIndex(9), 0);
  // The globals are reset so that later tests start without this folder's skins.
  ResetSkins();
}

}  // namespace
