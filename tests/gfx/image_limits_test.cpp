// The picture loaders refuse what the game cannot use before decoding it,
// and every failure says why (LastImageLoadError, the picture tool's message).
#include <gtest/gtest.h>

#include <string>

#include "gfx/dib.h"
#include "gfx/display.h"
#include "gfx/image_loader.h"
#include "gfx/picture_fixtures.h"
#include "platform/image_file.h"
#include "platform/png.h"
#include "test_support.h"

namespace {

using testing_support::TempDir;

// Big-endian bytes, most significant first, as PNG stores chunk lengths and image sizes.
std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// Bitwise CRC-32 over a chunk's type and data, so every chunk is well formed and only the claimed
// size or the short data decides the result.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    crc ^= b;
    // The mask 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
    // constant is XORed in only then.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Chunk layout: the 4-byte length of the data alone, then type and data, then the CRC of type plus
// data.
std::string Chunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  return Be32(static_cast<uint32_t>(data.size())) + body + Be32(Crc32(body));
}

// A PNG header claiming any size, with a few bytes of image data after it.
std::string PngClaiming(uint32_t w, uint32_t h) {
  return std::string("\x89PNG\r\n\x1A\n", 8) + Chunk("IHDR", Be32(w) + Be32(h) + std::string("\x08\x02\0\0\0", 5)) +
         Chunk("IDAT", std::string("\x78\x9C\x63\x00\x00\x00\x01\x00\x01", 9)) + Chunk("IEND", "");
}

class ImageLimitsTest : public PictureTest {
 protected:
  // Each test starts with the plug-ins registered, on top of the PictureTest setup.
  void SetUp() override {
    PictureTest::SetUp();
    RegisterImagePlugins();
  }
};

TEST_F(ImageLimitsTest, SizesPastTheSurfaceLimitsAreRefusedFromTheHeader) {
  struct Case {
    uint32_t w, h;
    bool tooLarge;
  } cases[] = {
      {30000, 30000, true}, {kMaxBitmapSide + 1, 1, true}, {1, kMaxBitmapSide + 1, true}, {4097, 4097, true},
      {kMaxBitmapSide, 2048, false}, {4096, 4096, false}, {0xFFFFFFFF, 0xFFFFFFFF, true},
  };
  // The header check has a side limit and a pixel total; the 0xFFFFFFFF case must be refused even
  // though its product does not fit 32 bits.
  const plat::PictureLimits limits{kMaxBitmapSide, kMaxBitmapPixels};
  for (const Case& c : cases) {
    const std::string png = PngClaiming(c.w, c.h);
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    std::string why;
    EXPECT_FALSE(plat::DecodeImageBytes(reinterpret_cast<const uint8_t*>(png.data()), png.size(), false, limits, &w,
                                        &h, &pixels, &why));
    // Whether refused or undecodable, the pixel vector stays empty.
    EXPECT_TRUE(pixels.empty());
    // Within the limits the decoder runs, and finds the data too short.
    const char* expected = c.tooLarge ? "larger than the game can use" : "the PNG data cannot be decoded";
    EXPECT_NE(why.find(expected), std::string::npos) << c.w << " x " << c.h << ": " << why;
  }
}

TEST_F(ImageLimitsTest, EveryFailedLoadSaysWhy) {
  TempDir dir;
  std::vector<uint8_t> bmp = fixtures::SolidBmp(4, 4, 0xFF0000);
  std::vector<uint16_t> red(16, 0xF800);
  // A real 4 x 4 PNG from plat::WritePngRgb565 is the base for the damaged copies.
  ASSERT_TRUE(plat::WritePngRgb565(dir.path() + "good.png", red.data(), 4, 4, 4));
  const std::string good = testing_support::ReadFile(dir.path() + "good.png");
  dir.Write("big.png", PngClaiming(30000, 30000));
  // The final IEND chunk is 12 bytes, so cutting 20 ends the file inside the image data.
  dir.Write("cut.png", good.substr(0, good.size() - 20));
  dir.Write("cut.bmp", fixtures::AsString(bmp).substr(0, 10));
  // Overwrites the 4-byte width field at offset 18 of the BMP header.
  dir.Write("huge.bmp", fixtures::AsString(bmp).replace(18, 4, std::string("\x30\x75\0\0", 4)));
  dir.Write("notes.jpg", "just some text");
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {
      {"big.png", "the PNG picture is 30000 x 30000 pixels, larger than the game can use"},
      {"cut.png", "the PNG data cannot be decoded: the file ends early"},
      {"cut.bmp", "the BMP file ends inside its header"},
      {"huge.bmp", "the BMP header is damaged, or names a size or a kind of bitmap we do not read"},
      {"notes.jpg", "not a picture in a format we read"},
      {"missing.png", "no such file"},
  };
  // Both loaders must return kLoadFailed and put the reason at the very start of
  // LastImageLoadError (position 0, not just somewhere in it).
  for (const Case& c : cases) {
    const std::string path = dir.path() + c.name;
    EXPECT_EQ(LoadBgaImage(5, path.c_str(), 256, 256, 0), kLoadFailed) << c.name;
    EXPECT_EQ(LastImageLoadError().find(c.reason), 0u) << c.name << ": " << LastImageLoadError();
    // Slot 0 is recreated each round because LoadImageToSlot needs a slot that has a surface.
    ASSERT_EQ(CreateSlotSurface(0, 640, 480, 0), 1);
    EXPECT_EQ(LoadImageToSlot(0, path.c_str(), 0), kLoadFailed) << c.name;
    EXPECT_EQ(LastImageLoadError().find(c.reason), 0u) << c.name << ": " << LastImageLoadError();
  }
  const std::string path = dir.path() + "good.png";
  EXPECT_EQ(LoadBgaImage(5, path.c_str(), 256, 256, 0), kLoaded);
  // A successful load clears the stored reason.
  EXPECT_EQ(LastImageLoadError(), "");
}

}  // namespace
