// Preparing the play screen: the skin from the program folder, the play
// background, the listen picture, the scan lanes striped for a full-screen
// BGA, and the title of the first frames.
#include "render/play_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "config/skin.h"
#include "gfx/image_loader.h"
#include "render/render_fixture.h"

namespace {

// Adds to the render fixture two probes: the headless backend's message log and raw pixels of a
// slot surface.
class PlayScreenTest : public RenderFixture {
 protected:
  static plat::HeadlessBackend& Backend() { return static_cast<plat::HeadlessBackend&>(plat::Current()); }
  // Reads through the surface's pitch with no bounds check, so callers must keep (x, y) inside the
  // slot.
  static uint16_t SlotPixel(int slot, int x, int y) {
    const Surface* s = SlotSurface(slot);
    return s->pixels[y * s->pitch + x];
  }
};

// Runs in an empty temporary folder, so the skin pictures cannot be found; Prepare must fail and
// raise exactly one message.
TEST_F(PlayScreenTest, WithoutTheSkinThePlayScreenCannotBeMade) {
  testing_support::TempDir empty;
  testing_support::InDirectory in(empty.path());
  Load("#00111:01\n");
  renderer_ = MakePlayRenderer(g_run.playStyle);
  EXPECT_FALSE(renderer_->Prepare(entry_));
  ASSERT_EQ(Backend().Messages().size(), 1u);
  EXPECT_EQ(Backend().Messages()[0], "Bmp load error!!");
}

// Slots 261 and 262 hold the stage picture and the skin's background beforehand, so each case can
// compare slot 0 with the picture it should have copied.
TEST_F(PlayScreenTest, ThePlayBackgroundOfAChartWithoutPictures) {
  const std::string yoake = std::string(PULSORIA_GAME_DIR) + "/demo/yoake";
  ASSERT_TRUE(CreateSlotSurface(261, kScreenW, kScreenH, 0));
  ASSERT_EQ(LoadImageToSlot(261, "stage.bmp", 0, yoake), kLoaded);
  ASSERT_TRUE(CreateSlotSurface(262, kScreenW, kScreenH, 0));
  ASSERT_EQ(LoadImageToSlot(262, g_skin.pictures[kSkinBackgr].c_str(), 0), kLoaded);
  struct Case {
    const char* what;
    int8_t background, bga;
    uint8_t bgaKind;
    const char* stageFile;
    // For example, BACKGROUND 2 with a missing "none.bmp" falls back to the skin's picture, so
    // slot 0 should match slot 262.
    int from;  // the slot whose picture slot 0 holds, 0 none
  } cases[] = {
      {"off", 0, 1, 0, "", 0},
      {"the skin's", 1, 1, 0, "stage.bmp", 262},
      {"the stage picture", 2, 1, 0, "stage.bmp", 261},
      {"no stage picture: the skin's", 2, 1, 0, "none.bmp", 262},
      {"a chart with pictures has none", 1, 1, 1, "", 0},
      {"BGA STAGE has none", 1, 8, 0, "", 0},
  };
  for (const Case& c : cases) {
    // Clears slot 0 before each case, so a picture left by the previous case cannot pass the pixel
    // check at (320, 400).
    FillRect(SlotSurface(kBackgroundSlot), nullptr, 0);
    g_settings.BACKGROUND = c.background;
    g_settings.BGA = c.bga;
    entry_.folder = yoake;
    entry_.stageFile = c.stageFile;
    Load("#00111:01\n", 1, c.bgaKind);
    Prepare();
    EXPECT_EQ(g_bgaScreen.backgroundLoaded, c.from != 0) << c.what;
    const uint16_t expected = c.from != 0 ? SlotPixel(c.from, 320, 400) : 0;
    EXPECT_EQ(SlotPixel(kBackgroundSlot, 320, 400), expected) << c.what;
  }
}

TEST_F(PlayScreenTest, TheListenScreenStandsOnItsPictureWithTheTitleCard) {
  g_settings.STYLE = 6;
  Load("#00111:01\n");
  entry_.title = "LISTEN";
  PlayRenderer& r = Prepare();
  EXPECT_NE(SlotPixel(kBackgroundSlot, 10, 10), 0);
  // The back buffer must equal the background picture everywhere, the centre included, before the
  // title card is drawn.
  int differ = 0;  // the whole picture, the middle too
  for (int y = 0; y < kScreenH; ++y) {
    for (int x = 0; x < kScreenW; ++x) differ += Back(x, y) != SlotPixel(kBackgroundSlot, x, y);
  }
  EXPECT_EQ(differ, 0);
  const uint16_t* back = BackBuffer()->pixels;
  const std::vector<uint16_t> picture(back, back + kScreenW * kScreenH);
  r.TitleCard(entry_);
  int changed = 0;
  // Only the middle band is compared; more than 100 changed pixels there show that a title was
  // drawn.
  for (int y = 200; y < 260; ++y) {
    for (int x = 80; x < 560; ++x) changed += Back(x, y) != picture[y * kScreenW + x];
  }
  EXPECT_GT(changed, 100);  // the title in the middle
}

TEST_F(PlayScreenTest, TheTitleStaysOverTheLanesUntilTheFirstMeasure) {
  Load("#00111:01\n");
  entry_.title = "A TITLE";
  PlayRenderer& r = Prepare();
  r.TitleCard(entry_);
  ASSERT_NE(SlotSurface(kTitleCaptionSlot), nullptr);
  EXPECT_TRUE(DrawnAt(26, 380, Rect{0, 0, 284, 40}, kTitleCaptionSlot));
  // Measure -1 is still before the first measure, so the caption stays; at measure 0 its slot is
  // released.
  g_play.play.measure = -1;
  r.Frame(false, 0.0);
  EXPECT_TRUE(DrawnAt(26, 380, Rect{0, 0, 284, 40}, kTitleCaptionSlot));
  g_play.play.measure = 0;
  r.Frame(false, 0.0);
  EXPECT_EQ(SlotSurface(kTitleCaptionSlot), nullptr);
  // Where nothing of the play screen stands, black again.
  EXPECT_EQ(Back(300, 400), 0);
}

// Style 4's lane background occupies sheet columns 420 to 481, 62 pixels, so row 101 must be
// entirely black only when striping is on, while row 100 always keeps some picture.
TEST_F(PlayScreenTest, ScanLanesShowAFullScreenBgaThroughEveryOtherRow) {
  struct Case {
    int8_t blackscr;
    bool striped;
  } cases[] = {{0, true}, {1, false}};
  for (const Case& c : cases) {
    Restart();
    g_settings.STYLE = 4;
    g_settings.BGA = 5;
    g_settings.BLACKSCR = c.blackscr;
    Load("#00111:01\n", 1, 1);
    ASSERT_EQ(g_laneOptions.bgaFull, 2);
    Prepare();
    int odd = 0, even = 0;
    for (int x = 420; x < 482; ++x) {
      odd += SlotPixel(kSheetSlot, x, 101) == 0;
      even += SlotPixel(kSheetSlot, x, 100) == 0;
    }
    EXPECT_EQ(odd == 62, c.striped) << int{c.blackscr};
    EXPECT_LT(even, 62);
  }
}

}  // namespace
