// Small hand-made pictures for the picture tests: BMP files and device-
// independent bitmaps built byte by byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/dib.h"
#include "gfx/display.h"
#include "gfx/image_loader.h"

namespace fixtures {

inline void Put16(std::vector<uint8_t>* v, uint32_t x) {
  v->push_back(static_cast<uint8_t>(x));
  v->push_back(static_cast<uint8_t>(x >> 8));
}
inline void Put32(std::vector<uint8_t>* v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v->push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// An information block: a 40-byte header, then `extra` (masks or colour
// table entries as 0x00RRGGBB, written B, G, R, 0).
inline std::vector<uint8_t> Info(int32_t width, int32_t height, uint16_t bpp, uint32_t compression,
                                 const std::vector<uint32_t>& colours = {}, uint32_t coloursUsed = 0,
                                 const std::vector<uint32_t>& masks = {}) {
  std::vector<uint8_t> info;
  AppendInfoHeader(&info, width, height, bpp, compression, 0, coloursUsed);
  for (uint32_t m : masks) Put32(&info, m);
  for (uint32_t c : colours) Put32(&info, c & 0xFFFFFF);
  return info;
}

// A BMP file around an information block and pixel data.
inline std::vector<uint8_t> BmpFile(const std::vector<uint8_t>& info, const std::vector<uint8_t>& bits) {
  std::vector<uint8_t> f = {'B', 'M'};
  Put32(&f, static_cast<uint32_t>(14 + info.size() + bits.size()));
  Put32(&f, 0);
  Put32(&f, static_cast<uint32_t>(14 + info.size()));
  f.insert(f.end(), info.begin(), info.end());
  f.insert(f.end(), bits.begin(), bits.end());
  return f;
}

inline std::string AsString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A 24-bit BMP of the given pixels (0x00RRGGBB, rows top to bottom).
inline std::vector<uint8_t> Bmp24(int width, int height, const std::vector<uint32_t>& pixels) {
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  std::vector<uint8_t> bits(stride * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = bits.data() + static_cast<size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      uint32_t c = pixels[static_cast<size_t>(y * width + x)];
      row[3 * x] = static_cast<uint8_t>(c);
      row[3 * x + 1] = static_cast<uint8_t>(c >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(c >> 16);
    }
  }
  return BmpFile(Info(width, height, 24, kBiRgb), bits);
}

// A picture of one colour.
inline std::vector<uint8_t> SolidBmp(int width, int height, uint32_t colour) {
  return Bmp24(width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), colour));
}

}  // namespace fixtures

// Picture tests start and end with no surfaces and no decoders registered.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDisplay();
    ResetImageLoader();
  }
  void TearDown() override {
    ResetImageLoader();
    ResetDisplay();
  }
};
