/*
 * Draws the pieces shared by the skin's sheets: bevelled panels (rectangular or any mask), sunken
 * troughs, notes with a sliding sheen, hollow press marks, and the lettering styles. Panels and
 * notes are layered: the whole shape is painted first in the edge or base colour, then an inner
 * mask on top with a vertical gradient from a lightened to a darkened fill, then a highlight or
 * rim. GlowText builds on OutlinedText, and Label letters through the narrow bold face in a plain
 * style.
 */
#include "skin/theme.h"

#include <algorithm>
#include <cmath>

namespace skin {

void DrawPanel(Canvas& c, const Rect& r, int radius, Colour fill, Colour edge) {
  const int w = Width(r), h = Height(r);
  if (w <= 0 || h <= 0) return;
  // The radius is capped at half the shorter side so opposite corners cannot overlap: a 40 x 6
  // panel with radius 4 gets min(4, 20, 3) = 3.
  const float rad = static_cast<float>(std::min({radius, w / 2, h / 2}));
  Mask outer = RoundRectMask(w, h, 0, 0, static_cast<float>(w), static_cast<float>(h), rad);
  Mask inner = RoundRectMask(w, h, 1, 1, static_cast<float>(w - 1), static_cast<float>(h - 1), std::max(0.0f, rad - 1));
  const Colour high = Lighten(fill, 0.06f), low = Scale(fill, 0.8f);
  c.Paint(outer, r.left, r.top, edge);
  // Row 0 gets the lightened fill and row h-1 the darkened one; max(1, h-1) keeps a one-row panel
  // from dividing by zero.
  c.Paint(inner, r.left, r.top, [&](int, int v) { return Mix(high, low, static_cast<float>(v) / std::max(1, h - 1)); });
  // A thin light along the top edge.
  Mask top = Minus(inner, Shifted(inner, 0, 1));
  c.Paint(top, r.left, r.top, Lighten(edge, 0.35f), 0.8f);
}

void DrawPanelShape(Canvas& c, const Mask& shape, int x, int y, Colour fill, Colour edge) {
  // The inside: covered where the pixel and its four neighbours are.
  Mask inner(shape.w, shape.h);
  for (int v = 0; v < shape.h; ++v) {
    for (int u = 0; u < shape.w; ++u) {
      inner.Ref(u, v) = std::min({shape.At(u, v), shape.At(u - 1, v), shape.At(u + 1, v), shape.At(u, v - 1),
                                  shape.At(u, v + 1)});
    }
  }
  const Rect ink = InkBounds(shape);
  const Colour high = Lighten(fill, 0.06f), low = Scale(fill, 0.8f);
  // The gradient spans the shape's inked rows rather than the whole mask, and the clamp keeps rows
  // outside them at the end colours.
  const float span = static_cast<float>(std::max(1, Height(ink) - 1));
  c.Paint(shape, x, y, edge);
  c.Paint(inner, x, y, [&](int, int v) { return Mix(high, low, std::clamp((v - ink.top) / span, 0.0f, 1.0f)); });
  c.Paint(Minus(inner, Shifted(inner, 0, 1)), x, y, Lighten(edge, 0.35f), 0.8f);
}

void DrawInset(Canvas& c, const Rect& r) {
  c.Fill(r, kInset);
  c.HLine(r.left, r.right - 1, r.top, Scale(kInset, 0.6f));
  c.VLine(r.left, r.top, r.bottom - 1, Scale(kInset, 0.6f));
  c.HLine(r.left, r.right - 1, r.bottom - 1, kPanelEdge, 0.7f);
  c.VLine(r.right - 1, r.top, r.bottom - 1, kPanelEdge, 0.7f);
}

void DrawNote(Canvas& c, const Rect& r, Colour colour, int frame) {
  const int w = Width(r), h = Height(r);
  // Corners round by at most 3 pixels, less on thin notes: a 6-pixel-high note gets radius 2.
  Mask body = RoundRectMask(w, h, 0.5f, 0.5f, w - 0.5f, h - 0.5f, std::min(3.0f, h / 3.0f));
  const Colour top = Lighten(colour, 0.45f), bottom = Scale(colour, 0.62f);
  c.Paint(body, r.left, r.top, [&](int, int v) {
    float t = static_cast<float>(v) / std::max(1, h - 1);
    // Two stages: lightened to the lane colour over the top half, lane colour to darkened over the
    // bottom, passing the plain colour at mid-height.
    return t < 0.5f ? Mix(top, colour, t * 2) : Mix(colour, bottom, (t - 0.5f) * 2);
  });
  // A rim, darker than the body, keeps notes apart on a bright picture.
  Mask rim = Minus(body, RoundRectMask(w, h, 1.5f, 1.5f, w - 1.5f, h - 1.5f, std::min(2.0f, h / 4.0f)));
  c.Paint(rim, r.left, r.top, Scale(colour, 0.45f), 0.9f);
  // The sheen: a soft light band sliding across, one step per frame.
  const float centre = w * (0.2f + 0.2f * frame);
  for (int v = 1; v < h - 1; ++v) {
    for (int u = 1; u < w - 1; ++u) {
      // The band's half-width is 18% of the note, but at least 3 pixels; the lower half gets half
      // the light.
      float d = std::fabs(u + 0.5f - centre) / std::max(3.0f, w * 0.18f);
      float k = std::max(0.0f, 1.0f - d) * 0.45f * body.At(u, v) * (v < h / 2 ? 1.0f : 0.5f);
      if (k > 0) c.Over(r.left + u, r.top + v, Colour{255, 255, 255}, k);
    }
  }
}

void DrawPressMark(Canvas& c, const Rect& r, Colour colour) {
  const int w = Width(r), h = Height(r);
  Mask body = RoundRectMask(w, h, 0.5f, 0.5f, w - 0.5f, h - 0.5f, std::min(3.0f, h / 3.0f));
  Mask hole = RoundRectMask(w, h, 2.5f, 2.5f, w - 2.5f, h - 2.5f, 1.0f);
  // The whole body is painted darkened first, so the hole shows a dim fill inside the ring, which
  // is about two pixels wide.
  c.Paint(body, r.left, r.top, Scale(colour, 0.3f));
  c.Paint(Minus(body, hole), r.left, r.top, colour);
}

Style PlainText(Colour c) {
  Style s;
  s.top = s.bottom = c;
  return s;
}

Style OutlinedText(Colour top, Colour bottom, int outline) {
  Style s;
  s.top = top;
  s.bottom = bottom;
  s.outline = outline;
  s.outlineColour = kOutline;
  return s;
}

Style GlowText(Colour top, Colour bottom, Colour glow, int radius) {
  // A glow always comes with a 1-pixel outline in kOutline.
  Style s = OutlinedText(top, bottom, 1);
  s.glow = radius;
  s.glowColour = glow;
  return s;
}

void Label(Canvas& c, const Rect& box, std::string_view text, Colour colour, Align align, int px) {
  Letter(c, box, text, Face{kNarrowBold, px}, PlainText(colour), align);
}

}  // namespace skin
