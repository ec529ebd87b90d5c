#include "gfx/dib.h"

#include <gtest/gtest.h>

#include <climits>

#include "gfx/picture_fixtures.h"

namespace {

using fixtures::BmpFile;
using fixtures::Info;

constexpr uint32_t kA = 0x112233, kB = 0xAABBCC, kC = 0x405060;

Bitmap MustDecode(const std::vector<uint8_t>& file) {
  Bitmap b;
  EXPECT_TRUE(DecodeBmpFile(file.data(), file.size(), &b));
  return b;
}

void ExpectPixels(const Bitmap& b, int w, int h, const std::vector<uint32_t>& expected) {
  ASSERT_EQ(b.width, w);
  ASSERT_EQ(b.height, h);
  ASSERT_EQ(b.pixels.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(b.pixels[i], expected[i]) << "pixel " << i % w << ", " << i / w;
  }
}

TEST(Dib, OneBitWithTwoColours) {
  // Rows bottom-up, 4 bytes each.
  std::vector<uint8_t> bits = {0xB0, 0x40, 0, 0, 0xFF, 0xC0, 0, 0};
  Bitmap b = MustDecode(BmpFile(Info(10, 2, 1, kBiRgb, {kA, kB}), bits));
  std::vector<uint32_t> want = {kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kB, kA, kB, kB, kA, kA, kA, kA, kA, kB};
  ExpectPixels(b, 10, 2, want);
}

TEST(Dib, FourBitsWithSixteenColours) {
  std::vector<uint32_t> palette;
  for (uint32_t i = 0; i < 16; ++i) palette.push_back(i * 0x101010);
  Bitmap b = MustDecode(BmpFile(Info(3, 1, 4, kBiRgb, palette), {0x1F, 0x20, 0, 0}));
  ExpectPixels(b, 3, 1, {0x101010, 0xF0F0F0, 0x202020});
}

TEST(Dib, EightBitsWithAShortTable) {
  // Three colours used; index 7 is past the table and shows black.
  Bitmap b = MustDecode(BmpFile(Info(3, 2, 8, kBiRgb, {kA, kB, kC}, 3), {2, 0, 7, 0, 1, 1, 2, 0}));
  ExpectPixels(b, 3, 2, {kB, kB, kC, kC, kA, 0});
}

TEST(Dib, SixteenBitsFiveFiveFive) {
  std::vector<uint8_t> bits;
  fixtures::Put16(&bits, 0x7C00);
  fixtures::Put16(&bits, 0x0421);
  Bitmap b = MustDecode(BmpFile(Info(2, 1, 16, kBiRgb), bits));
  ExpectPixels(b, 2, 1, {0xFF0000, 0x080808});
}

TEST(Dib, SixteenBitsWithBitFields) {
  std::vector<uint8_t> bits;
  for (uint32_t p : {0xF800u, 0x07E0u, 0x0841u, 0x001Fu}) fixtures::Put16(&bits, p);
  Bitmap b = MustDecode(BmpFile(Info(4, 1, 16, kBiBitfields, {}, 0, {0xF800, 0x07E0, 0x001F}), bits));
  ExpectPixels(b, 4, 1, {0xFF0000, 0x00FF00, 0x080808, 0x0000FF});
}

TEST(Dib, TwentyFourBitsBottomUpAndTopDown) {
  // Row padding: 3 pixels take 9 bytes, rows are 12.
  std::vector<uint8_t> bits = {0x33, 0x22, 0x11, 0xCC, 0xBB, 0xAA, 0x60, 0x50, 0x40, 0, 0, 0,
                               1,    2,    3,    4,    5,    6,    7,    8,    9,    0, 0, 0};
  Bitmap up = MustDecode(BmpFile(Info(3, 2, 24, kBiRgb), bits));
  ExpectPixels(up, 3, 2, {0x030201, 0x060504, 0x090807, kA, kB, kC});
  Bitmap down = MustDecode(BmpFile(Info(3, -2, 24, kBiRgb), bits));
  ExpectPixels(down, 3, 2, {kA, kB, kC, 0x030201, 0x060504, 0x090807});
}

TEST(Dib, ThirtyTwoBitsPlainAndWithMasksInTheHeader) {
  Bitmap plain = MustDecode(BmpFile(Info(2, 1, 32, kBiRgb), {0x33, 0x22, 0x11, 0xFF, 1, 2, 3, 0}));
  ExpectPixels(plain, 2, 1, {kA, 0x030201});
  // A version-4 header (108 bytes) with red in the lowest byte.
  std::vector<uint8_t> info = Info(2, 1, 32, kBiBitfields);
  info[0] = 108;
  for (uint32_t m : {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u}) fixtures::Put32(&info, m);
  info.resize(108, 0);
  Bitmap masked = MustDecode(BmpFile(info, {0x11, 0x22, 0x33, 0x80, 1, 2, 3, 0}));
  ExpectPixels(masked, 2, 1, {kA, 0x010203});
}

TEST(Dib, OldCoreHeaderWithThreeByteColours) {
  std::vector<uint8_t> info;
  fixtures::Put32(&info, 12);
  fixtures::Put16(&info, 3);
  fixtures::Put16(&info, 1);
  fixtures::Put16(&info, 1);
  fixtures::Put16(&info, 1);
  for (uint32_t c : {kA, kB}) {
    info.push_back(static_cast<uint8_t>(c));
    info.push_back(static_cast<uint8_t>(c >> 8));
    info.push_back(static_cast<uint8_t>(c >> 16));
  }
  Bitmap b = MustDecode(BmpFile(info, {0xA0, 0, 0, 0}));
  ExpectPixels(b, 3, 1, {kB, kA, kB});
}

TEST(Dib, RunLengthEightBits) {
  std::vector<uint32_t> palette;
  for (uint32_t i = 0; i < 8; ++i) palette.push_back(0x010000 * (i + 1));
  auto p = [&](int i) { return palette[static_cast<size_t>(i)]; };
  std::vector<uint8_t> stream = {
      3, 5,                 // run of three 5s on the bottom row
      0, 3, 1, 2, 3, 0,     // three pixels as they are, padded to even
      0, 0,                 // end of line
      0, 2, 2, 1,           // move right 2 and up 1: the middle row stays black
      2, 4,                 // on the top row
      0, 1,                 // end of bitmap
      9, 7};                // never read
  Bitmap b = MustDecode(BmpFile(Info(6, 3, 8, kBiRle8, palette), stream));
  ExpectPixels(b, 6, 3,
               {0, 0, p(4), p(4), 0, 0,  //
                0, 0, 0, 0, 0, 0,        //
                p(5), p(5), p(5), p(1), p(2), p(3)});
}

TEST(Dib, RunLengthFourBits) {
  std::vector<uint32_t> palette;
  for (uint32_t i = 0; i < 16; ++i) palette.push_back(0x000100 * (i + 1));
  auto p = [&](int i) { return palette[static_cast<size_t>(i)]; };
  // Runs alternate the two nibbles; three nibbles as they are take two bytes.
  Bitmap b = MustDecode(BmpFile(Info(7, 1, 4, kBiRle4, palette), {4, 0x12, 0, 3, 0x34, 0x50, 0, 1}));
  ExpectPixels(b, 7, 1, {p(1), p(2), p(1), p(2), p(3), p(4), p(5)});
}

TEST(Dib, RunsPastTheRowOrThePictureAreCut) {
  std::vector<uint32_t> palette = {0, kA, kB};
  // A run of 200 on a row of 4, then pixels as they are that run past the row,
  // a move far up and right, and a stream that ends in the middle of a pair.
  std::vector<uint8_t> stream = {200, 1, 0, 0, 0, 6, 2, 2, 2, 2, 2, 2, 0, 2, 250, 250, 3, 2, 0};
  Bitmap b = MustDecode(BmpFile(Info(4, 2, 8, kBiRle8, palette), stream));
  ExpectPixels(b, 4, 2, {kB, kB, kB, kB, kA, kA, kA, kA});
  // Absolute mode running past the end of the data.
  Bitmap c = MustDecode(BmpFile(Info(4, 1, 8, kBiRle8, palette), {0, 40, 1, 2}));
  ExpectPixels(c, 4, 1, {kA, kB, 0, 0});
}

TEST(Dib, ShortDataAndShortColourTablesGiveADefinedPicture) {
  // Only one of two rows present: the missing row reads as zero bytes.
  Bitmap b = MustDecode(BmpFile(Info(2, 2, 24, kBiRgb), {0x33, 0x22, 0x11, 0x33, 0x22, 0x11, 0, 0}));
  ExpectPixels(b, 2, 2, {0, 0, kA, kA});
  // A table claiming 256 colours in a file that holds two: the pixels start
  // where the header says, the others are black.
  std::vector<uint8_t> info = Info(3, 1, 8, kBiRgb, {kA, kB}, 256);
  Bitmap t = MustDecode(BmpFile(info, {0, 1, 200, 0}));
  ExpectPixels(t, 3, 1, {kA, kB, 0});
  // A broken pixel offset: the pixels follow the colour table.
  std::vector<uint8_t> f = BmpFile(Info(2, 1, 8, kBiRgb, {kA, kB}, 2), {1, 0, 0, 0});
  f[10] = 3;
  Bitmap o = MustDecode(f);
  ExpectPixels(o, 2, 1, {kB, kA});
}

TEST(Dib, BadHeadersFail) {
  struct Case {
    const char* what;
    std::vector<uint8_t> info;
  } cases[] = {
      {"zero width", Info(0, 4, 24, kBiRgb)},
      {"negative width", Info(-4, 4, 24, kBiRgb)},
      {"zero height", Info(4, 0, 24, kBiRgb)},
      {"the most negative height", Info(4, INT_MIN, 24, kBiRgb)},
      {"width past the limit", Info(kMaxBitmapSide + 1, 1, 24, kBiRgb)},
      {"too many pixels", Info(8000, 8000, 24, kBiRgb)},
      {"7 bits per pixel", Info(4, 4, 7, kBiRgb)},
      {"0 bits per pixel", Info(4, 4, 0, kBiRgb)},
      {"JPEG inside", Info(4, 4, 24, 4)},
      {"RLE8 on 24 bits", Info(4, 4, 24, kBiRle8)},
      {"RLE4 on 8 bits", Info(4, 4, 8, kBiRle4)},
      {"top-down RLE", Info(4, -4, 8, kBiRle8)},
      {"bit fields on 24 bits", Info(4, 4, 24, kBiBitfields, {}, 0, {0xFF, 0xFF00, 0xFF0000})},
      {"bit fields without masks", Info(4, 4, 16, kBiBitfields)},
      {"unknown header size", [] {
         std::vector<uint8_t> v = Info(4, 4, 24, kBiRgb);
         v[0] = 39;
         return v;
       }()},
      {"header cut short", [] {
         std::vector<uint8_t> v = Info(4, 4, 24, kBiRgb);
         v.resize(30);
         return v;
       }()},
  };
  for (const Case& c : cases) {
    Bitmap b;
    std::vector<uint8_t> bits(64, 0x55);
    EXPECT_FALSE(DecodeDib(c.info.data(), c.info.size(), bits.data(), bits.size(), &b)) << c.what;
    EXPECT_TRUE(b.pixels.empty()) << c.what;
    // In a file the bytes after a short header belong to it, so that case
    // only fails as a block.
    if (c.info.size() < 40) continue;
    std::vector<uint8_t> file = BmpFile(c.info, bits);
    EXPECT_FALSE(DecodeBmpFile(file.data(), file.size(), &b)) << c.what;
  }
  Bitmap b;
  const uint8_t notBmp[] = {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(DecodeBmpFile(notBmp, sizeof notBmp, &b));
  const uint8_t tiny[] = {'B', 'M', 0};
  EXPECT_FALSE(DecodeBmpFile(tiny, sizeof tiny, &b));
  EXPECT_FALSE(DecodeBmpFile(nullptr, 0, &b));
}

}  // namespace
