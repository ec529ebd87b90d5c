/*
 * Tests the loaders that fill slots: LoadImageToSlot for files and built-in pictures,
 * LoadBgaImage, which sizes its own surface, LoadResourceBitmap for named built-ins, and the
 * plug-in chain that other formats pass through. Files are made on the fly in a temporary
 * directory, in the packed picture format through EncodePicture, as BMPs from the fixtures, or as
 * PNGs through plat::WritePngRgb565. The results are read back as RGB565 pixels with Px.
 * AddImagePlugin adds plug-ins, ResetImageLoader clears them and RegisterImagePlugins replaces
 * them with the built-in set; the counters in g_calls show which decoders ran.
 */
#include "gfx/image_loader.h"

#include <gtest/gtest.h>

#include "gfx/pic_format.h"
#include "gfx/picture_fixtures.h"
#include "platform/png.h"
#include "test_support.h"

namespace {

using testing_support::TempDir;

// Channel values that survive RGB565 unchanged: 0xF8 keeps the top 5 bits of red and blue, 0xFC
// the top 6 of green.
constexpr uint32_t kRed = 0xF80000, kGreen = 0x00FC00, kBlue = 0x0000F8, kWhite = 0xFFFFFF;

uint16_t Px(int slot, int x, int y) {
  const Surface* s = SlotSurface(slot);
  return s->pixels[y * s->pitch + x];
}

// Pixels whose colour tells where they came from: red grows to the right,
// green downwards (multiples of 8 and 4 survive the RGB565 step exactly).
std::vector<uint32_t> Gradient(int w, int h) {
  std::vector<uint32_t> p(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    // Red is (x mod 32) * 8 and green (y mod 64) * 4, blue fixed at 8; e.g. (37, 21) gives red 40
    // and green 84.
    for (int x = 0; x < w; ++x) p[static_cast<size_t>(y * w + x)] = (uint32_t((x % 32) * 8) << 16) | (uint32_t((y % 64) * 4) << 8) | 0x08;
  }
  return p;
}
// The expected RGB565 value of the same pixel, to check where a loaded pixel came from.
uint16_t GradientAt(int x, int y) { return Rgb565((x % 32) * 8, (y % 64) * 4, 8); }

std::string WritePic(const TempDir& dir, const std::string& name, int w, int h, const std::vector<uint32_t>& px) {
  std::vector<uint8_t> f;
  EXPECT_TRUE(EncodePicture(px.data(), w, h, &f));
  return dir.Write(name, fixtures::AsString(f));
}

std::string WritePng(const TempDir& dir, const std::string& name, int w, int h, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(w * h), colour);
  std::string path = dir.path() + name;
  // The row length passed is w, as the pixels are packed with no padding.
  EXPECT_TRUE(plat::WritePngRgb565(path, px.data(), w, h, w));
  return path;
}

class ImageLoaderTest : public PictureTest {};

TEST_F(ImageLoaderTest, PictureFormatFileFillsTheSlotFromTheCorner) {
  TempDir dir;
  std::string path = WritePic(dir, "skin/screen-b.pic", 100, 60, Gradient(100, 60));
  ASSERT_EQ(CreateSlotSurface(1, 640, 480, 0), 1);
  ASSERT_TRUE(FillRect(SlotSurface(1), nullptr, 0x1234));
  ASSERT_EQ(LoadImageToSlot(1, path.c_str(), 0), kLoaded);
  EXPECT_EQ(Px(1, 0, 0), GradientAt(0, 0));
  EXPECT_EQ(Px(1, 99, 59), GradientAt(99, 59));
  EXPECT_EQ(Px(1, 37, 21), GradientAt(37, 21));
  // Outside the picture the slot keeps what it had; its size stays.
  EXPECT_EQ(Px(1, 100, 0), 0x1234);
  EXPECT_EQ(Px(1, 0, 60), 0x1234);
  EXPECT_EQ(g_surfaceSlots[1].width, 640);
}

TEST_F(ImageLoaderTest, LargePicturesAreCutAndOtherSlotSizesScaled) {
  TempDir dir;
  std::string big = WritePic(dir, "big.pic", 700, 500, Gradient(700, 500));
  ASSERT_EQ(CreateSlotSurface(0, 640, 480, 0), 1);
  ASSERT_EQ(LoadImageToSlot(0, big.c_str(), 1), kLoaded);
  // A 700 x 500 picture in a 640 x 480 slot is cut: (639, 479) holds the source pixel at that
  // spot.
  EXPECT_EQ(Px(0, 639, 479), GradientAt(639, 479));
  // A 320 x 240 slot takes the 640 x 480 source area squeezed to half.
  ASSERT_EQ(CreateSlotSurface(5, 320, 240, 0), 1);
  ASSERT_EQ(LoadImageToSlot(5, big.c_str(), 0), kLoaded);
  // Slot pixel (10, 10) shows source (20, 20): each slot pixel covers two source pixels each way.
  EXPECT_EQ(Px(5, 10, 10), GradientAt(20, 20));
  EXPECT_EQ(Px(5, 319, 239), GradientAt(638, 478));
}

TEST_F(ImageLoaderTest, NamesGoThroughTheResolver) {
  TempDir dir;
  dir.Write("Skin/Title.BMP", fixtures::AsString(fixtures::SolidBmp(4, 4, kRed)));
  ASSERT_EQ(CreateSlotSurface(0, 640, 480, 0), 1);
  // A lower-case name with backslashes still finds Skin/Title.BMP, so separators and case are
  // resolved.
  std::string windowsName = dir.path() + "skin\\title.bmp";
  ASSERT_EQ(LoadImageToSlot(0, windowsName.c_str(), 0), kLoaded);
  EXPECT_EQ(Px(0, 3, 3), Rgb565(0xF8, 0, 0));
  // A name whose extension the pack no longer uses: the same stem as PNG.
  RegisterImagePlugins();
  WritePng(dir, "back.png", 8, 8, Rgb565(0, 0, 248));
  std::string oldName = dir.path() + "BACK.bmp";
  ASSERT_EQ(LoadImageToSlot(0, oldName.c_str(), 0), kLoaded);
  EXPECT_EQ(Px(0, 7, 7), Rgb565(0, 0, 248));
  std::string missing = dir.path() + "nothing.bmp";
  EXPECT_EQ(LoadImageToSlot(0, missing.c_str(), 0), kLoadFailed);
}

TEST_F(ImageLoaderTest, APicNameThatIsNotInTheFormatGoesToThePlugins) {
  TempDir dir;
  std::string path = WritePng(dir, "title.pic", 16, 16, Rgb565(0, 252, 0));
  ASSERT_EQ(CreateSlotSurface(0, 640, 480, 0), 1);
  EXPECT_EQ(LoadImageToSlot(0, path.c_str(), 0), kLoadFailed);  // no plug-ins yet
  RegisterImagePlugins();
  // Registration installs exactly one decoder, and it reads PNG.
  EXPECT_EQ(ImagePluginCount(), 1);
  ASSERT_EQ(LoadImageToSlot(0, path.c_str(), 0), kLoaded);
  EXPECT_EQ(Px(0, 15, 15), Rgb565(0, 252, 0));
  // The 16 x 16 picture leaves (16, 16) at the slot's starting black.
  EXPECT_EQ(Px(0, 16, 16), 0);
}

TEST_F(ImageLoaderTest, ASlotWithoutASurfaceLoadsNothing) {
  TempDir dir;
  std::string path = dir.Write("a.bmp", fixtures::AsString(fixtures::SolidBmp(2, 2, kWhite)));
  // Slot 7 was never created, so there is no surface to load into; indices outside the table fail
  // the same way.
  EXPECT_EQ(LoadImageToSlot(7, path.c_str(), 0), kLoadFailed);
  EXPECT_EQ(LoadImageToSlot(-1, path.c_str(), 0), kLoadFailed);
  EXPECT_EQ(LoadImageToSlot(kSurfaceSlots, path.c_str(), 0), kLoadFailed);
  EXPECT_EQ(LoadResourceBitmap(7, "NOTICE", 0, 0), kLoadFailed);
}

// Test decoders with the plug-in call shape.
int g_calls[3];
// Has the plug-in signature: a name, two numbers, and two byte vectors for the bitmap info block
// and the pixel bits; a nonzero return declines the file.
int RefusingPlugin(const char*, int32_t, uint32_t, std::vector<uint8_t>*, std::vector<uint8_t>*) {
  ++g_calls[0];
  return 1;
}
// Accepts any file with a 2 x 1, 24-bit info block; the 8 bytes are two pixels whose blue byte is
// 0xF8, padded to the 4-byte row boundary.
int BluePlugin(const char*, int32_t, uint32_t, std::vector<uint8_t>* info, std::vector<uint8_t>* bits) {
  ++g_calls[1];
  *info = fixtures::Info(2, 1, 24, kBiRgb);
  *bits = {0xF8, 0, 0, 0xF8, 0, 0, 0, 0};
  return 0;
}
// Returns success with a 3-byte info block that no bitmap can be made of, so a load that reaches
// it ends with kLoadNoBitmap.
int BrokenPlugin(const char*, int32_t, uint32_t, std::vector<uint8_t>* info, std::vector<uint8_t>* bits) {
  ++g_calls[2];
  info->assign(3, 0);  // no bitmap can be made of this
  bits->clear();
  return 0;
}

TEST_F(ImageLoaderTest, PluginsAreAskedInOrderUntilOneReadsThePicture) {
  TempDir dir;
  std::string path = dir.Write("x.tga", "anything");
  ASSERT_EQ(CreateSlotSurface(0, 640, 480, 0), 1);
  g_calls[0] = g_calls[1] = g_calls[2] = 0;
  ASSERT_EQ(AddImagePlugin(&RefusingPlugin), 1);
  ASSERT_EQ(AddImagePlugin(&BluePlugin), 1);
  ASSERT_EQ(AddImagePlugin(&BrokenPlugin), 1);
  // The chain stops at the first plug-in returning 0: BluePlugin reads the file, so BrokenPlugin
  // is never called.
  ASSERT_EQ(LoadImageToSlot(0, path.c_str(), 0), kLoaded);
  EXPECT_EQ(g_calls[0], 1);
  EXPECT_EQ(g_calls[1], 1);
  EXPECT_EQ(g_calls[2], 0);
  EXPECT_EQ(Px(0, 1, 0), Rgb565(0, 0, 0xF8));
  ResetImageLoader();
  ASSERT_EQ(AddImagePlugin(&BrokenPlugin), 1);
  ASSERT_EQ(AddImagePlugin(&BluePlugin), 1);
  // With BrokenPlugin first, its success return ends the search even though its data is unusable,
  // and BluePlugin is not tried.
  EXPECT_EQ(LoadImageToSlot(0, path.c_str(), 0), kLoadNoBitmap);
  EXPECT_EQ(LoadBgaImage(10, path.c_str(), 256, 256, 0), kLoadNoBitmap);
  // A failed BGA load leaves slot 10 empty.
  EXPECT_EQ(g_surfaceSlots[10].loaded, 0);
}

TEST_F(ImageLoaderTest, TheFiftyFirstPluginIsIgnored) {
  // Exactly kMaxImagePlugins fit; one more is refused with 0.
  for (int i = 0; i < kMaxImagePlugins; ++i) ASSERT_EQ(AddImagePlugin(&RefusingPlugin), 1) << i;
  EXPECT_EQ(AddImagePlugin(&BluePlugin), 0);
  EXPECT_EQ(ImagePluginCount(), kMaxImagePlugins);
  TempDir dir;
  std::string path = dir.Write("x.gif", "GIF89a");
  ASSERT_EQ(CreateSlotSurface(0, 640, 480, 0), 1);
  g_calls[0] = g_calls[1] = 0;
  // Each refusing plug-in is tried once and the load fails; the BluePlugin that was refused never
  // runs.
  EXPECT_EQ(LoadImageToSlot(0, path.c_str(), 0), kLoadFailed);
  EXPECT_EQ(g_calls[0], kMaxImagePlugins);
  EXPECT_EQ(g_calls[1], 0);
  RegisterImagePlugins();  // starts over with the built-in decoders
  EXPECT_EQ(ImagePluginCount(), 1);
}

TEST_F(ImageLoaderTest, BgaPicturesAreCentredGrownAndBlackTransparent) {
  TempDir dir;
  RegisterImagePlugins();
  struct Case {
    const char* what;
    int w, h;
    int surfaceW, surfaceH, left;
  } cases[] = {
      {"128 x 128: centred at x 64, top-aligned", 128, 128, 256, 256, 64},
      {"320 x 240: grows the width only", 320, 240, 320, 256, 0},
      {"300 x 300: grows both", 300, 300, 300, 300, 0},
      {"256 x 100", 256, 100, 256, 256, 0},
      {"1 x 1", 1, 1, 256, 256, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir.Write("bga.bmp", fixtures::AsString(fixtures::SolidBmp(c.w, c.h, kGreen)));
    ASSERT_EQ(CreateSlotSurface(9, 10, 20, 5), 1);  // a slot with a recorded size of its own
    // For a 256 x 256 request the surface is at least that size and grows to the picture; a
    // narrower picture sits at x = 128 - w / 2 at the top, e.g. 128 wide at 64 and 1 wide at 128.
    ASSERT_EQ(LoadBgaImage(9, path.c_str(), 256, 256, 0), kLoaded);
    int32_t w = 0, h = 0;
    ASSERT_EQ(SlotSurfaceSize(9, &w, &h), 1);
    EXPECT_EQ(w, c.surfaceW);
    EXPECT_EQ(h, c.surfaceH);
    // The slot's recorded width and height stay 10 x 20; only the surface size from
    // SlotSurfaceSize changes.
    EXPECT_EQ(g_surfaceSlots[9].width, 10);
    EXPECT_EQ(g_surfaceSlots[9].height, 20);
    // colourKey is 0, the black that fills the padding around the picture.
    EXPECT_EQ(SlotSurface(9)->colourKey, 0);
    const uint16_t green = Rgb565(0, 0xFC, 0);
    // Every surface pixel is checked: green inside the picture, black in the padding.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        bool inside = x >= c.left && x < c.left + c.w && y < c.h;
        ASSERT_EQ(Px(9, x, y), inside ? green : 0) << x << ", " << y;
      }
    }
  }
}

TEST_F(ImageLoaderTest, BgaLoaderReadsNoPictureFormatAndEmptiesTheSlotOnFailure) {
  TempDir dir;
  std::string pic = WritePic(dir, "bga.pic", 8, 8, std::vector<uint32_t>(64, kWhite));
  ASSERT_EQ(CreateSlotSurface(20, 256, 256, 0), 1);
  // The BGA loader refuses a file in the packed picture format, and the slot that held a surface
  // is emptied.
  EXPECT_EQ(LoadBgaImage(20, pic.c_str(), 256, 256, 0), kLoadFailed);
  EXPECT_EQ(g_surfaceSlots[20].loaded, 0);
  std::string missing = dir.path() + "missing.bmp";
  // Slot 21 never had a surface, and it still ends empty.
  EXPECT_EQ(LoadBgaImage(21, missing.c_str(), 256, 256, 0), kLoadFailed);
  EXPECT_EQ(g_surfaceSlots[21].loaded, 0);
  EXPECT_EQ(LoadBgaImage(kSurfaceSlots, missing.c_str(), 256, 256, 0), kLoadFailed);
  // The stage image: 640 x 480 asked for, a smaller picture sits at (0, 0).
  std::string stage = dir.Write("stage.bmp", fixtures::AsString(fixtures::SolidBmp(300, 200, kBlue)));
  ASSERT_EQ(LoadBgaImage(4, stage.c_str(), 640, 480, 0), kLoaded);
  EXPECT_EQ(Px(4, 0, 0), Rgb565(0, 0, 0xF8));
  EXPECT_EQ(Px(4, 300, 0), 0);
}

TEST_F(ImageLoaderTest, BuiltInPicturesByName) {
  std::vector<uint8_t> jet = fixtures::SolidBmp(10, 5, kRed);
  std::vector<uint8_t> logo;
  std::vector<uint32_t> px = Gradient(20, 10);
  ASSERT_TRUE(EncodePicture(px.data(), 20, 10, &logo));
  // The built-in table maps names to in-memory data: one BMP and one packed picture.
  const BuiltInPicture table[] = {{"JET_1", jet.data(), jet.size()}, {"LOGOBITMAP", logo.data(), logo.size()}};
  SetBuiltInPictures(table, 2);
  ASSERT_EQ(CreateSlotSurface(1, 640, 480, 0), 1);
  // The last two arguments place the picture: the 10 x 5 red block covers (64, 212) to (73, 216).
  ASSERT_EQ(LoadResourceBitmap(1, "JET_1", 64, 212), kLoaded);
  EXPECT_EQ(Px(1, 64, 212), Rgb565(0xF8, 0, 0));
  EXPECT_EQ(Px(1, 73, 216), Rgb565(0xF8, 0, 0));
  EXPECT_EQ(Px(1, 74, 216), 0);
  EXPECT_EQ(Px(1, 63, 212), 0);
  EXPECT_EQ(LoadResourceBitmap(1, "jet_1", 0, 0), kLoaded);  // names without regard to case
  EXPECT_EQ(LoadResourceBitmap(1, "JET_9", 0, 0), kLoadFailed);
  // The general loader finds built-in pictures by name too.
  ASSERT_EQ(LoadImageToSlot(1, "LOGOBITMAP", 0), kLoaded);
  EXPECT_EQ(Px(1, 19, 9), GradientAt(19, 9));
  // Clearing the table makes the names unknown again.
  SetBuiltInPictures(nullptr, 0);
  EXPECT_EQ(LoadResourceBitmap(1, "JET_1", 0, 0), kLoadFailed);
}

TEST_F(ImageLoaderTest, CopyBitmapToSurfaceRules) {
  Bitmap b;
  b.width = 4;
  b.height = 2;
  // Pixels are 0xRRGGBB, row by row: row 0 is red, green, blue, white.
  b.pixels = {kRed, kGreen, kBlue, kWhite, kWhite, kBlue, kGreen, kRed};
  ASSERT_EQ(CreateSlotSurface(3, 8, 4, 0), 1);
  // A source area of the surface's size: 1:1 at (6, 3), cut by the surface.
  ASSERT_EQ(CopyBitmapToSurface(SlotSurface(3), &b, 8, 4, 6, 3), 1);
  EXPECT_EQ(Px(3, 6, 3), Rgb565(0xF8, 0, 0));
  EXPECT_EQ(Px(3, 7, 3), Rgb565(0, 0xFC, 0));
  // The bitmap's own size (0) over the 8 x 4 surface: doubled.
  ASSERT_EQ(CopyBitmapToSurface(SlotSurface(3), &b, 0, 0, 0, 0), 1);
  EXPECT_EQ(Px(3, 1, 1), Rgb565(0xF8, 0, 0));
  EXPECT_EQ(Px(3, 7, 3), Rgb565(0xF8, 0, 0));
  EXPECT_EQ(Px(3, 2, 2), Rgb565(0, 0, 0xF8));
  EXPECT_EQ(CopyBitmapToSurface(nullptr, &b, 0, 0, 0, 0), 0);
  EXPECT_EQ(CopyBitmapToSurface(SlotSurface(3), nullptr, 0, 0, 0, 0), 0);
}

TEST_F(ImageLoaderTest, PicturesAreMappedToThePaletteIn256Colours) {
  testing_support::HeadlessScope scope;
  // Arguments (1, 0) give full screen in 256 colours, so loaded pictures are mapped to the
  // palette.
  ASSERT_EQ(InitDisplay(1, 0), 1);
  TempDir dir;
  std::string path = dir.Write("c.bmp", fixtures::AsString(fixtures::SolidBmp(2, 2, 0xC81E1E)));
  ASSERT_EQ(CreateSlotSurface(0, 640, 480, 0), 1);
  ASSERT_EQ(LoadImageToSlot(0, path.c_str(), 0), kLoaded);
  // (200, 30, 30) becomes the cube's (218, 0, 0), the same result MapDisplayColour gives.
  EXPECT_EQ(Px(0, 1, 1), Rgb565(218, 0, 0));
  ReleaseDisplay();
}

}  // namespace
