/*
 * Draws demo pictures into a Canvas of packed 0xRRGGBB pixels and turns the finished canvas into
 * an 8-bit BMP. Every drawing call ends in Set or Blend, which drop points outside the canvas, so
 * shapes may overhang its edges. BmpFile rounds colours until a palette of at most 256 fits,
 * encodes the rows both plain and as RLE8 through EncodeRow, and keeps the smaller. Text quantizes
 * font coverage so lettering adds few palette entries.
 */
#include "demo/picture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "gfx/dib.h"
#include "platform/fonts.h"

namespace demo {
namespace {

// Text coverage is kept to a few levels so lettering adds few colours.
constexpr int kCoverageLevels = 8;

// Rounds each channel to fewer bits, spread back over 0..255 so white stays
// white and black stays black.
uint32_t Round(uint32_t c, int rBits, int gBits, int bBits) {
  // Keeps the top `bits` bits and scales them back with rounding: for 5 bits, 255 >> 3 = 31 and
  // (31 * 255 + 15) / 31 = 255, while 0 stays 0; with 8 bits every value comes back unchanged.
  auto one = [](uint32_t v, int bits) {
    const uint32_t most = (1u << bits) - 1;
    return ((v >> (8 - bits)) * 255 + most / 2) / most;
  };
  return (one((c >> 16) & 0xFF, rBits) << 16) | (one((c >> 8) & 0xFF, gBits) << 8) | one(c & 0xFF, bBits);
}

// RLE8 for one row: runs of three or more as counted pairs, the rest as
// literal stretches (or single pairs when a stretch is too short for them).
void EncodeRow(const uint8_t* row, int width, std::vector<uint8_t>* out) {
  // The run is capped at 255 so its count fits one byte.
  auto runAt = [&](int i) {
    int run = 1;
    while (i + run < width && run < 255 && row[i + run] == row[i]) ++run;
    return run;
  };
  int i = 0;
  while (i < width) {
    const int run = runAt(i);
    if (run >= 3) {
      out->push_back(static_cast<uint8_t>(run));
      out->push_back(row[i]);
      i += run;
      continue;
    }
    // Gathers literal bytes up to the next run of three or more: A A A B C D D D becomes 3,A, then
    // 1,B and 1,C, then 3,D.
    int j = i;
    while (j < width && j - i < 255 && runAt(j) < 3) ++j;
    const int n = j - i;
    // An absolute stretch of one or two bytes would read as the 0,1 end-of-bitmap or 0,2 delta
    // escape, so short stretches go out as runs of one.
    if (n < 3) {
      for (int k = i; k < j; ++k) {
        out->push_back(1);
        out->push_back(row[k]);
      }
    } else {
      out->push_back(0);
      out->push_back(static_cast<uint8_t>(n));
      out->insert(out->end(), row + i, row + j);
      // RLE8 absolute stretches are padded to an even byte count.
      if (n & 1) out->push_back(0);
    }
    i = j;
  }
}

}  // namespace

// Each channel is interpolated and rounded on its own: a = 0, b = 255, t = 0.5 gives 127.5, which
// rounds to 128.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  auto ch = [&](int shift) {
    const double x = ((a >> shift) & 0xFF) * (1.0 - t) + ((b >> shift) & 0xFF) * t;
    return static_cast<uint32_t>(std::clamp(std::lround(x), 0L, 255L)) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

Canvas::Canvas(int width, int height, uint32_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

void Canvas::Set(int x, int y, uint32_t c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y * width_ + x)] = c;
}

void Canvas::Blend(int x, int y, uint32_t c, double a) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0.0) return;
  uint32_t& p = pixels_[static_cast<size_t>(y * width_ + x)];
  // Full coverage replaces the pixel outright instead of mixing.
  p = a >= 1.0 ? c : Mix(p, c, a);
}

// With height 100, 4 steps and 3 stops, row 50 is band 2, so t = 2 / 3 * 2 = 1.33, a third of the
// way from stops[1] to stops[2]; the last band gets t = 2, clamped to i = 1 with fraction 1, the
// last stop. Needs at least two stops.
void Canvas::VerticalGradient(const std::vector<uint32_t>& stops, int steps) {
  for (int y = 0; y < height_; ++y) {
    const int band = y * steps / height_;
    const double t = static_cast<double>(band) / std::max(steps - 1, 1) * static_cast<double>(stops.size() - 1);
    const size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
    const uint32_t c = Mix(stops[i], stops[i + 1], t - static_cast<double>(i));
    FillRect(0, y, width_, 1, c);
  }
}

void Canvas::FillRect(int x, int y, int w, int h, uint32_t c) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, height_); ++yy) {
    for (int xx = std::max(x, 0); xx < std::min(x + w, width_); ++xx) Set(xx, yy, c);
  }
}

void Canvas::FillCircle(double cx, double cy, double r, uint32_t c) {
  // Pixel centres within r count; the box is widened by one pixel each way so truncation of the
  // bounds cannot miss an edge pixel.
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d <= r) Set(x, y, c);
    }
  }
}

void Canvas::Ring(double cx, double cy, double r, double thickness, uint32_t c) {
  const double outer = r + thickness / 2;
  for (int y = static_cast<int>(cy - outer) - 1; y <= static_cast<int>(cy + outer) + 1; ++y) {
    for (int x = static_cast<int>(cx - outer) - 1; x <= static_cast<int>(cx + outer) + 1; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Keeps pixel centres within thickness / 2 of radius r, a band centred on that circle.
      if (std::fabs(d - r) <= thickness / 2) Set(x, y, c);
    }
  }
}

void Canvas::Star(int x, int y, int size, uint32_t c) {
  Set(x, y, c);
  for (int i = 1; i <= size; ++i) {
    Set(x + i, y, c);
    Set(x - i, y, c);
    Set(x, y + i, c);
    Set(x, y - i, c);
  }
}

int Canvas::Text(int x, int y, int height, const std::string& utf8, uint32_t c, const char* face) {
  const plat::TextStyle style{face, "ja", height};
  plat::TextMask mask;
  if (!plat::RenderTextLine(style, utf8, &mask)) return 0;
  for (int yy = 0; yy < mask.height; ++yy) {
    for (int xx = 0; xx < mask.width; ++xx) {
      // Coverage 0..255 becomes one of 8 levels spread back so full coverage is opaque: alpha 128
      // gives level 4, blended at 4 / 7; alpha below 32 draws nothing.
      const int level = mask.alpha[static_cast<size_t>(yy * mask.width + xx)] * kCoverageLevels / 256;
      Blend(x + xx, y + yy, c, static_cast<double>(level) / (kCoverageLevels - 1));
    }
  }
  return mask.width;
}

int Canvas::TextWidth(int height, const std::string& utf8, const char* face) const {
  return plat::MeasureTextLine(plat::TextStyle{face, "ja", height}, utf8);
}

std::vector<uint8_t> BmpFile(const Canvas& canvas) {
  // The last choice, 3-3-2 bits, allows at most 256 colours, so the loop always ends with a
  // palette that fits.
  static constexpr int kBits[][3] = {{8, 8, 8}, {5, 6, 5}, {4, 4, 4}, {3, 3, 2}};
  std::map<uint32_t, int> palette;
  std::vector<uint32_t> pixels;
  for (const auto& bits : kBits) {
    palette.clear();
    pixels = canvas.pixels();
    for (uint32_t& p : pixels) {
      p = Round(p, bits[0], bits[1], bits[2]);
      palette.emplace(p, 0);
    }
    if (palette.size() <= 256) break;
  }
  int index = 0;
  // Indices follow the map's ascending colour order, the same order the colour table is built in
  // below.
  for (auto& [colour, i] : palette) i = index++;

  const int w = canvas.width(), h = canvas.height();
  std::vector<uint8_t> plain, rle;
  const int stride = (w + 3) & ~3;
  std::vector<uint8_t> row(static_cast<size_t>(w));
  for (int y = h - 1; y >= 0; --y) {  // bottom-up
    for (int x = 0; x < w; ++x) row[static_cast<size_t>(x)] = static_cast<uint8_t>(palette[pixels[static_cast<size_t>(y * w + x)]]);
    plain.insert(plain.end(), row.begin(), row.end());
    plain.resize(plain.size() + static_cast<size_t>(stride - w), 0);
    EncodeRow(row.data(), w, &rle);
    rle.push_back(0);
    rle.push_back(y == 0 ? 1 : 0);  // end of line, or of the bitmap
  }
  // Both encodings exist for every image and the smaller wins; a tie keeps plain.
  const bool useRle = rle.size() < plain.size();
  const std::vector<uint8_t>& bits = useRle ? rle : plain;

  std::vector<uint32_t> colours;
  for (const auto& [colour, i] : palette) colours.push_back(colour);
  std::vector<uint8_t> info;
  AppendInfoHeader(&info, w, h, 8, useRle ? kBiRle8 : kBiRgb, static_cast<uint32_t>(bits.size()),
                   static_cast<uint32_t>(colours.size()));
  AppendColourTable(&info, colours.data(), colours.size());
  std::vector<uint8_t> out = BmpFileImage(info, bits);
  return out;
}

}  // namespace demo
