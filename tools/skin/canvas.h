// A small painter for the skin: a canvas of light over black, coverage masks
// with anti-aliased shapes, blur and growth for glows and outlines.
//
// The canvas keeps colours as they look over black (a glow fading out fades to
// black), plus how much of each pixel is covered. When a sheet is written,
// covered pixels never come out as black (black is the transparent colour of
// keyed copies, and so is anything that rounds to 0 in RGB565), and faint
// uncovered light is dropped, so a keyed picture has no dark halo.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gfx/display.h"

namespace skin {

struct Colour {
  float r = 0, g = 0, b = 0;
};

constexpr Colour Hex(uint32_t rgb) {
  return Colour{static_cast<float>((rgb >> 16) & 255), static_cast<float>((rgb >> 8) & 255),
                static_cast<float>(rgb & 255)};
}
Colour Mix(Colour a, Colour b, float t);
Colour Scale(Colour c, float k);
Colour Lighten(Colour c, float t);  // towards white

constexpr Rect Box(int left, int top, int width, int height) { return Rect{left, top, left + width, top + height}; }
inline int Width(const Rect& r) { return r.right - r.left; }
inline int Height(const Rect& r) { return r.bottom - r.top; }
Rect Inset(const Rect& r, int d);

// Coverage 0..1, `w` x `h`.
struct Mask {
  int w = 0;
  int h = 0;
  std::vector<float> v;
  Mask() = default;
  Mask(int width, int height) : w(width), h(height), v(static_cast<size_t>(width) * height, 0.0f) {}
  float At(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : v[static_cast<size_t>(y) * w + x]; }
  float& Ref(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
};

// A shape given by an inside test on continuous coordinates (pixel centres
// at +0.5), sampled 4 x 4 per pixel.
Mask ShapeMask(int w, int h, const std::function<bool(float, float)>& inside);
Mask RoundRectMask(int w, int h, float x0, float y0, float x1, float y1, float radius);
Mask CircleMask(int w, int h, float cx, float cy, float radius);
Mask RingMask(int w, int h, float cx, float cy, float outer, float inner);
// A convex polygon, points in order (either direction).
Mask PolygonMask(int w, int h, const std::vector<float>& xy);

// Blurs by three box passes of `radius` (close to a Gaussian).
Mask Blur(const Mask& m, int radius);
// Grows the covered area by `radius` pixels (round pen).
Mask Grow(const Mask& m, int radius);
Mask Shifted(const Mask& m, int dx, int dy);
// Keeps the mask where `cut` is 0 (subtracts `cut`).
Mask Minus(const Mask& m, const Mask& cut);
// Resamples to `width` columns (area average), rows unchanged.
Mask SqueezeX(const Mask& m, int width);
// The smallest rectangle holding coverage above `threshold` (empty when none).
Rect InkBounds(const Mask& m, float threshold = 0.02f);
Mask Crop(const Mask& m, const Rect& r);

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  // Paints a colour with coverage `alpha` over what is there.
  void Over(int x, int y, Colour c, float alpha);
  // Adds light (a glow); the pixel counts as covered as far as the light is bright.
  void Add(int x, int y, Colour c, float k);
  Colour At(int x, int y) const;
  float Coverage(int x, int y) const;

  void Fill(const Rect& r, Colour c);
  // Vertical gradient from `top` to `bottom` colour.
  void FillVertical(const Rect& r, Colour top, Colour bottom);
  void FillHorizontal(const Rect& r, Colour left, Colour right);
  void Clear(const Rect& r);  // back to transparent black
  // A one-pixel frame just inside the rectangle.
  void Frame(const Rect& r, Colour c, float alpha = 1.0f);
  void HLine(int x0, int x1, int y, Colour c, float alpha = 1.0f);
  void VLine(int x, int y0, int y1, Colour c, float alpha = 1.0f);

  // Paints the mask at (x, y): colour per mask pixel from `paint(u, v)`.
  void Paint(const Mask& m, int x, int y, const std::function<Colour(int, int)>& paint, float opacity = 1.0f);
  void Paint(const Mask& m, int x, int y, Colour c, float opacity = 1.0f);
  void Glow(const Mask& m, int x, int y, Colour c, float strength);

  // Copies a rectangle of another canvas here, covered or not.
  void CopyFrom(const Canvas& src, const Rect& from, int x, int y);

  // The finished picture: 0x00RRGGBB on the RGB565 grid, rows top to bottom.
  std::vector<uint32_t> Pixels() const;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(w_) + x; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  int w_ = 0;
  int h_ = 0;
  std::vector<Colour> c_;
  std::vector<float> a_;
};

// The RGB565 value a finished pixel becomes on the screen.
uint16_t ToRgb565(uint32_t rgb);

}  // namespace skin
