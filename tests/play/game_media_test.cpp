/*
 * Checks that chart media loads end to end on the headless display and sound. A chart folder is
 * filled with WAV and BMP files and parsed with a GameMedia, then the test checks which sample
 * slots and picture surfaces were filled, which error lines were reported and drawn, and that
 * ReleaseChartResources empties them again. TearDown undoes SetUp in reverse and drops the
 * scripted scope last.
 */
#include "play/game_media.h"

#include <gtest/gtest.h>

#include <cstring>

#include "chart/chart_fixture.h"
#include "gfx/display.h"
#include "gfx/image_loader.h"
#include "platform/headless/script.h"
#include "platform/wav_file.h"
#include "render/layout.h"
#include "sound/sound.h"

namespace {

std::string Wave(int frames) {
  std::vector<int16_t> pcm(static_cast<size_t>(frames));
  // A sawtooth with a 40-frame period running from -10000 to 9500, mono 16-bit at 44100 Hz, so
  // 4410 frames make 0.1 s; the byte count is frames × 2.
  for (int i = 0; i < frames; ++i) pcm[static_cast<size_t>(i)] = static_cast<int16_t>((i % 40) * 500 - 10000);
  return plat::WavFileImage({plat::kWavePcm, 1, 44100, 16}, pcm.data(), pcm.size() * 2);
}

// A 24-bit BMP of w x h pixels, all of one colour.
std::string Bitmap(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  // Each row is padded to a multiple of 4 bytes: w=16 gives 48 bytes, and w=5 gives 15 rounded up
  // to 16.
  const int row = (w * 3 + 3) / 4 * 4;
  // 54 = 14-byte file header + 40-byte info header, which is also the pixel offset written at byte
  // 10.
  const uint32_t size = 54 + static_cast<uint32_t>(row * h);
  std::string out(size, '\0');
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&out[at], &v, 2); };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  put16(26, 1);
  put16(28, 24);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      size_t p = 54 + static_cast<size_t>(y * row + x * 3);
      // The pixels are stored blue, green, red.
      out[p] = static_cast<char>(b);
      out[p + 1] = static_cast<char>(g);
      out[p + 2] = static_cast<char>(r);
    }
  }
  return out;
}

class GameMediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<plat::ScriptEvent> events;
    std::string error;
    // The ENTER at 500 ms is the key that ends the wait after the load errors are shown, so the
    // first test expects MicroTime to have reached 500000.
    ASSERT_TRUE(plat::ParseScript("500 press ENTER\n", "/", &events, &error));
    scope_ = std::make_unique<testing_support::HeadlessScope>(events);
    ResetSettings(g_settings);
    ASSERT_EQ(InitSound(1), 1);
    ASSERT_EQ(InitDisplay(0, 1), 1);
    RegisterImagePlugins();
    BuildFontLayouts();
  }
  void TearDown() override {
    ReleaseChartResources();
    ShutdownSound();
    ReleaseDisplay();
    scope_.reset();
  }
  std::unique_ptr<testing_support::HeadlessScope> scope_;
};

TEST_F(GameMediaTest, AChartFolderFromWindowsLoadsThroughTheRealModules) {
  ChartFixture f;  // resets the settings the fixture owns; keep the device options
  f.dir.Write("Sounds/Kick.WAV", Wave(4410));
  f.dir.Write("snare.wav", Wave(2205));
  f.dir.Write("high.wav", Wave(100));
  f.dir.Write("pic.bmp", Bitmap(16, 8, 255, 0, 0));
  GameMedia media;
  // The backslash path and the upper-case names differ from the files on disk, yet slots 1 and 2
  // still load.
  ASSERT_EQ(f.Parse("#TITLE t\n#WAV01 sounds\\kick.wav\n#WAV02 SNARE.WAV\n#WAV03 missing.wav\n"
                    "#WAVG0 high.wav\n#BMP01 pic.bmp\n#BMP02 none.bmp\n#00111:0102G0\n",
                    media),
            1);
  EXPECT_TRUE(IsSampleLoaded(ChartSampleSlot(1)));
  EXPECT_TRUE(IsSampleLoaded(ChartSampleSlot(2)));
  EXPECT_FALSE(IsSampleLoaded(ChartSampleSlot(3)));
  // Read in base 36, G0 is 16 × 36 + 0 = 576, the first extra slot.
  EXPECT_TRUE(IsSampleLoaded(ChartSampleSlot(576)));
  EXPECT_EQ(ChartSampleSlot(576), kFirstExtraSlot);
  int32_t w = 0, h = 0;
  ASSERT_TRUE(SlotSurfaceSize(BgaImageSlot(1), &w, &h));
  // The 16×8 bitmap is expected on a 256×256 surface.
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 256);
  EXPECT_EQ(g_chartErrors, (std::vector<std::string>{"WAVE ERROR !  LINE:3  NAME:missing.wav",
                                                     "BMP ERROR ! LINE:6  NAME:none.bmp TYPE:0"}));
  // The errors were drawn and the wait ended with the scripted key at 500 ms.
  EXPECT_GE(plat::MicroTime(), 500000u);
  const uint16_t* frame = scope_->backend().LastFrame();
  int lit = 0;
  // Counts lit pixels in the top-left 320×36 of the 640-wide frame, where the two error lines were
  // drawn.
  for (int y = 0; y < 36; ++y) {
    for (int x = 0; x < 320; ++x) lit += frame[y * 640 + x] != 0;
  }
  EXPECT_GT(lit, 100);

  ReleaseChartResources();
  EXPECT_FALSE(IsSampleLoaded(ChartSampleSlot(1)));
  EXPECT_FALSE(IsSampleLoaded(ChartSampleSlot(576)));
  EXPECT_FALSE(SlotSurfaceSize(BgaImageSlot(1), &w, &h));
}

TEST_F(GameMediaTest, StagePictureAsTheBga) {
  ChartFixture f;
  g_settings.BGA = 8;
  f.dir.Write("stage.bmp", Bitmap(64, 48, 0, 0, 255));
  GameMedia media;
  ASSERT_EQ(f.Parse("#STAGEFILE stage.bmp\n#00111:01\n", media), 1);
  int32_t w = 0, h = 0;
  ASSERT_TRUE(SlotSurfaceSize(kStageSlot, &w, &h));
  // With BGA at 8, the 64×48 stage picture is expected on a 640×480 surface.
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_NE(SlotSurface(kStageSlot)->pixels[0], 0);  // the picture's blue at the top left
  ChartFixture g;
  g_settings.BGA = 8;
  ASSERT_EQ(g.Parse("#STAGEFILE gone.bmp\n#00111:01\n", media), 1);
  // A stage picture that cannot be loaded still leaves a surface in the slot, one that is black.
  ASSERT_TRUE(SlotSurfaceSize(kStageSlot, &w, &h));
  EXPECT_EQ(SlotSurface(kStageSlot)->pixels[0], 0);  // black when it cannot be loaded
}

}  // namespace
