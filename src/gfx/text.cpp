/*
 * Draws text in two ways. Bitmap-font text maps each byte to a picture number and draws that
 * rectangle of a font sheet, keyed, at a fixed advance; the rectangle tables must already be
 * filled. System-font text is decoded to UTF-8 as Korean or Japanese according to the display
 * options, rendered by the platform into a coverage mask, optionally narrowed to fit a width, and
 * blended onto an RGB565 surface. Width fitting and clipping both rest on plat::MeasureTextLine,
 * so measured and drawn widths agree only when the same face and height are used.
 */
#include "gfx/text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "gfx/display.h"
#include "base/encoding.h"
#include "platform/fonts.h"
#include "gfx/font_layout.h"

namespace {

// The fontCharset value that selects Korean decoding and the "ko" language tag.
constexpr int kKoreanCharset = 1;

// x advances by the fixed advance for every byte, even when the byte has no picture, so unknown
// characters leave gaps.
void DrawBitmapText(int x, int y, const char* text, int slot, const Rect* table, int tableSize, int advance,
                    int (*picture)(unsigned char, bool), bool secondColour) {
  if (text == nullptr) return;
  for (const char* p = text; *p != 0; ++p, x += advance) {
    int n = picture(static_cast<unsigned char>(*p), secondColour);
    // A picture number past the table has no picture (the second font has no
    // second colour): nothing is drawn for it.
    if (n >= 0 && n < tableSize) DrawSlotKeyed(x, y, table[n], slot);
  }
}

// Adapts SmallTextPicture to the shared shape; the small font has no second colour.
int SmallPicture(unsigned char c, bool) { return SmallTextPicture(c); }

std::string Decode(std::string_view bytes) { return TextToUtf8(bytes, TextIsKorean()); }

// The style holds face.c_str(), so the string must outlive the style; callers keep faceName alive
// for each use.
plat::TextStyle StyleFor(const std::string& face, int height) {
  return plat::TextStyle{face.c_str(), TextIsKorean() ? "ko" : "ja", height};
}

// The natural width scaled to a character width.
int ScaledWidth(int natural, int charWidth, int average) {
  // Rounds to nearest: natural 200, charWidth 8 and average 10 give (1600 + 5) / 10 = 160.
  return static_cast<int>((int64_t{natural} * charWidth + average / 2) / average);
}

// Resamples a coverage mask to `width` columns (area average when narrowing).
plat::TextMask Squeeze(const plat::TextMask& in, int width) {
  plat::TextMask out;
  out.width = width;
  out.height = in.height;
  out.alpha.assign(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(in.height), 0);
  // A zero or negative width, or an empty source, yields a mask with no visible coverage.
  if (width <= 0 || in.width <= 0) return out;
  if (width == in.width) {
    out.alpha = in.alpha;
    return out;
  }
  for (int y = 0; y < in.height; ++y) {
    const uint8_t* src = in.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(in.width);
    uint8_t* dst = out.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      // Source span [x, x + 1) * in.width / width, in 1/width units.
      int64_t a = int64_t{x} * in.width, b = int64_t{x + 1} * in.width;
      int64_t sum = 0;
      for (int64_t s = a / width; s * width < b && s < in.width; ++s) {
        int64_t lo = std::max(a, s * width), hi = std::min(b, (s + 1) * width);
        sum += src[s] * (hi - lo);
      }
      // The weighted sum is divided by the span length with rounding and capped at 255.
      dst[x] = static_cast<uint8_t>(std::min<int64_t>(255, (sum + (b - a) / 2) / (b - a)));
    }
  }
  return out;
}

// Blends the colour onto the surface through the mask, clipped to the surface.
void BlendMask(Surface* s, int x, int y, const plat::TextMask& mask, uint32_t colour) {
  if (s == nullptr || s->pixels == nullptr) return;
  // The colour holds red in bits 0-7, green in 8-15 and blue in 16-23.
  const int r = static_cast<int>(colour & 255), g = static_cast<int>((colour >> 8) & 255),
            b = static_cast<int>((colour >> 16) & 255);
  for (int my = 0; my < mask.height; ++my) {
    int64_t ty = int64_t{y} + my;
    if (ty < 0 || ty >= s->height) continue;
    uint16_t* row = s->pixels + ty * s->pitch;
    const uint8_t* m = mask.alpha.data() + static_cast<size_t>(my) * static_cast<size_t>(mask.width);
    for (int mx = 0; mx < mask.width; ++mx) {
      int64_t tx = int64_t{x} + mx;
      int a = m[mx];
      if (a == 0 || tx < 0 || tx >= s->width) continue;
      uint16_t p = row[tx];
      // Expands each 565 field to 8 bits by repeating its top bits, so full red 31 becomes 255.
      int pr = ((p >> 11) << 3) | (p >> 13), pg = (((p >> 5) & 63) << 2) | ((p >> 9) & 3),
          pb = ((p & 31) << 3) | ((p & 31) >> 2);
      // A linear blend by a/255: a = 255 gives exactly the new colour, a = 0 was skipped above.
      pr += (r - pr) * a / 255;
      pg += (g - pg) * a / 255;
      pb += (b - pb) * a / 255;
      row[tx] = Rgb565(pr, pg, pb);
    }
  }
}

}  // namespace

bool TextIsKorean() { return g_displayOptions.fontCharset == kKoreanCharset; }

// '!' (33) maps to 20 and '^' (94) to 81; 'a' to 'z' map to 151-176; anything else has no picture.
int SmallTextPicture(unsigned char c) {
  if (c >= 33 && c <= 94) return c - 13;
  if (c >= 'a' && c <= 'z') return c + 54;
  return -1;
}

// '0' maps to 110 and 'A' to 84; the second-colour offset is added only to characters that have a
// picture.
int LargeTextPicture(unsigned char c, bool secondColour) {
  int n = -1;
  if (c >= '0' && c <= '9') n = c + 62;
  if (c >= 'A' && c <= 'Z') n = c + 19;
  return n >= 0 && secondColour ? n + kSecondColourOffset : n;
}

// '0' maps to 49 and 'Z' to 93, within the 101 rectangles of the second sheet.
int Font2Picture(unsigned char c, bool secondColour) {
  int n = -1;
  if (c >= '0' && c <= '9') n = c + 1;
  if (c >= 'A' && c <= 'Z') n = c + 3;
  return n >= 0 && secondColour ? n + kSecondColourOffset : n;
}

void DrawSmallText(int x, int y, const char* text) {
  DrawBitmapText(x, y, text, kFontSheetSlot, g_fontSheetRects, kFontSheetEntries, kSmallTextAdvance, &SmallPicture,
                 false);
}

void DrawLargeText(int x, int y, const char* text, int secondColour) {
  DrawBitmapText(x, y, text, kFontSheetSlot, g_fontSheetRects, kFontSheetEntries, kLargeTextAdvance,
                 &LargeTextPicture, secondColour != 0);
}

void DrawFont2Text(int x, int y, const char* text, int secondColour) {
  DrawBitmapText(x, y, text, kFont2Slot, g_font2SheetRects, kFont2SheetEntries, kFont2Advance, &Font2Picture,
                 secondColour != 0);
}

// Starts at half the height and narrows by 2: height 16 gives 8; with natural 200 and average 10
// that is 160, too wide for 120, so 6 gives 120, which fits. The step limit can end the loop with
// the text still wider than `width`.
int FittedCharWidth(const char* text, int height, int width, const char* face, int* textWidth) {
  const std::string utf8 = Decode(text != nullptr ? text : "");
  const std::string faceName = Decode(face != nullptr ? face : "");
  const plat::TextStyle style = StyleFor(faceName, height);
  const int natural = plat::MeasureTextLine(style, utf8);
  const int average = plat::AverageCharWidth(style);
  int charWidth = std::max(1, height / 2);
  int w = ScaledWidth(natural, charWidth, average);
  // Narrower by 2 a step until it fits; a character width below 1 would give
  // the face its natural width back, so 1 is the narrowest.
  for (int step = 0; step < kMaxNarrowingSteps && w > width && charWidth > 1; ++step) {
    charWidth = std::max(1, charWidth - 2);
    w = ScaledWidth(natural, charWidth, average);
  }
  if (textWidth != nullptr) *textWidth = w;
  return charWidth;
}

int TextWidthAtCharWidth(const char* text, int height, const char* face, int charWidth) {
  const std::string faceName = Decode(face != nullptr ? face : "");
  const plat::TextStyle style = StyleFor(faceName, height);
  return ScaledWidth(plat::MeasureTextLine(style, Decode(text != nullptr ? text : "")), charWidth,
                     plat::AverageCharWidth(style));
}

void DrawFittedText(int x, int y, int width, const char* text, int height, uint32_t colour, const char* face,
                    int align, int slot) {
  // Slot -1 draws on the back buffer.
  Surface* target = slot == -1 ? BackBuffer() : SlotSurface(slot);
  if (target == nullptr || text == nullptr || height <= 0) return;
  int textWidth = 0;
  // Only the fitted text width is used; the mask is rendered at natural size and squeezed to it.
  FittedCharWidth(text, height, width, face, &textWidth);
  const std::string faceName = Decode(face != nullptr ? face : "");
  plat::TextMask mask;
  if (!plat::RenderTextLine(StyleFor(faceName, height), Decode(text), &mask)) return;
  plat::TextMask fitted = Squeeze(mask, textWidth);
  // align 1 centres, 2 right-aligns, anything else keeps x: width 200 and textWidth 120 centred
  // move x by 40.
  if (align == 1) x += width / 2 - textWidth / 2;
  if (align == 2) x += width - textWidth;
  BlendMask(target, x, y, fitted, colour);
}

// Returns the byte length of the longest run of whole characters that fits in `limit`. Valid UTF-8
// is split as UTF-8; otherwise Korean text takes 0x81-0xFE as two-byte leads, and other text the
// Shift JIS lead ranges.
size_t WholeCharacterPrefix(std::string_view bytes, size_t limit, bool korean) {
  const bool utf8 = IsValidUtf8(bytes);
  size_t i = 0, end = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t len = 1;
    if (utf8) {
      len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    } else if (korean) {
      len = c >= 0x81 && c <= 0xFE ? 2 : 1;
    } else {
      len = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
    }
    // A lead byte with no partner counts as a character of the bytes that remain, so the loop
    // always advances.
    if (i + len > bytes.size()) len = bytes.size() - i;  // a lead byte at the very end
    if (i + len > limit) break;
    i += len;
    end = i;
  }
  return end;
}

size_t ClippedTextLength(const char* text, int height, int width, const char* face) {
  if (text == nullptr) return 0;
  // Room for at most kClippedTextBytes and a terminator; the prefix below never passes that.
  char buffer[kClippedTextBytes + 1];
  std::string_view all(text);
  size_t len = WholeCharacterPrefix(all, kClippedTextBytes, TextIsKorean());
  std::memcpy(buffer, text, len);
  buffer[len] = 0;
  const std::string faceName = Decode(face != nullptr ? face : "");
  const plat::TextStyle style = StyleFor(faceName, height);
  // Drops one whole character at a time from the end until the line measures within the width; it
  // can shrink to nothing.
  while (len > 0 && plat::MeasureTextLine(style, Decode(std::string_view(buffer, len))) > width) {
    len = WholeCharacterPrefix(std::string_view(buffer, len), len - 1, TextIsKorean());
  }
  return len;
}

void DrawClippedText(int x, int y, int width, const char* text, int height, uint32_t colour, const char* face) {
  if (text == nullptr || height <= 0) return;
  size_t len = ClippedTextLength(text, height, width, face);
  if (len == 0) return;
  const std::string faceName = Decode(face != nullptr ? face : "");
  plat::TextMask mask;
  if (!plat::RenderTextLine(StyleFor(faceName, height), Decode(std::string_view(text, len)), &mask)) return;
  // Always the back buffer, at the font's natural width, with no squeezing.
  BlendMask(BackBuffer(), x, y, mask, colour);
}
