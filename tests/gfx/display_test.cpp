/*
 * Tests the display module through its free functions. Slots are made with CreateSlotSurface and
 * filled through SlotSurface pixels. They are then copied onto the back buffer or into another
 * slot with plain, keyed (black-skipping) and stretched blits, and the results are read back pixel
 * by pixel. The fixture calls ResetDisplay before and after each test, so slots made in one test
 * never reach the next. The later tests bring in a headless platform to check InitDisplay,
 * ReleaseDisplay, the 256-colour palette, frame pacing and the frame counter against its
 * controllable clock.
 */
#include "gfx/display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "platform/clock.h"
#include "test_support.h"

namespace {

// Fixture whose helpers write known pixels into slots and read the back buffer back, addressing it
// with kScreenW as the row length.
class DisplayTest : public ::testing::Test {
 protected:
  // Resetting at both ends leaves the slot table empty for the next test even when this one stops
  // half-way.
  void SetUp() override { ResetDisplay(); }
  void TearDown() override { ResetDisplay(); }

  // A slot whose pixel at (x, y) is 1 + x + 16 * y (never black).
  static void MakePatternSlot(int slot, int w, int h) {
    // An ASSERT in a void helper only returns from the helper; the calling test carries on, but
    // the failure is still recorded.
    ASSERT_EQ(CreateSlotSurface(slot, w, h, 0), 1);
    Surface* s = SlotSurface(slot);
    for (int y = 0; y < h; ++y) {
      // Rows are stepped by pitch, not w, so the pattern stays right if rows are padded; e.g. (2,
      // 3) holds 1 + 2 + 48 = 51.
      for (int x = 0; x < w; ++x) s->pixels[y * s->pitch + x] = static_cast<uint16_t>(1 + x + 16 * y);
    }
  }
  static std::vector<uint16_t> BackCopy() {
    Surface* b = BackBuffer();
    // Takes the whole screen so a test can compare everything before and after a call that must
    // not draw.
    return std::vector<uint16_t>(b->pixels, b->pixels + kScreenW * kScreenH);
  }
  static uint16_t Back(int x, int y) { return BackBuffer()->pixels[y * kScreenW + x]; }
};

TEST_F(DisplayTest, CreateSlotSurfaceMakesABlackSurfaceOfTheSize) {
  // The result is 1 on success here, not a bool, unlike the copy calls.
  ASSERT_EQ(CreateSlotSurface(7, 30, 20, 0), 1);
  EXPECT_EQ(g_surfaceSlots[7].loaded, 1);
  EXPECT_EQ(g_surfaceSlots[7].width, 30);
  EXPECT_EQ(g_surfaceSlots[7].height, 20);
  int32_t w = 0, h = 0;
  EXPECT_EQ(SlotSurfaceSize(7, &w, &h), 1);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 20);
  Surface* s = SlotSurface(7);
  // A new surface is all zero, the value the keyed copies treat as transparent.
  for (int i = 0; i < 30 * 20; ++i) ASSERT_EQ(s->pixels[i], 0);
}

TEST_F(DisplayTest, FailedCreationLeavesTheSlotEmpty) {
  struct Case {
    int width, height;
  } cases[] = {{0, 10}, {10, 0}, {-5, 10}, {10, -1}, {kMaxSurfaceSide + 1, 1}, {5000, 5000}};
  for (const Case& c : cases) {
    // Loading a good 16 x 16 surface first shows that a failed call empties a slot that was
    // loaded, rather than only leaving an empty slot empty.
    ASSERT_EQ(CreateSlotSurface(4, 16, 16, 0), 1);
    EXPECT_EQ(CreateSlotSurface(4, c.width, c.height, 0), 0) << c.width << " x " << c.height;
    EXPECT_EQ(g_surfaceSlots[4].loaded, 0);
    EXPECT_EQ(SlotSurface(4), nullptr);
    // The size query gets null outputs, so an empty slot must report 0 without writing through
    // them.
    EXPECT_EQ(SlotSurfaceSize(4, nullptr, nullptr), 0);
  }
  // Slot numbers are checked too: -1 and kSurfaceSlots, one past the table, are both refused.
  EXPECT_EQ(CreateSlotSurface(-1, 4, 4, 0), 0);
  EXPECT_EQ(CreateSlotSurface(kSurfaceSlots, 4, 4, 0), 0);
}

TEST_F(DisplayTest, DrawSlotCopiesTheRectangle) {
  MakePatternSlot(1, 16, 16);
  // Rect is left, top, right, bottom with right and bottom exclusive: {2, 3, 6, 8} is 4 x 5
  // pixels, as the loop bounds show.
  EXPECT_TRUE(DrawSlot(100, 50, Rect{2, 3, 6, 8}, 1));
  for (int y = 0; y < 5; ++y) {
    // Screen (100 + x, 50 + y) takes source (2 + x, 3 + y); e.g. (101, 51) = 1 + 3 + 64 = 68.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Back(100 + x, 50 + y), 1 + (2 + x) + 16 * (3 + y));
  }
  // The pixels just left, right and below the block stay at the cleared 0, so nothing is written
  // outside the rectangle.
  EXPECT_EQ(Back(99, 50), 0);
  EXPECT_EQ(Back(104, 50), 0);
  EXPECT_EQ(Back(100, 55), 0);
}

TEST_F(DisplayTest, KeyedCopyLeavesTheDestinationWhereTheSourceIsBlack) {
  ASSERT_EQ(CreateSlotSurface(3, 4, 1, 0), 1);
  uint16_t* p = SlotSurface(3)->pixels;
  p[0] = 0x1234;
  p[1] = 0;
  p[2] = 0xFFFF;
  p[3] = 0;
  Rect all{0, 0, 4, 1};
  // Painting the screen 0x0707 first makes skipped pixels visible: they keep 0x0707 instead of
  // turning black.
  ASSERT_TRUE(FillRect(BackBuffer(), nullptr, 0x0707));
  EXPECT_TRUE(DrawSlotKeyed(10, 10, all, 3));
  EXPECT_EQ(Back(10, 10), 0x1234);
  EXPECT_EQ(Back(11, 10), 0x0707);
  EXPECT_EQ(Back(12, 10), 0xFFFF);
  EXPECT_EQ(Back(13, 10), 0x0707);
  // The same between slots, and the unkeyed copy takes the black too.
  ASSERT_EQ(CreateSlotSurface(265, 8, 8, 0), 1);
  ASSERT_TRUE(FillRect(SlotSurface(265), nullptr, 0x0505));
  // Arguments are x, y, source rect, source slot, destination slot: the keyed copy lands on row 2
  // of slot 265 and the plain one on row 3.
  EXPECT_TRUE(CopySlotKeyed(1, 2, all, 3, 265));
  EXPECT_TRUE(CopySlot(1, 3, all, 3, 265));
  const uint16_t* d = SlotSurface(265)->pixels;
  EXPECT_EQ(d[2 * 8 + 1], 0x1234);
  EXPECT_EQ(d[2 * 8 + 2], 0x0505);
  // On row 3 the plain copy has written the source's zeros over the 0x0505 fill.
  EXPECT_EQ(d[3 * 8 + 2], 0);
  EXPECT_EQ(d[3 * 8 + 4], 0);
}

TEST_F(DisplayTest, CopiesWithinOneSlotReadTheSourceAsItWas) {
  for (bool keyed : {false, true}) {
    MakePatternSlot(2, 32, 4);
    SlotSurface(2)->pixels[1] = 0;  // a transparent pixel in the source
    std::vector<uint16_t> before(SlotSurface(2)->pixels, SlotSurface(2)->pixels + 128);
    Rect r{0, 0, 20, 1};
    // Source and destination overlap, shifted 3 to the right in one row; a naive forward copy
    // would repeat pixels, so the result must match the untouched source.
    ASSERT_TRUE(keyed ? CopySlotKeyed(3, 0, r, 2, 2) : CopySlot(3, 0, r, 2, 2));
    const uint16_t* p = SlotSurface(2)->pixels;
    for (int x = 0; x < 20; ++x) {
      // In the keyed run the black source pixel 1 is skipped, so destination x = 4 keeps its old
      // value, before[4].
      uint16_t want = keyed && x == 1 ? before[static_cast<size_t>(x + 3)] : before[static_cast<size_t>(x)];
      EXPECT_EQ(p[x + 3], want) << keyed << " " << x;
    }
  }
}

TEST_F(DisplayTest, CopiesOutsideEitherSurfaceFailAndDrawNothing) {
  MakePatternSlot(1, 32, 32);
  ASSERT_EQ(CreateSlotSurface(2, 20, 20, 0), 1);
  struct Case {
    const char* what;
    int x, y;
    Rect rect;
  } cases[] = {
      {"past the right edge of the screen", 630, 0, {0, 0, 16, 16}},
      {"past the bottom edge (JUDGE MSG OFF row)", 36, 470, {0, 0, 16, 16}},
      {"above the screen", 36, -10, {0, 0, 16, 16}},
      {"left of the screen", -1, 0, {0, 0, 16, 16}},
      {"source past the sheet", 0, 0, {20, 20, 40, 24}},
      {"source with a negative corner", 0, 0, {-1, 0, 4, 4}},
      {"empty source", 0, 0, {5, 5, 5, 9}},
      {"inverted source", 0, 0, {9, 5, 5, 9}},
      {"position that would wrap", 2147483600, 0, {0, 0, 16, 16}},
  };
  // Each case must fail before writing: off the screen or slot, a source outside the 32 x 32
  // sheet, an empty or inverted rect, or an x so close to the int maximum that adding 16 would
  // overflow.
  for (const Case& c : cases) {
    // Refilling with 0x2222 each round gives a known screen, so any stray write shows in the
    // comparison.
    ASSERT_TRUE(FillRect(BackBuffer(), nullptr, 0x2222));
    std::vector<uint16_t> before = BackCopy();
    EXPECT_FALSE(DrawSlot(c.x, c.y, c.rect, 1)) << c.what;
    EXPECT_FALSE(DrawSlotKeyed(c.x, c.y, c.rect, 1)) << c.what;
    // Comparing whole buffers catches a partial copy, not just a wrong return value.
    EXPECT_EQ(BackCopy(), before) << c.what;
    // Into a 20 x 20 slot: anything reaching past 20 fails as well.
    std::vector<uint16_t> slotBefore(SlotSurface(2)->pixels, SlotSurface(2)->pixels + 400);
    EXPECT_FALSE(CopySlot(c.x, c.y, c.rect, 1, 2)) << c.what;
    EXPECT_FALSE(CopySlotKeyed(c.x, c.y, c.rect, 1, 2)) << c.what;
    EXPECT_EQ(std::vector<uint16_t>(SlotSurface(2)->pixels, SlotSurface(2)->pixels + 400), slotBefore);
  }
  EXPECT_FALSE(CopySlot(5, 5, Rect{0, 0, 16, 16}, 1, 2));  // 5 + 16 > 20
  EXPECT_TRUE(CopySlot(4, 4, Rect{0, 0, 16, 16}, 1, 2));           // just fits
}

TEST_F(DisplayTest, CopiesFromAnEmptySlotDrawNothingAndReportZero) {
  ASSERT_TRUE(FillRect(BackBuffer(), nullptr, 0x3333));
  std::vector<uint16_t> before = BackCopy();
  Rect r{0, 0, 8, 8};
  // Slot 9 was never created in this test, so every kind of copy from it fails.
  EXPECT_FALSE(DrawSlot(0, 0, r, 9));
  EXPECT_FALSE(DrawSlotKeyed(0, 0, r, 9));
  EXPECT_FALSE(StretchSlot(0, 0, 640, 480, r, 9));
  // Out-of-range source indices, negative or kSurfaceSlots, fail the same way.
  EXPECT_FALSE(DrawSlot(0, 0, r, -3));
  EXPECT_FALSE(DrawSlot(0, 0, r, kSurfaceSlots));
  EXPECT_EQ(BackCopy(), before);
  // Into a slot that was never created: the destination is not checked for
  // its flag, but it has no pixels, so the copy fails without writing.
  MakePatternSlot(1, 8, 8);
  EXPECT_FALSE(CopySlot(0, 0, r, 1, 100));
  EXPECT_FALSE(CopySlotKeyed(0, 0, r, 1, 100));
  // A destination index past the table is refused as well.
  EXPECT_FALSE(CopySlot(0, 0, r, 1, kSurfaceSlots + 5));
}

TEST_F(DisplayTest, StretchScalesTheSourceOntoTheBackBuffer) {
  MakePatternSlot(265, 256, 256);
  Surface* s = SlotSurface(265);
  for (int y = 0; y < 256; ++y) {
    // Each pixel holds its row in the high byte and its column in the low byte, so a stretched
    // pixel tells which source pixel it came from.
    for (int x = 0; x < 256; ++x) s->pixels[y * 256 + x] = static_cast<uint16_t>((y << 8) | x);
  }
  // 256 x 256 onto 640 x 480: 2.5 screen columns and 1.875 screen rows per source pixel.
  ASSERT_TRUE(StretchSlot(0, 0, 640, 480, Rect{0, 0, 256, 256}, 265));
  EXPECT_EQ(Back(0, 0), 0);
  EXPECT_EQ(Back(639, 479), (255 << 8) | 255);
  // Screen (320, 240) reads source (128, 128): 320 * 256 / 640 = 128 and 240 * 256 / 480 = 128.
  EXPECT_EQ(Back(320, 240), (128 << 8) | 128);
  EXPECT_EQ(Back(5, 0), 2);  // 640 / 256 = 2.5 pixels per column
  // "BGA FULL2": rows 32 to 224 of the picture over the whole height.
  ASSERT_TRUE(StretchSlot(0, 0, 640, 480, Rect{0, 32, 256, 225}, 265));
  EXPECT_EQ(Back(0, 0) >> 8, 32);
  // Rows 32 to 224 are 193 rows; screen row 479 reads 32 + 479 * 193 / 480 = 32 + 192 = 224, the
  // last row before the exclusive bottom.
  EXPECT_EQ(Back(0, 479) >> 8, 224);
  // Shrinking to 192 x 192 at the in-panel position.
  ASSERT_TRUE(FillRect(BackBuffer(), nullptr, 0x4444));
  // The destination is also left, top, right, bottom: 309 to 500 by 113 to 304, 192 pixels each
  // way; the pixels just outside keep 0x4444.
  ASSERT_TRUE(StretchSlot(309, 113, 501, 305, Rect{0, 0, 256, 256}, 265));
  EXPECT_EQ(Back(308, 113), 0x4444);
  EXPECT_EQ(Back(501, 113), 0x4444);
  EXPECT_EQ(Back(309, 113), 0);
  EXPECT_EQ(Back(500, 304), (255 << 8) | 255);
  // A destination off the screen fails and draws nothing.
  std::vector<uint16_t> before = BackCopy();
  // A right edge of 700 goes past the screen, and 10 to 5 is an inverted width; both fail before
  // any write.
  EXPECT_FALSE(StretchSlot(400, 0, 700, 300, Rect{0, 0, 256, 256}, 265));
  EXPECT_FALSE(StretchSlot(10, 10, 5, 300, Rect{0, 0, 256, 256}, 265));
  EXPECT_EQ(BackCopy(), before);
}

TEST_F(DisplayTest, FillRectFillsInsideTheSurfaceOnly) {
  ASSERT_EQ(CreateSlotSurface(2, 384, 384, 0), 1);
  ASSERT_TRUE(FillRect(SlotSurface(2), nullptr, 0x1111));
  // {10, 20, 12, 21} covers x 10 and 11 of row 20 only; the checks on either side show the
  // exclusive right edge.
  Rect part{10, 20, 12, 21};
  ASSERT_TRUE(FillRect(SlotSurface(2), &part, 0));
  const uint16_t* p = SlotSurface(2)->pixels;
  EXPECT_EQ(p[20 * 384 + 9], 0x1111);
  EXPECT_EQ(p[20 * 384 + 10], 0);
  EXPECT_EQ(p[20 * 384 + 11], 0);
  EXPECT_EQ(p[20 * 384 + 12], 0x1111);
  Rect outside{380, 380, 390, 390};
  // A rectangle reaching past 384 is refused as a whole rather than clipped: the corner pixel
  // inside it keeps 0x1111.
  EXPECT_FALSE(FillRect(SlotSurface(2), &outside, 0));
  EXPECT_EQ(p[383 * 384 + 383], 0x1111);
  // A null surface fails, and so does the empty slot 77, whose SlotSurface is null.
  EXPECT_FALSE(FillRect(nullptr, nullptr, 0));
  EXPECT_FALSE(FillRect(SlotSurface(77), nullptr, 0));
}

TEST_F(DisplayTest, InitDisplayClearsTheSlotsAndReleaseEmptiesThem) {
  // Supplies the platform InitDisplay needs; without one InitDisplay returns 0, as the next test
  // shows.
  testing_support::HeadlessScope scope;
  MakePatternSlot(1, 4, 4);
  // Initialising empties every slot, so the pattern in slot 1 is gone; with a second argument of 1
  // the display reports itself windowed.
  ASSERT_EQ(InitDisplay(0, 1), 1);
  EXPECT_TRUE(DisplayOpen());
  EXPECT_TRUE(DisplayWindowed());
  EXPECT_EQ(g_surfaceSlots[1].loaded, 0);
  for (int slot : {0, 1, 3}) ASSERT_EQ(CreateSlotSurface(slot, 640, 480, 0), 1);
  // Release also empties slots created after the display was opened.
  ReleaseDisplay();
  EXPECT_FALSE(DisplayOpen());
  for (int slot : {0, 1, 3}) EXPECT_EQ(g_surfaceSlots[slot].loaded, 0);
}

TEST_F(DisplayTest, InitDisplayFailsWithoutAPlatform) {
  plat::Uninstall();
  EXPECT_EQ(InitDisplay(0, 1), 0);
  EXPECT_FALSE(DisplayOpen());
}

TEST_F(DisplayTest, RestoreSurfacesKeepsEverySlot) {
  MakePatternSlot(0, 64, 32);
  MakePatternSlot(200, 8, 8);
  std::vector<uint16_t> before(SlotSurface(0)->pixels, SlotSurface(0)->pixels + 64 * 32);
  // Both a low and a high slot must keep their loaded flag and every pixel.
  RestoreSurfaces();
  EXPECT_EQ(g_surfaceSlots[0].loaded, 1);
  EXPECT_EQ(g_surfaceSlots[200].loaded, 1);
  EXPECT_EQ(std::vector<uint16_t>(SlotSurface(0)->pixels, SlotSurface(0)->pixels + 64 * 32), before);
}

TEST_F(DisplayTest, FixedPaletteHasTheColourCubeAndBlackAbove) {
  PaletteEntry p[256];
  BuildFixedPalette(p);
  // i = entry - 10: red from bits 4-6, green from bits 2-3, blue from bits 0-1.
  EXPECT_EQ(p[10].red, 0);
  // Cube entries carry kPaletteReservedNoCollapse; index 0x7F sets every bit, giving 255 in each
  // channel.
  EXPECT_EQ(p[10].flags, kPaletteReservedNoCollapse);
  EXPECT_EQ(p[10 + 0x7F].red, 255);
  EXPECT_EQ(p[10 + 0x7F].green, 255);
  EXPECT_EQ(p[10 + 0x7F].blue, 255);
  EXPECT_EQ(p[10 + 0x15].red, 36);    // 1 * 255 / 7
  EXPECT_EQ(p[10 + 0x15].green, 85);  // 1 * 255 / 3
  EXPECT_EQ(p[10 + 0x15].blue, 85);
  EXPECT_EQ(p[138].red, 0);  // i = 128 wraps to black
  EXPECT_EQ(p[138].green, 0);
  EXPECT_EQ(p[138].blue, 0);
  // Entries 139 to 245 are black and keep the reserved flag; entry 255 has red 255 and no flags,
  // and entry 0 is black.
  for (int e = 139; e <= 245; ++e) {
    EXPECT_EQ(p[e].red | p[e].green | p[e].blue, 0) << e;
    EXPECT_EQ(p[e].flags, kPaletteReservedNoCollapse) << e;
  }
  EXPECT_EQ(p[255].red, 255);
  EXPECT_EQ(p[255].flags, 0);
  EXPECT_EQ(p[0].red | p[0].green | p[0].blue, 0);
}

TEST_F(DisplayTest, TheWindowIgnores256ColoursAndTheFullScreenMapsPictures) {
  testing_support::HeadlessScope scope;
  ASSERT_EQ(InitDisplay(1, 1), 1);
  // A second argument of 1 keeps full colour even though the first asks for 256 colours, so
  // mapping returns its input.
  EXPECT_FALSE(DisplayUses256Colours());
  EXPECT_EQ(MapDisplayColour(Rgb565(200, 30, 30)), Rgb565(200, 30, 30));
  ReleaseDisplay();
  // Resetting after release lets the second InitDisplay start from empty state.
  ResetDisplay();
  ASSERT_EQ(InitDisplay(1, 0), 1);
  EXPECT_TRUE(DisplayUses256Colours());
  // (200, 30, 30) is nearest to the cube's (218, 0, 0); white stays white.
  EXPECT_EQ(MapDisplayColour(Rgb565(200, 30, 30)), Rgb565(218, 0, 0));
  EXPECT_EQ(MapDisplayColour(0xFFFF), 0xFFFF);
  // A dark grey maps to the cube's black, 0.
  EXPECT_EQ(MapDisplayColour(Rgb565(8, 8, 8)), 0);
}

// A backend whose presents take no time, to see the display's own pacing.
class InstantPresentBackend : public plat::HeadlessBackend {
 public:
  // Copies pitch * kScreenH pixels and counts the call without touching the clock, so any time
  // that passes comes from PresentFrame itself.
  void Present(const uint16_t* pixels, int pitch) override {
    last.assign(pixels, pixels + static_cast<size_t>(pitch) * kScreenH);
    ++presents;
  }
  std::vector<uint16_t> last;
  int presents = 0;
};

TEST_F(DisplayTest, WindowedFramesTakeAtLeastSixMilliseconds) {
  auto owned = std::make_unique<InstantPresentBackend>();
  // The raw pointer is kept so the test can still read the backend after ownership moves into
  // Install.
  InstantPresentBackend* backend = owned.get();
  plat::Install(std::move(owned));
  ResetClocks();
  ASSERT_EQ(InitDisplay(0, 1), 1);
  ASSERT_TRUE(FillRect(BackBuffer(), nullptr, 0xABCD));
  uint64_t t0 = backend->MicroTime();
  PresentFrame();
  uint64_t t1 = backend->MicroTime();
  PresentFrame();
  // Even the first present after ResetClocks takes at least 6000 microseconds, so pacing does not
  // wait for a previous frame.
  EXPECT_GE(t1 - t0, 6000u);
  EXPECT_GE(backend->MicroTime() - t1, 6000u);
  EXPECT_EQ(backend->presents, 2);
  // The presented copy is pitch * kScreenH long, so this also checks that the back buffer's pitch
  // is kScreenW.
  ASSERT_EQ(backend->last.size(), static_cast<size_t>(kScreenW * kScreenH));
  EXPECT_EQ(backend->last[12345], 0xABCD);
  ReleaseDisplay();
  ResetDisplay();
  // Full screen does not pace by itself.
  ASSERT_EQ(InitDisplay(0, 0), 1);
  uint64_t t2 = backend->MicroTime();
  PresentFrame();
  EXPECT_EQ(backend->MicroTime(), t2);
  ReleaseDisplay();
  ResetClocks();
  plat::Uninstall();
}

TEST_F(DisplayTest, FrameRateCountsTheLastCompletedSecond) {
  testing_support::HeadlessScope scope;
  StartMsTimer();
  // Starting the millisecond count at 0 lines up the second boundary with 1000 ms of backend time.
  SetFpsMilliCount(0);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(FrameRate(), 0);
    scope.backend().AdvanceTo(scope.backend().MicroTime() + 20000);
  }
  // 600 ms so far: 20 more frames reach the second; the 50th call reports 50.
  for (int i = 0; i < 19; ++i) {
    EXPECT_EQ(FrameRate(), 0);
    scope.backend().AdvanceTo(scope.backend().MicroTime() + 22000);
  }
  // After 600 + 19 * 22 = 1018 ms this 50th call crosses the second and reports the 50 calls
  // counted in it, its own included.
  EXPECT_EQ(FrameRate(), 50);
  EXPECT_EQ(FpsMilliCount(), 0);
  EXPECT_EQ(FrameRate(), 50);  // until the next second completes
  KillMsTimer();
}

}  // namespace
