/*
 * Implements the painter declared in canvas.h: colour and rectangle helpers, coverage masks built
 * by sampling inside tests, mask operations, and the Canvas that keeps a colour over black plus a
 * coverage value per pixel. Masks read as 0 outside their bounds, so blurring, growing, shifting
 * and cropping all treat everything past the edge as empty. Every Canvas drawing call ends in
 * Over, which blends, or Add, which adds light. Pixels then rounds the result to RGB565 and
 * applies the keying rule for covered and faint pixels.
 */
#include "skin/canvas.h"

#include <algorithm>
#include <cmath>

namespace skin {

// t is not clamped: 0 gives a, 1 gives b, and values outside 0..1 extrapolate past the two
// colours.
Colour Mix(Colour a, Colour b, float t) {
  return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour Scale(Colour c, float k) { return Colour{c.r * k, c.g * k, c.b * k}; }
Colour Lighten(Colour c, float t) { return Mix(c, Colour{255, 255, 255}, t); }

Rect Inset(const Rect& r, int d) { return Rect{r.left + d, r.top + d, r.right - d, r.bottom - d}; }

// Each pixel tests 16 points at sub-pixel centres, so coverage comes in steps of 1/16; a pixel
// with 6 hits gets 0.375.
Mask ShapeMask(int w, int h, const std::function<bool(float, float)>& inside) {
  Mask m(w, h);
  constexpr int kSub = 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          if (inside(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub)) ++hits;
        }
      }
      m.Ref(x, y) = static_cast<float>(hits) / (kSub * kSub);
    }
  }
  return m;
}

Mask RoundRectMask(int w, int h, float x0, float y0, float x1, float y1, float radius) {
  auto inside = [=](float x, float y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // Clamping to the rectangle shrunk by the radius finds the nearest point of that inner box.
    // Along straight edges this is the sample itself, so dx and dy are 0; near a corner the
    // distance test cuts the round.
    float cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
    float dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
  };
  // Only pixels on the edge are sampled; the rest are wholly in or out.
  Mask m(w, h);
  constexpr int kSub = 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Pixels wholly outside the shape's box are left at 0 without sampling.
      if (fx + 1 <= x0 || fx >= x1 || fy + 1 <= y0 || fy >= y1) continue;
      const bool inX = fx >= x0 && fx + 1 <= x1, inY = fy >= y0 && fy + 1 <= y1;
      // A pixel is clear of the corners when it lies within the straight run of either axis. With
      // x0 = 1 and radius 12, column 13 is clear because 13 >= 1 + 12.
      const bool clearOfCorners =
          (fx >= x0 + radius && fx + 1 <= x1 - radius) || (fy >= y0 + radius && fy + 1 <= y1 - radius);
      if (inX && inY && clearOfCorners) {
        m.Ref(x, y) = 1.0f;
        continue;
      }
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) hits += inside(fx + (sx + 0.5f) / kSub, fy + (sy + 0.5f) / kSub) ? 1 : 0;
      }
      m.Ref(x, y) = static_cast<float>(hits) / (kSub * kSub);
    }
  }
  return m;
}

Mask CircleMask(int w, int h, float cx, float cy, float radius) {
  return ShapeMask(w, h,
                   [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; });
}

Mask RingMask(int w, int h, float cx, float cy, float outer, float inner) {
  return ShapeMask(w, h, [=](float x, float y) {
    float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d <= outer * outer && d >= inner * inner;
  });
}

// Only full (x, y) pairs are read, and the signed area uses the same wrap-around edges as the
// inside test.
Mask PolygonMask(int w, int h, const std::vector<float>& xy) {
  const size_t n = xy.size() / 2;
  // Orientation from the signed area, so the points may go either way.
  float area = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    area += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
  }
  // A sample counts as inside when it lies on the polygon's inner side of every edge, or exactly
  // on an edge. This only describes the area inside a convex polygon.
  const float sign = area >= 0 ? 1.0f : -1.0f;
  return ShapeMask(w, h, [&xy, n, sign](float x, float y) {
    for (size_t i = 0; i < n; ++i) {
      size_t j = (i + 1) % n;
      float ex = xy[2 * j] - xy[2 * i], ey = xy[2 * j + 1] - xy[2 * i + 1];
      float cross = ex * (y - xy[2 * i + 1]) - ey * (x - xy[2 * i]);
      if (cross * sign < 0) return false;
    }
    return true;
  });
}

namespace {

// One box pass along rows (horizontal) or columns.
Mask BoxPass(const Mask& m, int radius, bool horizontal) {
  Mask out(m.w, m.h);
  const int n = horizontal ? m.w : m.h, lines = horizontal ? m.h : m.w;
  const float norm = 1.0f / static_cast<float>(2 * radius + 1);
  for (int line = 0; line < lines; ++line) {
    auto get = [&](int i) { return horizontal ? m.At(i, line) : m.At(line, i); };
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += get(i);
    for (int i = 0; i < n; ++i) {
      if (horizontal) {
        out.Ref(i, line) = sum * norm;
      } else {
        out.Ref(line, i) = sum * norm;
      }
      sum += get(i + radius + 1) - get(i - radius);
    }
  }
  return out;
}

}  // namespace

Mask Blur(const Mask& m, int radius) {
  // A radius of 0 or less returns an unchanged copy.
  if (radius <= 0) return m;
  Mask out = m;
  // Each of the three rounds runs a horizontal pass and then a vertical pass; three box filters in
  // a row approach a Gaussian.
  for (int pass = 0; pass < 3; ++pass) out = BoxPass(BoxPass(out, radius, true), radius, false);
  return out;
}

Mask Grow(const Mask& m, int radius) {
  Mask out(m.w, m.h);
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < m.w; ++x) {
      float best = 0;
      for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          // Using r² + r rather than r² rounds out the pen. With radius 2, offset (2, 1) gives 5
          // <= 6 and is kept, while (2, 2) gives 8 and is skipped.
          if (dx * dx + dy * dy > radius * radius + radius) continue;
          best = std::max(best, m.At(x + dx, y + dy));
        }
      }
      out.Ref(x, y) = best;
    }
  }
  return out;
}

// Content moves by (dx, dy). Pixels uncovered by the move become 0, and whatever moves past the
// edge is lost.
Mask Shifted(const Mask& m, int dx, int dy) {
  Mask out(m.w, m.h);
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < m.w; ++x) out.Ref(x, y) = m.At(x - dx, y - dy);
  }
  return out;
}

// The result keeps m's size; cut counts as 0 wherever it is smaller than m.
Mask Minus(const Mask& m, const Mask& cut) {
  Mask out = m;
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < m.w; ++x) out.Ref(x, y) = std::max(0.0f, m.At(x, y) - cut.At(x, y));
  }
  return out;
}

Mask SqueezeX(const Mask& m, int width) {
  if (width <= 0) return Mask();
  if (width == m.w) return m;
  Mask out(width, m.h);
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < width; ++x) {
      // Source span [x, x + 1) * m.w / width.
      double a = static_cast<double>(x) * m.w / width, b = static_cast<double>(x + 1) * m.w / width;
      double sum = 0;
      for (int s = static_cast<int>(a); s < b && s < m.w; ++s) {
        double lo = std::max(a, static_cast<double>(s)), hi = std::min(b, static_cast<double>(s + 1));
        sum += m.At(s, y) * (hi - lo);
      }
      out.Ref(x, y) = static_cast<float>(sum / (b - a));
    }
  }
  return out;
}

Rect InkBounds(const Mask& m, float threshold) {
  // The box starts inverted so the first covered pixel sets all four sides. If nothing passes the
  // threshold, right stays at or below left and the result is the zero rectangle.
  Rect r{m.w, m.h, 0, 0};
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < m.w; ++x) {
      if (m.At(x, y) <= threshold) continue;
      r.left = std::min(r.left, x);
      r.top = std::min(r.top, y);
      r.right = std::max(r.right, x + 1);
      r.bottom = std::max(r.bottom, y + 1);
    }
  }
  if (r.right <= r.left) r = Rect{0, 0, 0, 0};
  return r;
}

// Reads beyond m give 0, so cropping past its edges pads the result with empty coverage.
Mask Crop(const Mask& m, const Rect& r) {
  Mask out(Width(r), Height(r));
  for (int y = 0; y < out.h; ++y) {
    for (int x = 0; x < out.w; ++x) out.Ref(x, y) = m.At(r.left + x, r.top + y);
  }
  return out;
}

Canvas::Canvas(int width, int height)
    : w_(width), h_(height), c_(static_cast<size_t>(width) * height), a_(static_cast<size_t>(width) * height, 0.0f) {}

// The colour moves towards c by alpha, and coverage combines as 1 - (1 - a)(1 - alpha). Two passes
// at 0.5 over an empty pixel leave coverage at 0.75.
void Canvas::Over(int x, int y, Colour c, float alpha) {
  if (!Inside(x, y) || alpha <= 0) return;
  alpha = std::min(alpha, 1.0f);
  const size_t i = Index(x, y);
  c_[i] = Mix(c_[i], c, alpha);
  a_[i] = a_[i] + (1.0f - a_[i]) * alpha;
}

// Light adds per channel and stops at 255. Coverage takes the larger of the old value and k rather
// than summing, so repeated faint glow never counts as covered.
void Canvas::Add(int x, int y, Colour c, float k) {
  if (!Inside(x, y) || k <= 0) return;
  const size_t i = Index(x, y);
  Colour& p = c_[i];
  p.r = std::min(255.0f, p.r + c.r * k);
  p.g = std::min(255.0f, p.g + c.g * k);
  p.b = std::min(255.0f, p.b + c.b * k);
  a_[i] = std::max(a_[i], std::min(1.0f, k));
}

Colour Canvas::At(int x, int y) const { return Inside(x, y) ? c_[Index(x, y)] : Colour{}; }
float Canvas::Coverage(int x, int y) const { return Inside(x, y) ? a_[Index(x, y)] : 0.0f; }

void Canvas::Fill(const Rect& r, Colour c) {
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) Over(x, y, c, 1.0f);
  }
}

void Canvas::FillVertical(const Rect& r, Colour top, Colour bottom) {
  const int h = Height(r);
  for (int y = r.top; y < r.bottom; ++y) {
    // t runs from 0 on the first row to 1 on the last; a single-row rectangle is all top colour.
    float t = h > 1 ? static_cast<float>(y - r.top) / static_cast<float>(h - 1) : 0.0f;
    for (int x = r.left; x < r.right; ++x) Over(x, y, Mix(top, bottom, t), 1.0f);
  }
}

void Canvas::FillHorizontal(const Rect& r, Colour left, Colour right) {
  const int w = Width(r);
  for (int x = r.left; x < r.right; ++x) {
    float t = w > 1 ? static_cast<float>(x - r.left) / static_cast<float>(w - 1) : 0.0f;
    for (int y = r.top; y < r.bottom; ++y) Over(x, y, Mix(left, right, t), 1.0f);
  }
}

void Canvas::Clear(const Rect& r) {
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (!Inside(x, y)) continue;
      c_[Index(x, y)] = Colour{};
      a_[Index(x, y)] = 0;
    }
  }
}

// The side lines skip the top and bottom rows, so no corner pixel is blended twice when alpha is
// below 1.
void Canvas::Frame(const Rect& r, Colour c, float alpha) {
  HLine(r.left, r.right - 1, r.top, c, alpha);
  HLine(r.left, r.right - 1, r.bottom - 1, c, alpha);
  VLine(r.left, r.top + 1, r.bottom - 2, c, alpha);
  VLine(r.right - 1, r.top + 1, r.bottom - 2, c, alpha);
}

void Canvas::HLine(int x0, int x1, int y, Colour c, float alpha) {
  for (int x = x0; x <= x1; ++x) Over(x, y, c, alpha);
}

void Canvas::VLine(int x, int y0, int y1, Colour c, float alpha) {
  for (int y = y0; y <= y1; ++y) Over(x, y, c, alpha);
}

void Canvas::Paint(const Mask& m, int x, int y, const std::function<Colour(int, int)>& paint, float opacity) {
  for (int v = 0; v < m.h; ++v) {
    for (int u = 0; u < m.w; ++u) {
      float a = m.At(u, v) * opacity;
      // Pixels with no coverage are skipped, and paint is not called for them.
      if (a > 0) Over(x + u, y + v, paint(u, v), a);
    }
  }
}

void Canvas::Paint(const Mask& m, int x, int y, Colour c, float opacity) {
  Paint(
      m, x, y, [c](int, int) { return c; }, opacity);
}

void Canvas::Glow(const Mask& m, int x, int y, Colour c, float strength) {
  for (int v = 0; v < m.h; ++v) {
    for (int u = 0; u < m.w; ++u) {
      float a = m.At(u, v) * strength;
      if (a > 0) Add(x + u, y + v, c, a);
    }
  }
}

// Colour and coverage are overwritten, not blended. Pixels that fall outside either canvas are
// skipped.
void Canvas::CopyFrom(const Canvas& src, const Rect& from, int x, int y) {
  for (int v = 0; v < Height(from); ++v) {
    for (int u = 0; u < Width(from); ++u) {
      int sx = from.left + u, sy = from.top + v, dx = x + u, dy = y + v;
      if (!src.Inside(sx, sy) || !Inside(dx, dy)) continue;
      c_[Index(dx, dy)] = src.c_[src.Index(sx, sy)];
      a_[Index(dx, dy)] = src.a_[src.Index(sx, sy)];
    }
  }
}

std::vector<uint32_t> Canvas::Pixels() const {
  std::vector<uint32_t> out(c_.size(), 0);
  for (size_t i = 0; i < c_.size(); ++i) {
    const Colour& c = c_[i];
    // Maps 0..255 onto 0..levels with rounding: 255 becomes 31 for red and blue and 63 for green.
    auto q = [](float v, int levels) {
      return std::clamp(static_cast<int>(std::lround(v * levels / 255.0f)), 0, levels);
    };
    int r5 = q(c.r, 31), g6 = q(c.g, 63), b5 = q(c.b, 31);
    if (a_[i] >= 0.5f) {
      // Covered: never the transparent colour.
      if (r5 == 0 && g6 == 0 && b5 == 0) b5 = 1;
    } else if (std::max({c.r, c.g, c.b}) < 36.0f) {
      // Faint light at the edge of a glow: left transparent, or it would
      // darken whatever the picture is drawn over.
      r5 = g6 = b5 = 0;
    }
    // Widens the 5- and 6-bit values back to 8 bits by repeating their top bits. r5 = 31 gives
    // 255, and r5 = 1 gives 8.
    uint32_t r8 = static_cast<uint32_t>((r5 << 3) | (r5 >> 2)), g8 = static_cast<uint32_t>((g6 << 2) | (g6 >> 4)),
             b8 = static_cast<uint32_t>((b5 << 3) | (b5 >> 2));
    out[i] = (r8 << 16) | (g8 << 8) | b8;
  }
  return out;
}

uint16_t ToRgb565(uint32_t rgb) { return PackedToRgb565(rgb); }

}  // namespace skin
