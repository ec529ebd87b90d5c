/*
 * Finds each face's file through fontconfig, opens it with SDL_ttf once per pixel size, and turns
 * rendered text into float coverage masks. InkOf crops and squeezes those masks, Stamp paints them
 * with glow, shadow, outline and a vertical gradient fill, and Letter fits them into a box.
 * File-level maps cache found files, failed patterns and open fonts, and g_failed records any
 * failure for LetteringFailed. Both libraries start on the first Open, and CloseFaces closes every
 * font and shuts them down, after which a later call starts them again.
 */
#include "skin/lettering.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

namespace skin {
namespace {

struct FaceFile {
  std::string path;
  int index = 0;
};

std::map<std::string, FaceFile> g_files;
std::map<std::string, bool> g_missing;  // reported once each
// Open fonts keyed by pattern and pixel size, so each size of a face is opened once.
std::map<std::pair<std::string, int>, TTF_Font*> g_fonts;
bool g_ready = false;
bool g_failed = false;

bool Ready() {
  if (!g_ready) {
    // g_ready is set only when both libraries start. After a failure, the next call tries both
    // again.
    if (FcInit() != FcTrue || TTF_Init() != 0) {
      std::fprintf(stderr, "pulsoria_skin_gen: fontconfig or SDL_ttf did not start\n");
      return false;
    }
    g_ready = true;
  }
  return true;
}

// The file of a face pattern ("Family:style=Style"); only that family and
// style count, so a machine without them fails instead of drawing with
// another face.
bool FindFile(const char* pattern, FaceFile* out) {
  auto it = g_files.find(pattern);
  if (it != g_files.end()) {
    *out = it->second;
    return true;
  }
  if (g_missing.count(pattern) != 0) return false;
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (p == nullptr) return false;
  // Substitution fills in the pattern's defaults before matching. FcFontMatch returns the closest
  // installed font, which may belong to another family, so the family and style are checked below.
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, p, &result);
  FcPatternDestroy(p);
  bool ok = false;
  if (match != nullptr) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
      // If the match has no FC_INDEX, the face index stays 0.
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      const char* fam = reinterpret_cast<const char*>(family);
      const char* want = pattern;
      // The matched family must be the one asked for (up to the ':'), and
      // the style the one after "style=".
      size_t len = std::strcspn(want, ":");
      const char* style = std::strstr(want, "style=");
      // A pattern without "style=" accepts any style. Otherwise each style name the match lists is
      // compared with the text after "style=" (style + 6).
      bool styleFound = style == nullptr;
      FcChar8* got = nullptr;
      for (int k = 0; !styleFound && FcPatternGetString(match, FC_STYLE, k, &got) == FcResultMatch; ++k) {
        styleFound = std::strcmp(reinterpret_cast<const char*>(got), style + 6) == 0;
      }
      // fam[len] == 0 demands the exact family: for "Liberation Sans:style=Bold", len is 15, and
      // "Liberation Sans Narrow" fails because its 16th character is a space.
      if (std::strncmp(fam, want, len) == 0 && fam[len] == 0 && styleFound) {
        *out = FaceFile{reinterpret_cast<const char*>(file), index};
        ok = true;
      }
    }
    FcPatternDestroy(match);
  }
  if (!ok) {
    g_failed = true;
    g_missing[pattern] = true;
    std::fprintf(stderr, "pulsoria_skin_gen: the face \"%s\" is not installed (fonts-liberation)\n", pattern);
    return false;
  }
  g_files[pattern] = *out;
  return true;
}

TTF_Font* Open(const Face& face) {
  if (!Ready()) return nullptr;
  auto key = std::make_pair(std::string(face.pattern), face.px);
  auto it = g_fonts.find(key);
  if (it != g_fonts.end()) return it->second;
  FaceFile file;
  if (!FindFile(face.pattern, &file)) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), face.px, file.index);
  if (font == nullptr) {
    g_failed = true;
    std::fprintf(stderr, "pulsoria_skin_gen: cannot open %s: %s\n", file.path.c_str(), TTF_GetError());
    return nullptr;
  }
  // Every opened font uses light hinting with kerning on.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(font, 1);
  g_fonts[key] = font;
  return font;
}

}  // namespace

bool FaceMetrics(const Face& face, int* ascent, int* descent) {
  TTF_Font* font = Open(face);
  if (font == nullptr) return false;
  *ascent = TTF_FontAscent(font);
  *descent = -TTF_FontDescent(font);
  return true;
}

bool RenderLine(const Face& face, std::string_view utf8, Line* out) {
  TTF_Font* font = Open(face);
  if (font == nullptr) return false;
  std::string text(utf8);
  out->ascent = TTF_FontAscent(font);
  int w = 0, h = 0;
  // Empty text, or text SDL_ttf cannot size, yields a zero-width mask of full line height, still
  // returning true.
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
    out->mask = Mask(0, TTF_FontHeight(font));
    return true;
  }
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (s == nullptr) return false;
  // The text is rendered white and converted to ARGB8888, so the alpha byte (row[x] >> 24) alone
  // carries the coverage, 0 to 255 scaled to 0 to 1.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (argb == nullptr) return false;
  out->mask = Mask(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are stepped by pitch, which can exceed width times 4.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) out->mask.Ref(x, y) = static_cast<float>(row[x] >> 24) / 255.0f;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

bool InkOf(const Face& face, std::string_view text, int maxWidth, Ink* out) {
  Line line;
  if (!RenderLine(face, text, &line)) return false;
  Rect ink = InkBounds(line.mask);
  out->top = ink.top;
  out->left = ink.left;
  out->ascent = line.ascent;
  out->mask = Crop(line.mask, ink);
  // The mask is squeezed only when wider than a positive maxWidth; 0 or less means no limit.
  if (maxWidth > 0 && out->mask.w > maxWidth) out->mask = SqueezeX(out->mask, maxWidth);
  return true;
}

void Stamp(Canvas& canvas, const Mask& ink, int x, int y, const Style& style) {
  // Everything is painted on a padded copy so outline and glow can spread.
  const int pad = style.outline + style.glow * 3 + style.shadow + 1;
  Mask m(ink.w + 2 * pad, ink.h + 2 * pad);
  for (int v = 0; v < ink.h; ++v) {
    for (int u = 0; u < ink.w; ++u) m.Ref(u + pad, v + pad) = ink.At(u, v);
  }
  const int ox = x - pad, oy = y - pad;
  Mask body = style.outline > 0 ? Grow(m, style.outline) : m;
  // The layers go glow, shadow, outline, then fill, each painted over the ones before.
  if (style.glow > 0) canvas.Glow(Blur(body, style.glow), ox, oy, style.glowColour, style.glowStrength);
  if (style.shadow > 0) canvas.Paint(Shifted(body, style.shadow, style.shadow), ox, oy, style.shadowColour, 0.9f);
  if (style.outline > 0) canvas.Paint(body, ox, oy, style.outlineColour);
  // The gradient runs from the first ink row to the last: with 11 ink rows, row pad + 5 gets the
  // midway mix 0.5. span is at least 1 so one-row ink never divides by zero.
  const float top = static_cast<float>(pad), span = std::max(1.0f, static_cast<float>(ink.h - 1));
  canvas.Paint(m, ox, oy,
               [&](int, int v) { return Mix(style.top, style.bottom, std::clamp((v - top) / span, 0.0f, 1.0f)); });
}

bool Letter(Canvas& canvas, const Rect& box, std::string_view text, const Face& face, const Style& style, Align align,
            int baseline) {
  // The margin keeps the outline, plus one pixel for any glow, inside the box on the aligned side.
  // It also narrows the width the text is squeezed to.
  const int margin = style.outline + (style.glow > 0 ? 1 : 0);
  Ink ink;
  if (!InkOf(face, text, Width(box) - 2 * margin, &ink)) return false;
  int x = box.left + margin;
  if (align == Align::kCentre) x = box.left + (Width(box) - ink.mask.w) / 2;
  if (align == Align::kRight) x = box.right - margin - ink.mask.w;
  // A negative baseline centres the ink box vertically. Otherwise the baseline row is placed as in
  // the glyph cells.
  int y = baseline < 0 ? box.top + (Height(box) - ink.mask.h) / 2 : box.top + baseline - (ink.ascent - ink.top);
  Stamp(canvas, ink.mask, x, y, style);
  return true;
}

bool LetteringFailed() { return g_failed; }

void CloseFaces() {
  for (auto& f : g_fonts) TTF_CloseFont(f.second);
  g_fonts.clear();
  g_files.clear();
  g_missing.clear();
  if (g_ready) {
    TTF_Quit();
    FcFini();
  }
  g_ready = false;
}

}  // namespace skin
