// The header probe: the format and the size each decoder would allocate,
// read from hand-made headers, and clear reasons for headers cut short,
// damaged or of no format we read.
#include "platform/picture_probe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = std::string;

// Be32 and Be16 write the high byte first, as the PNG fields and JPEG segment fields need. Le16
// writes the low byte first, for GIF, PCX, TGA and WebP.
Bytes Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
Bytes Le16(uint32_t v) { return {char(v), char(v >> 8)}; }
Bytes Be16(uint32_t v) { return {char(v >> 8), char(v)}; }

Bytes PngHeader(uint32_t w, uint32_t h) {
  // IHDR is a 13-byte chunk: width, height, then bit depth 8, colour type 2 and three zero bytes.
  // The CRC field holds four ASCII characters, and the PNG cases still pass with it.
  return Bytes("\x89PNG\r\n\x1A\n", 8) + Be32(13) + "IHDR" + Be32(w) + Be32(h) + Bytes("\x08\x02\0\0\0", 5) + "crc!";
}

// SOI, an APP0 segment, a frame header (SOFn), then `scans` scans of a few
// coded bytes each, with a stuffed 0xFF00, a restart marker and a fill byte.
Bytes Jpeg(uint8_t sof, uint32_t w, uint32_t h, int scans) {
  // The APP0 length of 6 counts its own two length bytes plus the four bytes of "JFIF".
  Bytes j = Bytes("\xFF\xD8", 2) + Bytes("\xFF\xE0", 2) + Be16(6) + "JFIF";
  // The frame length of 11 breaks down as 2 for the length, 1 for precision, 2 for height, 2 for
  // width, 1 for the component count and 3 for the one component. Height is written before width,
  // so Jpeg(..., 8, 0, ...) produces a zero height.
  j += Bytes("\xFF", 1) + char(sof) + Be16(11) + char(8) + Be16(h) + Be16(w) + char(1) + Bytes("\x01\x11\x00", 3);
  for (int i = 0; i < scans; ++i) {
    // The scan header length of 8 covers the length itself, the component count, one 2-byte
    // component entry and three spectral/approximation bytes.
    j += Bytes("\xFF\xDA", 2) + Be16(8) + Bytes("\x01\x01\x00\x00\x3F\x00", 6);
    // The scan data holds a stuffed 0xFF00 and a 0xFFD3 restart marker, and neither one ends the
    // scan. The probe has to step over both to count scans correctly.
    j += Bytes("\x12\xFF\x00\x34\xFF\xD3\x56\x78\xFF", 9);  // the last 0xFF fills before the next marker
  }
  return j + Bytes("\xFF\xD9", 2);
}

Bytes Gif(uint32_t screenW, uint32_t screenH, uint32_t imageW, uint32_t imageH) {
  // Flag byte 0x80 announces a global table whose size field is 0, which means 2 entries and
  // therefore the 6 bytes that follow.
  Bytes g = "GIF89a" + Le16(screenW) + Le16(screenH) + Bytes("\x80\0\0", 3) + Bytes(6, '\x7F');
  g += Bytes("\x21\xF9\x04\x01\0\0\x01\0", 8);  // a graphic control extension first
  // The descriptor's flags are 0 (no local table). Then come LZW minimum code size 2, a single
  // 2-byte sub-block, the block terminator and the trailer.
  return g + "," + Le16(0) + Le16(0) + Le16(imageW) + Le16(imageH) + Bytes("\0\x02\x02\x44\x01\0;", 7);
}

// The PCX size is the window's max minus min plus one, so xMax 639 gives a width of 640. Resizing
// to 65 bytes places the plane count at offset 65 and the bytes-per-line field at offsets 66 and
// 67. The final padding makes the header 128 bytes long.
Bytes Pcx(uint32_t xMax, uint32_t yMax, uint32_t planes, uint32_t bytesPerLine) {
  Bytes p = Bytes("\x0A\x05\x01\x08", 4) + Le16(0) + Le16(0) + Le16(xMax) + Le16(yMax);
  p.resize(65, '\0');
  return p + char(planes) + Le16(bytesPerLine) + Bytes(128 - 68, '\0');
}

Bytes Tga(uint32_t w, uint32_t h, uint8_t type) {
  // Width and height sit at offsets 12 and 14. They are followed by 24 bits per pixel and the
  // descriptor byte 0x20.
  return Bytes("\0\0", 2) + char(type) + Bytes(9, '\0') + Le16(w) + Le16(h) + Bytes("\x18\x20", 2) + Bytes(12, '\x55');
}

Bytes Webp(const char* chunk, const Bytes& body) {
  // The RIFF and chunk size fields are filled with constant bytes, and the cases pass without
  // those fields matching the data. Padding to 40 bytes keeps every body long enough for its
  // chunk's size fields.
  Bytes w = "RIFF" + Bytes(4, '\x40') + "WEBP" + chunk + Bytes(4, '\x20') + body;
  w.resize(40, '\0');
  return w;
}

// A PNG width of 0xFFFFFFFF must reach the int64 fields unchanged. The cut JPEG ends at byte 50:
// SOI, APP0 and the frame take 23 bytes, and the first scan runs to byte 42. The cut therefore
// lands inside the second scan's header, and only one scan counts. The GIF cases show the probe
// reporting the screen when the screen is larger and the image when the image is larger. The BMP
// case reports 0 by 0.
TEST(PictureProbe, FormatsAndSizes) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool tgaName;
    plat::PictureFormat format;
    int64_t width, height;
    int scans;
  } cases[] = {
      {"PNG", PngHeader(30000, 20000), false, plat::PictureFormat::kPng, 30000, 20000, 0},
      {"PNG of 2^32-1 pixels a side", PngHeader(0xFFFFFFFF, 1), false, plat::PictureFormat::kPng, 0xFFFFFFFF, 1, 0},
      {"baseline JPEG", Jpeg(0xC0, 640, 480, 1), false, plat::PictureFormat::kJpeg, 640, 480, 1},
      {"progressive JPEG", Jpeg(0xC2, 30000, 30000, 7), false, plat::PictureFormat::kJpeg, 30000, 30000, 7},
      {"JPEG cut inside a scan", Jpeg(0xC2, 64, 32, 3).substr(0, 50), false, plat::PictureFormat::kJpeg, 64, 32, 1},
      {"GIF: the image", Gif(10, 10, 300, 200), false, plat::PictureFormat::kGif, 300, 200, 0},
      {"GIF: the screen", Gif(400, 30, 3, 2), false, plat::PictureFormat::kGif, 400, 30, 0},
      {"PCX", Pcx(639, 479, 3, 640), false, plat::PictureFormat::kPcx, 640, 480, 0},
      {"TGA by its name", Tga(30000, 2, 2), true, plat::PictureFormat::kTga, 30000, 2, 0},
      {"WebP lossy", Webp("VP8 ", Bytes("\0\0\0\x9D\x01\x2A", 6) + Le16(320) + Le16(240)), false,
       plat::PictureFormat::kWebp, 320, 240, 0},
      {"WebP lossless", Webp("VP8L", Bytes("\x2F", 1) + Le16(99 | (49 << 14)) + Le16(49 >> 2)), false,
       plat::PictureFormat::kWebp, 100, 50, 0},
      {"WebP extended", Webp("VP8X", Bytes(4, '\0') + Bytes("\x2F\x75\0\x2F\x75\0", 6)), false,
       plat::PictureFormat::kWebp, 30000, 30000, 0},
      {"BMP (our own decoder checks it)", "BM" + Bytes(40, '\x01'), false, plat::PictureFormat::kBmp, 0, 0, 0},
  };
  // ProbePicture is given the bytes, their length and whether the file name marks a TGA. It fills
  // the header on success or the reason on failure.
  for (const Case& c : cases) {
    plat::PictureHeader h;
    std::string why;
    ASSERT_TRUE(plat::ProbePicture(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), c.tgaName, &h,
                                   &why))
        << c.what << ": " << why;
    EXPECT_EQ(h.format, c.format) << c.what;
    EXPECT_EQ(h.width, c.width) << c.what;
    EXPECT_EQ(h.height, c.height) << c.what;
    EXPECT_EQ(h.jpegScans, c.scans) << c.what;
  }
}

TEST(PictureProbe, RefusedHeadersSayWhy) {
  // TGA is accepted only when tgaName is set: the same bytes under another name are refused. Each
  // refusal is checked by searching for a phrase inside the reason. The JPEG with garbage has "xx"
  // inserted right after APP0, where a marker should begin. In the inside-out PCX, xMin is raised
  // to 5 while xMax stays 0. A 100-pixel width with one 8-bit plane needs at least 100 bytes per
  // line, and the test gives only 50.
  const Bytes png = PngHeader(8, 8), jpeg = Jpeg(0xC0, 8, 8, 1), gif = Gif(8, 8, 8, 8);
  struct Case {
    const char* what;
    Bytes bytes;
    bool tgaName;
    const char* reason;
  } cases[] = {
      {"empty", "", false, "the file is empty"},
      {"text", "just some text", false, "not a picture in a format we read"},
      {"TGA bytes under another name", Tga(8, 8, 2), false, "not a picture in a format we read"},
      {"PNG cut in IHDR", png.substr(0, 20), false, "the PNG file ends inside its header"},
      {"PNG without IHDR first", Bytes("\x89PNG\r\n\x1A\n", 8) + Be32(4) + "gAMA" + Bytes(16, '\0'), false,
       "does not begin with its header chunk"},
      {"PNG of no pixels", PngHeader(0, 5), false, "gives the picture no pixels"},
      {"JPEG cut before its frame", jpeg.substr(0, 12), false, "the JPEG file ends before its frame header"},
      {"JPEG with a height to come (DNL)", Jpeg(0xC0, 8, 0, 1), false, "gives its height later"},
      {"JPEG with garbage between segments", jpeg.substr(0, 10) + "xx" + jpeg.substr(10), false,
       "does not start with a marker"},
      {"JPEG scan before its frame", Bytes("\xFF\xD8\xFF\xDA\x00\x08", 6) + Bytes(6, '\0'), false,
       "a scan before the frame header"},
      {"GIF cut in its header", gif.substr(0, 9), false, "the GIF file ends inside its header"},
      {"GIF of no image", Bytes("GIF87a\x01\0\x01\0\0\0\0;", 14), false, "the GIF file holds no image"},
      {"GIF cut in its descriptor", gif.substr(0, gif.find(',') + 5), false, "ends inside an image descriptor"},
      {"GIF image of no rows", Gif(8, 8, 8, 0), false, "0 pixels wide or high"},
      {"PCX turned inside out", Pcx(0, 10, 1, 2).replace(4, 2, Le16(5)), false, "gives a negative size"},
      {"PCX lines longer than SDL_image takes", Pcx(0, 0, 1, 0x8ADD), false, "a line length that does not fit"},
      {"PCX lines too short for the width", Pcx(99, 0, 1, 50), false, "a line length that does not fit"},
      {"PCX of no planes", Pcx(9, 9, 0, 10), false, "impossible number of planes"},
      {"TGA of an unknown type", Tga(8, 8, 7), true, "names no picture type we read"},
      {"TGA cut in its header", Tga(8, 8, 2).substr(0, 12), true, "ends inside its header"},
      {"WebP of an unknown chunk", Webp("VP9 ", ""), false, "no picture chunk we know"},
  };
  for (const Case& c : cases) {
    plat::PictureHeader h;
    std::string why;
    EXPECT_FALSE(plat::ProbePicture(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), c.tgaName, &h,
                                    &why))
        << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

}  // namespace
