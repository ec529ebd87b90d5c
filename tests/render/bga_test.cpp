// The BGA: composing the base and layer only when the pair changes, the poor
// picture after a miss, cut pictures, and each presentation of the BGA
// option.
#include "render/bga.h"

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "render/render_fixture.h"

namespace {

constexpr uint16_t kRed = Rgb565(255, 0, 0), kGreen = Rgb565(0, 255, 0), kBlue = Rgb565(0, 0, 255),
                   kYellow = Rgb565(255, 255, 0);

class BgaTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ResetBgaScreen();
    ASSERT_TRUE(CreateSlotSurface(kBlackWorkSlot, 384, 384, 0));
    ASSERT_TRUE(CreateSlotSurface(kBgaCompositionSlot, 256, 256, 0));
    g_settings.BGA = 1;
    const int32_t full[4] = {0, 0, 256, 256};
    std::copy(full, full + 4, g_laneOptions.bgaSource);
    g_play.baseImage = g_play.layerImage = g_play.poorImage = kNoImage;
    FillRect(BackBuffer(), nullptr, 0);
  }
  static uint16_t Composed(int x, int y) { return SlotSurface(kBgaCompositionSlot)->pixels[y * 256 + x]; }
  static void Base(uint16_t image, uint8_t cut = 0) {
    g_play.baseImage = image;
    g_play.baseDefined = cut;
  }
};

TEST_F(BgaTest, TheCompositionChangesOnlyWithThePair) {
  SolidSlot(BgaImageSlot(1), 256, 256, kRed);
  SolidSlot(BgaImageSlot(2), 256, 256, kGreen);
  Base(1);
  ChooseBgaPictures(0, true);
  EXPECT_EQ(Composed(10, 10), kRed);
  // The same pair: the picture is not composed again.
  FillRect(SlotSurface(BgaImageSlot(1)), nullptr, kBlue);
  ChooseBgaPictures(0, true);
  EXPECT_EQ(Composed(10, 10), kRed);
  Base(2);
  ChooseBgaPictures(0, true);
  EXPECT_EQ(Composed(10, 10), kGreen);
  // The layer over it, black transparent.
  SolidSlot(BgaImageSlot(3), 256, 256, 0);
  const Rect half{128, 0, 256, 256};
  FillRect(SlotSurface(BgaImageSlot(3)), &half, kYellow);
  g_play.layerImage = 3;
  ChooseBgaPictures(0, true);
  EXPECT_EQ(Composed(10, 10), kGreen);
  EXPECT_EQ(Composed(200, 10), kYellow);
  // A base that was never loaded, or the empty picture, is black.
  Base(9);
  g_play.layerImage = kNoImage;
  ChooseBgaPictures(0, true);
  EXPECT_EQ(Composed(10, 10), 0);
  Base(2);
  ChooseBgaPictures(0, true);
  Base(kNoImageAfterSwitch);
  ChooseBgaPictures(0, true);
  EXPECT_EQ(Composed(10, 10), 0);
}

TEST_F(BgaTest, ThePoorPictureStaysItsTimeAfterAMiss) {
  SolidSlot(BgaImageSlot(1), 256, 256, kRed);
  SolidSlot(BgaImageSlot(4), 256, 256, kYellow);
  Base(1);
  g_play.poorImage = 4;
  ChooseBgaPictures(0, true);
  g_play.poorTrigger = 1;  // a miss
  ChooseBgaPictures(100, true);
  EXPECT_EQ(Composed(5, 5), kYellow);
  ChooseBgaPictures(89, true);  // 190 steps in all
  EXPECT_EQ(Composed(5, 5), kYellow);
  EXPECT_EQ(g_play.poorTrigger, 190);
  ChooseBgaPictures(1, true);  // past 190: this frame is the last
  EXPECT_EQ(g_play.poorTrigger, 0);
  ChooseBgaPictures(0, true);
  EXPECT_EQ(Composed(5, 5), kRed);
  // Without a base, the poor picture gives way to black.
  Base(kNoImage);
  ChooseBgaPictures(0, true);
  g_play.poorTrigger = 1;
  ChooseBgaPictures(0, true);
  EXPECT_EQ(Composed(5, 5), kYellow);
  g_play.poorTrigger = 0;  // a good judgement clears it
  ChooseBgaPictures(0, true);
  EXPECT_EQ(Composed(5, 5), 0);
  // A poor picture that is not there changes nothing.
  SolidSlot(BgaImageSlot(1), 256, 256, kRed);
  Base(1);
  ChooseBgaPictures(0, true);
  g_play.poorImage = 7;
  g_play.poorTrigger = 1;
  ChooseBgaPictures(0, true);
  EXPECT_EQ(Composed(5, 5), kRed);
}

TEST_F(BgaTest, CutPicturesStandAtTheirPlaceClippedToThePicture) {
  SolidSlot(BgaImageSlot(8), 256, 256, kBlue);
  BgaDefinition& cut = g_chart.bga[40];
  cut = BgaDefinition{1, 8, 0, 0, 20, 10, 250, 100};  // 20 x 10 at (250, 100): 6 columns fit
  Base(40, 1);
  ChooseBgaPictures(0, true);
  EXPECT_EQ(Composed(249, 100), 0);
  EXPECT_EQ(Composed(250, 100), kBlue);
  EXPECT_EQ(Composed(255, 109), kBlue);
  EXPECT_EQ(Composed(255, 110), 0);
  // As the layer, over the base.
  SolidSlot(BgaImageSlot(1), 256, 256, kRed);
  Base(1);
  g_play.layerImage = 40;
  g_play.layerDefined = 1;
  ChooseBgaPictures(0, true);
  EXPECT_EQ(Composed(0, 0), kRed);
  EXPECT_EQ(Composed(252, 105), kBlue);
}

TEST_F(BgaTest, Presentations) {
  // The composition: red rows 0-31, green 32-224, blue below.
  Surface* c = SlotSurface(kBgaCompositionSlot);
  const Rect top{0, 0, 256, 32}, middle{0, 32, 256, 225}, bottom{0, 225, 256, 256};
  FillRect(c, &top, kRed);
  FillRect(c, &middle, kGreen);
  FillRect(c, &bottom, kBlue);
  SolidSlot(kStageSlot, 640, 480, kYellow);
  SolidSlot(kBackgroundSlot, 640, 480, Rgb565(20, 20, 20));
  struct Case {
    int8_t bga, full;
    int x, y;
    uint16_t colour;
  } cases[] = {
      {5, 2, 0, 0, kRed},        // FULL: the whole picture stretched
      {5, 2, 639, 479, kBlue},
      {6, 3, 0, 0, kGreen},      // FULL2: only the middle band
      {6, 3, 639, 479, kGreen},
      {8, 5, 320, 240, kYellow},  // STAGE: the stage picture, never the BGA
      {4, 1, 0, 200, kGreen},     // TILE: six pieces
      {4, 1, 0, 254, kRed},
      {4, 1, 383, 478, kGreen},
      {4, 1, 383, 479, kBlue},
      {7, 4, 40, 100, Rgb565(20, 20, 20)},  // LISTEN: the listen picture's strips
      {7, 4, 80, 0, kRed},
      {7, 4, 559, 479, kBlue},
  };
  for (const Case& k : cases) {
    FillRect(BackBuffer(), nullptr, 0);
    g_settings.BGA = k.bga;
    g_laneOptions.bgaFull = k.full;
    const int32_t band[4] = {0, 32, 256, 225}, whole[4] = {0, 0, 256, 256};
    std::copy(k.bga == 6 ? band : whole, (k.bga == 6 ? band : whole) + 4, g_laneOptions.bgaSource);
    DrawBga(false, 0, 0, 0);
    EXPECT_EQ(Back(k.x, k.y), k.colour) << "BGA " << int{k.bga} << " at " << k.x << ", " << k.y;
  }
}

TEST_F(BgaTest, TheFramedPictureIsDrawnWhenItChanged) {
  SolidSlot(BgaImageSlot(1), 256, 256, kRed);
  SolidSlot(BgaImageSlot(2), 256, 256, kGreen);
  const BgaFrame frame = InPanelBgaFrame(0, 0, false, false);
  EXPECT_EQ(frame.x, 277);
  EXPECT_EQ(frame.y, 81);
  Base(1);
  DrawBga(false, 0, frame.x, frame.y);
  EXPECT_EQ(Back(277, 81), kRed);
  EXPECT_EQ(Back(276, 81), 0);
  EXPECT_EQ(Back(532, 336), kRed);
  // Unchanged for two frames: the screen keeps what it has.
  DrawBga(false, 0, frame.x, frame.y);
  DrawBga(false, 0, frame.x, frame.y);
  const Rect junk{300, 100, 310, 110};
  FillRect(BackBuffer(), &junk, kBlue);
  DrawBga(false, 0, frame.x, frame.y);
  EXPECT_EQ(Back(305, 105), kBlue);
  DrawBga(true, 0, frame.x, frame.y);  // a full redraw
  EXPECT_EQ(Back(305, 105), kRed);
  Base(2);
  DrawBga(false, 0, frame.x, frame.y);
  EXPECT_EQ(Back(305, 105), kGreen);
  // BGA SMALL: stretched into 192 x 192.
  g_laneOptions.bgaFrame = 2;
  const BgaFrame small = InPanelBgaFrame(2, 0, false, false);
  FillRect(BackBuffer(), nullptr, 0);
  DrawBga(true, 0, small.x, small.y);
  EXPECT_EQ(Back(309, 113), kGreen);
  EXPECT_EQ(Back(309 + 191, 113 + 191), kGreen);
  EXPECT_EQ(Back(309 + 192, 113), 0);
}

TEST_F(BgaTest, ListenShowsTheBgaFromMeasureZero) {
  SolidSlot(BgaImageSlot(1), 256, 256, kRed);
  Base(1);
  g_play.play.measure = -1;
  DrawListenBga();
  EXPECT_EQ(Back(320, 240), 0);
  g_play.play.measure = 0;
  DrawListenBga();
  EXPECT_EQ(Back(80, 0), kRed);
  EXPECT_EQ(Back(559, 479), kRed);
  EXPECT_EQ(Back(79, 0), 0);
  EXPECT_EQ(Back(560, 0), 0);
}

}  // namespace
