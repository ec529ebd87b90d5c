// The title: the menu keys, the style choice stored in STYLE, Esc twice to
// EXIT, one key press acting on one screen only, F1 and the skins, the quit.
#include "screens/title_screen.h"

#include <unistd.h>

#include <algorithm>

#include "config/settings.h"
#include "config/skin.h"
#include "screens/screen_fixture.h"

namespace {

class TitleTest : public ScreenFixture {};

TEST_F(TitleTest, StyleTablesBothWays) {
  const int menu[8] = {0, 0, 1, 1, 2, 2, 3, 4};
  for (int style = 0; style < 8; ++style) EXPECT_EQ(StyleMenuIndex(style), menu[style]) << style;
  EXPECT_EQ(StyleMenuIndex(-1), 0);
  EXPECT_EQ(StyleMenuIndex(44), 0);
  const int back[5] = {0, 2, 4, 6, 7};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(StyleOfMenuIndex(i), back[i]) << i;
}

TEST_F(TitleTest, KeysChooseAnEntryAndAStyle) {
  const struct {
    const char* what;
    int8_t style;
    const char* script;
    TitleChoice choice;
    int8_t styleAfter;
  } cases[] = {
      {"Enter", 0, "1000 press ENTER", kTitleFreePlay, 0},
      {"Space", 2, "1000 press SPACE", kTitleFreePlay, 2},
      {"down", 0, "1000 press DOWN\n1100 press ENTER", kTitleCourse, 0},
      {"up wraps to EXIT", 0, "1000 press UP\n1100 press ENTER", kTitleExit, 0},
      {"down twice", 0, "1000 press DOWN\n1100 press DOWN\n1200 press SPACE", kTitlePuzzle, 0},
      {"Esc twice", 0, "1000 press ESC\n1100 press ESC", kTitleExit, 0},
      {"Esc, then up", 0, "1000 press ESC\n1100 press UP\n1200 press ENTER", kTitleSystem, 0},
      {"STYLE 3 is SEVEN, written back as 2", 3, "1000 press ENTER", kTitleFreePlay, 2},
      {"right from SEVEN", 3, "1000 press RIGHT\n1100 press ENTER", kTitleFreePlay, 4},
      {"left wraps to AUTO", 1, "1000 press LEFT\n1100 press ENTER", kTitleFreePlay, 7},
      {"right wraps to BEMUSIC", 7, "1000 press RIGHT\n1100 press ENTER", kTitleFreePlay, 0},
      // A key held from the screen before acts only after it is let go.
      {"held Enter", 0, "0 down ENTER\n500 up ENTER\n600 press DOWN\n700 press ENTER", kTitleCourse, 0},
      // Down and up between two frames still counts as a press.
      {"a tap", 0, "1000 down DOWN\n1000.5 up DOWN\n1200 press ENTER", kTitleCourse, 0},
      {"the quit message", 5, "1000 press RIGHT\n1100 quit", kTitleQuit, 6},
  };
  for (const auto& c : cases) {
    Start(std::string(c.script) + "\n9000 quit\n");
    g_settings.STYLE = c.style;
    EXPECT_EQ(RunTitle(false), c.choice) << c.what;
    EXPECT_EQ(g_settings.STYLE, c.styleAfter) << c.what;
    EXPECT_LT(Seconds(), 9.0) << c.what;
  }
}

TEST_F(TitleTest, TheCursorStaysForTheNextVisit) {
  Start("1000 press DOWN\n1100 press DOWN\n1200 press ENTER\n2000 press ENTER\n9000 quit\n");
  EXPECT_EQ(RunTitle(false), kTitlePuzzle);
  EXPECT_EQ(RunTitle(false), kTitlePuzzle);
}

TEST_F(TitleTest, SingleChartModeNamesTheFirstEntry) {
  // Drawn after the entries have arrived: the two frames differ only where
  // the first entry is written.
  Start("1600 quit\n");
  RunTitle(false);
  const std::vector<uint16_t> free(Backend().LastFrame(), Backend().LastFrame() + kScreenW * kScreenH);
  Start("1600 quit\n");
  RunTitle(true);
  const uint16_t* single = Backend().LastFrame();
  int changed = 0, top = kScreenH, bottom = 0;
  for (int y = 0; y < kScreenH; ++y) {
    for (int x = 0; x < kScreenW; ++x) {
      if (free[static_cast<size_t>(y) * kScreenW + x] == single[y * kScreenW + x]) continue;
      ++changed;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  int lit = 0;
  for (int i = 0; i < kScreenW * kScreenH; ++i) lit += single[i] != 0;
  EXPECT_GT(lit, 1000);
  EXPECT_GT(changed, 50);
  EXPECT_GE(top, 265);
  EXPECT_LT(bottom, 265 + 25);
}

TEST_F(TitleTest, F1SwitchesSkinsOnlyWhenThereAreTwo) {
  testing_support::TempDir dir;
  for (const char* f : {"title.pic", "font.pic"}) {
    ASSERT_EQ(::symlink((std::string(PULSORIA_GAME_DIR) + "/" + f).c_str(), (dir.path() + f).c_str()), 0);
  }
  // One skin: F1 does nothing.
  Start("1000 press F1\n1100 press ENTER\n9000 quit\n", dir.path());
  ListSkins();
  EXPECT_EQ(RunTitle(false), kTitleFreePlay);
  EXPECT_EQ(g_settings.CURSKIN, 0);

  dir.Write("night.qsk", "FONTCOLOR 123456\r\nTITLE title.pic\r\n");
  Start("1000 press F1\n1100 press ENTER\n9000 quit\n", dir.path());
  ListSkins();
  EXPECT_EQ(RunTitle(false), kTitleFreePlay);
  EXPECT_EQ(g_settings.CURSKIN, 1);
  EXPECT_EQ(g_skin.colours[kSkinFontColour], 0x563412u);
  // Again: back to the first, whose defaults come back.
  Start("1000 press F1\n1100 press ENTER\n9000 quit\n", dir.path());
  ListSkins();
  g_settings.CURSKIN = 1;
  ReadSkinOfList(1);
  RunTitle(false);
  EXPECT_EQ(g_settings.CURSKIN, 0);
  EXPECT_EQ(g_skin.colours[kSkinFontColour], 0xFFFFFFu);
}

}  // namespace
