/*
 * Checks the packed picture format. EncodePicture and EncodePictureDib store a bitmap info block
 * and pixel bits behind a kPicHeaderSize header using a run-length code, and DecodePicture and
 * UnpackPicture undo them. The tests cover round trips, the exact code bytes, how long runs are
 * split, refusal of other formats and damaged headers, a stream shorter than its header claims,
 * and which names IsPictureFormatName accepts.
 */
#include "gfx/pic_format.h"

#include <gtest/gtest.h>

#include "gfx/picture_fixtures.h"

namespace {

// Makes a repeatable pseudo-random picture with a linear congruential step: about one pixel in
// seven picks a new colour from `colours` choices, and the rest repeat the previous pixel.
std::vector<uint32_t> Pattern(int w, int h, int colours) {
  std::vector<uint32_t> p(static_cast<size_t>(w * h));
  uint32_t s = 12345;
  for (size_t i = 0; i < p.size(); ++i) {
    s = s * 1103515245u + 12345u;
    // Long runs of one colour as skin sheets have, and changes between them.
    uint32_t c = (s >> 16) % 7 == 0 ? (s >> 8) % static_cast<uint32_t>(colours) : (i == 0 ? 0 : 1000);
    // 1000 marks a repeat; a new index c becomes the colour c * 0x030507 kept to 24 bits.
    p[i] = c == 1000 ? p[i - 1] : c * 0x030507 % 0x1000000;
  }
  return p;
}

TEST(PicFormat, RoundTripGivesThePixelsBack) {
  struct Case {
    int w, h, colours;
  } cases[] = {{1, 1, 1}, {13, 7, 5}, {64, 48, 200}, {37, 21, 5000}, {640, 480, 256}};
  for (const Case& c : cases) {
    std::vector<uint32_t> pixels = Pattern(c.w, c.h, c.colours);
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodePicture(pixels.data(), c.w, c.h, &file));
    Bitmap back;
    ASSERT_TRUE(DecodePicture(file.data(), file.size(), &back)) << c.w << " x " << c.h;
    EXPECT_EQ(back.width, c.w);
    EXPECT_EQ(back.height, c.h);
    // The decoded pixels must match the input exactly, size and order included.
    EXPECT_EQ(back.pixels, pixels) << c.w << " x " << c.h << ", " << c.colours << " colours";
  }
}

TEST(PicFormat, CodesRunsAndLiterals) {
  // A 1 x 1 picture at 8 bits: 4 bytes of pixel data (index 0 and padding).
  std::vector<uint8_t> info = fixtures::Info(1, 1, 8, kBiRgb, {0xFFFFFF}, 1);
  std::vector<uint8_t> bits = {0x41, 0x41, 0xC5, 0x00, 0x00, 0x00};
  std::vector<uint8_t> file;
  ASSERT_TRUE(EncodePictureDib(info.data(), info.size(), bits.data(), bits.size(), &file));
  // Header, then the info block, then six code bytes for the six bytes of bits.
  ASSERT_EQ(file.size(), kPicHeaderSize + info.size() + 6);
  EXPECT_EQ(file[5], 0);
  EXPECT_EQ(file[6], 0);
  EXPECT_EQ(file[7], 6);  // decoded size, big-endian
  EXPECT_EQ(file[8], 0);
  EXPECT_EQ(file[9], info.size());
  const uint8_t* code = file.data() + kPicHeaderSize + info.size();
  // Two literals (0x41 ^ 0xC0), a run of one for 0xC5 (which would read as a
  // run mark), and a run of three zeros.
  EXPECT_EQ(code[0], 0x81);
  EXPECT_EQ(code[1], 0x81);
  // As the bytes show, each value is stored XOR 0xC0, and a stored byte of 0x3F or less is a run
  // count followed by its value; 0xC5 would store as 0x05, which reads as a count, so it needs a
  // run of one.
  EXPECT_EQ(code[2], 0x01);
  EXPECT_EQ(code[3], 0x05);
  EXPECT_EQ(code[4], 0x03);
  EXPECT_EQ(code[5], 0xC0);
  std::vector<uint8_t> gotInfo, gotBits;
  ASSERT_TRUE(UnpackPicture(file.data(), file.size(), &gotInfo, &gotBits));
  EXPECT_EQ(gotInfo, info);
  EXPECT_EQ(gotBits, bits);
}

TEST(PicFormat, LongRunsAreSplitAtSixtyThree) {
  // An 8-bit 200 x 1 row is 200 bytes, already a multiple of 4, so the bits are exactly 200 ones.
  std::vector<uint8_t> info = fixtures::Info(200, 1, 8, kBiRgb, {0, 0xFF}, 2);
  std::vector<uint8_t> bits(200, 1);
  std::vector<uint8_t> file, gotInfo, gotBits;
  ASSERT_TRUE(EncodePictureDib(info.data(), info.size(), bits.data(), bits.size(), &file));
  // 63 + 63 + 63 + 11: four runs of two bytes.
  EXPECT_EQ(file.size(), kPicHeaderSize + info.size() + 8);
  ASSERT_TRUE(UnpackPicture(file.data(), file.size(), &gotInfo, &gotBits));
  EXPECT_EQ(gotBits, bits);
}

TEST(PicFormat, FilesNotInTheFormatFail) {
  std::vector<uint8_t> good;
  std::vector<uint32_t> px(16, 0x123456);
  ASSERT_TRUE(EncodePicture(px.data(), 4, 4, &good));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"shorter than the header", {'P', 'L', 'S', 'R', '1', 0, 0, 1, 0}},
      {"a PNG file", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R', 0, 0, 1, 0}},
      {"a JPEG file", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}},
      {"a BMP file", fixtures::SolidBmp(2, 2, 0x00FF00)},
      {"decoded size 0", [&] {
         std::vector<uint8_t> v = good;
         // Bytes 5 to 7 hold the decoded size; zero is refused.
         v[5] = v[6] = v[7] = 0;
         return v;
       }()},
      {"information block past the end", [&] {
         std::vector<uint8_t> v = good;
         // Raises the claimed info length past the end of the file.
         v[8] = 0xFF;
         return v;
       }()},
      {"information block that is no bitmap header", [&] {
         std::vector<uint8_t> v = good;
         // Overwrites a byte of the info block so it no longer reads as a bitmap header.
         v[10] = 7;
         return v;
       }()},
      {"zero width", [&] {
         std::vector<uint8_t> v = good;
         v[14] = v[15] = v[16] = v[17] = 0;
         return v;
       }()},
  };
  for (const Case& c : cases) {
    Bitmap b;
    EXPECT_FALSE(DecodePicture(c.bytes.data(), c.bytes.size(), &b)) << c.what;
    // A failed decode leaves the bitmap's pixels empty.
    EXPECT_TRUE(b.pixels.empty()) << c.what;
  }
}

TEST(PicFormat, AHeaderClaimingMorePixelsThanFollowGivesADefinedPicture) {
  // 2 x 2 at 24 bits needs 16 bytes; the file claims 16 but holds one row.
  std::vector<uint8_t> info = fixtures::Info(2, 2, 24, kBiRgb);
  std::vector<uint8_t> bits = {0x33, 0x22, 0x11, 0x33, 0x22, 0x11, 0, 0};
  std::vector<uint8_t> file;
  ASSERT_TRUE(EncodePictureDib(info.data(), info.size(), bits.data(), bits.size(), &file));
  // Claims 16 decoded bytes while the stream codes only 8.
  file[7] = 16;
  Bitmap b;
  ASSERT_TRUE(DecodePicture(file.data(), file.size(), &b));
  // Rows are stored bottom-up, so the one row given becomes the lower row (bytes 33 22 11 read as
  // 0x112233) and the missing row is black.
  EXPECT_EQ(b.pixels, (std::vector<uint32_t>{0, 0, 0x112233, 0x112233}));
  // A huge decoded size and a stream that ends inside a run: no more is
  // made than the file can give.
  file[5] = 0xFF;
  file[6] = 0xFF;
  file[7] = 0xFF;
  file.push_back(0x3F);  // a run mark without its value
  std::vector<uint8_t> gotInfo, gotBits;
  ASSERT_TRUE(UnpackPicture(file.data(), file.size(), &gotInfo, &gotBits));
  // Only the 8 bytes the stream really codes come back; the huge size and the dangling mark add
  // nothing.
  EXPECT_EQ(gotBits, bits);
}

TEST(PicFormat, NamesEndingInCAreTriedInTheFormat) {
  EXPECT_TRUE(IsPictureFormatName("screen-b.pic"));
  EXPECT_TRUE(IsPictureFormatName("FONT.PIC"));
  // weird.abc is accepted too: as the test name says, what counts is the name ending in c, not the
  // exact extension.
  EXPECT_TRUE(IsPictureFormatName("weird.abc"));
  EXPECT_FALSE(IsPictureFormatName("title.bmp"));
  // Empty and null names are refused.
  EXPECT_FALSE(IsPictureFormatName(""));
  EXPECT_FALSE(IsPictureFormatName(nullptr));
}

}  // namespace
