// Pictures for the demo songs: a small RGB canvas with the shapes the stage
// pictures and BGA frames are drawn from, lettering through the game's own
// font code, and an 8-bit BMP writer (RLE8 when that is smaller).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

constexpr uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>((r << 16) | (g << 8) | b);
}
uint32_t Mix(uint32_t a, uint32_t b, double t);  // a to b, t in 0..1

class Canvas {
 public:
  Canvas(int width, int height, uint32_t fill = 0);
  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
  void Set(int x, int y, uint32_t c);
  // Blends `c` over the pixel with coverage a (0..1).
  void Blend(int x, int y, uint32_t c, double a);

  // Rows from `top` to `bottom` coloured by the stops, in `steps` bands.
  void VerticalGradient(const std::vector<uint32_t>& stops, int steps);
  void FillRect(int x, int y, int w, int h, uint32_t c);
  void FillCircle(double cx, double cy, double r, uint32_t c);
  void Ring(double cx, double cy, double r, double thickness, uint32_t c);
  // A small four-pointed star.
  void Star(int x, int y, int size, uint32_t c);
  // One line of text, its top-left at (x, y), `height` pixels tall, in the
  // face named (Japanese falls back to a CJK face). Returns the width drawn,
  // 0 when no face could be loaded.
  int Text(int x, int y, int height, const std::string& utf8, uint32_t c, const char* face);
  int TextWidth(int height, const std::string& utf8, const char* face) const;

  const std::vector<uint32_t>& pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

// The canvas as an 8-bit BMP file: the exact colours when there are at most
// 256 of them, else the colours rounded to fewer bits until they fit.
std::vector<uint8_t> BmpFile(const Canvas& canvas);

}  // namespace demo
