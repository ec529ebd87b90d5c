// Device-independent bitmaps: the pixels of BMP files, of the program's own
// picture format, and of what the picture plug-ins hand back.
//
// One decoder for all of them: 1, 4 and 8 bits per pixel with a colour table,
// 16 bits (5-5-5 or bit fields), 24 bits, 32 bits (8-8-8 or bit fields),
// bottom-up and top-down rows, RLE8 and RLE4. Outside data never makes it read
// or write past a buffer: sizes are checked before anything is allocated,
// pixel data that ends early reads as zero bytes, colour indices past the
// colour table and pixels an RLE stream skips are black, and RLE runs past the
// end of a row are cut there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded picture: rows top to bottom, pixels 0x00RRGGBB.
struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

constexpr int32_t kMaxBitmapSide = 8192;
constexpr int64_t kMaxBitmapPixels = int64_t{4096} * 4096;

// Sizes of the Windows bitmap headers we read.
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kLargestHeaderSize = 124;

// Compression codes of the info header.
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;

// Decodes a bitmap from its information block (header, then bit masks or
// colour table) and its pixel data. False, with `out` emptied, when the
// header is not one we read or the sizes are out of range.
bool DecodeDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, Bitmap* out);

// The bytes of the information block a header calls for (header, masks and
// colour table), or 0 when the block does not start with a header we read.
size_t DibInfoLength(const uint8_t* info, size_t infoSize);

// Decodes a whole BMP file ("BM", file header, information block, pixels).
bool DecodeBmpFile(const uint8_t* data, size_t size, Bitmap* out);
bool LooksLikeBmpFile(const uint8_t* data, size_t size);

// Writes a BITMAPINFOHEADER (40 bytes) into `out`, appending.
void AppendInfoHeader(std::vector<uint8_t>* out, int32_t width, int32_t height, uint16_t bitsPerPixel,
                      uint32_t compression, uint32_t imageSize, uint32_t coloursUsed);
// Appends a colour table: each colour 0x00RRGGBB as blue, green, red, 0.
void AppendColourTable(std::vector<uint8_t>* out, const uint32_t* colours, size_t count);
// A whole BMP file: the file header, then the information block and the pixels.
std::vector<uint8_t> BmpFileImage(const std::vector<uint8_t>& info, const std::vector<uint8_t>& bits);
