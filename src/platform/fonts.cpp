/*
 * Turns a style (face name, fallback language, cell height) into the width or coverage mask of one
 * line of text. Match asks fontconfig for a scalable file per family and language and remembers
 * each answer, failures included; Open keeps up to twelve SDL_ttf faces open and closes the least
 * recently used one. OpenFaces sizes the main face by probing it at 100 points and opens the CJK
 * fallback at that same size. SplitRuns cuts the text into runs of one face each, which
 * MeasureTextLine sums and RenderTextLine draws on a shared baseline. Faces open lazily,
 * CloseFonts empties both caches, and an atexit handler shuts the libraries down.
 */
#include "platform/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

// One open face, keyed by file, face index and point size; lastUse holds g_useCounter from its
// latest lookup, so the smallest value marks the least recently used face.
struct OpenFace {
  std::string path;
  int index;
  int pointSize;
  TTF_Font* font;
  uint64_t lastUse;
};

constexpr size_t kOpenFaces = 12;
std::vector<OpenFace> g_faces;
uint64_t g_useCounter = 0;
// Set only after TTF_Init succeeded, so TTF_Quit is never called without a successful init.
bool g_ttfReady = false;

// A remembered fontconfig answer; an empty path records that nothing matched, so a failing family
// is not asked about again.
struct MatchCache {
  std::string family, lang, path;
  int index;
};
std::vector<MatchCache> g_matches;

bool g_fontconfigReady = false;
// True only once atexit accepted ShutDownFonts; a failed registration is tried again on the next
// call.
bool g_exitHandler = false;

// Everything the font libraries hold is given back when the program ends.
void ShutDownFonts() {
  // CloseFonts calls TTF_CloseFont on every cached face, so it has to run before TTF_Quit.
  CloseFonts();
  if (g_ttfReady) TTF_Quit();
  g_ttfReady = false;
  if (g_fontconfigReady) FcFini();
  g_fontconfigReady = false;
}

void EnsureExitHandler() {
  if (!g_exitHandler) g_exitHandler = std::atexit(&ShutDownFonts) == 0;
}

bool EnsureTtf() {
  EnsureExitHandler();
  if (!g_ttfReady) g_ttfReady = TTF_Init() == 0;
  return g_ttfReady;
}

// The returned face belongs to the cache: callers never close it, and it stays valid only until it
// is evicted or CloseFonts runs.
TTF_Font* Open(const std::string& path, int index, int pointSize) {
  if (!EnsureTtf()) return nullptr;
  for (OpenFace& f : g_faces) {
    if (f.pointSize == pointSize && f.index == index && f.path == path) {
      f.lastUse = ++g_useCounter;
      return f.font;
    }
  }
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pointSize, index);
  if (font == nullptr) return nullptr;
  // The new face is opened before anything is evicted, so a failed open leaves the cache as it
  // was.
  if (g_faces.size() >= kOpenFaces) {
    auto oldest = std::min_element(g_faces.begin(), g_faces.end(),
                                   [](const OpenFace& a, const OpenFace& b) { return a.lastUse < b.lastUse; });
    TTF_CloseFont(oldest->font);
    g_faces.erase(oldest);
  }
  g_faces.push_back(OpenFace{path, index, pointSize, font, ++g_useCounter});
  return font;
}

// A null or empty family means "sans-serif"; a null language means no language constraint. Both
// strings together form the cache key.
bool Match(const char* family, const char* lang, std::string* path, int* index) {
  std::string fam = family != nullptr && *family != 0 ? family : "sans-serif";
  std::string lng = lang != nullptr ? lang : "";
  for (const MatchCache& m : g_matches) {
    if (m.family == fam && m.lang == lng) {
      *path = m.path;
      *index = m.index;
      return !m.path.empty();
    }
  }
  EnsureExitHandler();
  if (!g_fontconfigReady) g_fontconfigReady = FcInit() == FcTrue;
  // A failed FcInit is not cached, so the next call tries again.
  if (!g_fontconfigReady) return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
  if (!lng.empty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lng.c_str()));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Configuration and default substitution fill in what the pattern leaves open; FcFontMatch works
  // on the filled pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  MatchCache entry{fam, lng, std::string(), 0};
  if (match != nullptr) {
    FcChar8* file = nullptr;
    int idx = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
      entry.path = reinterpret_cast<const char*>(file);
      // Without an FC_INDEX value the index stays 0, the first face in the file.
      if (FcPatternGetInteger(match, FC_INDEX, 0, &idx) == FcResultMatch) entry.index = idx;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  g_matches.push_back(entry);
  *path = entry.path;
  *index = entry.index;
  return !entry.path.empty();
}

// The point size whose ascent plus descent is `cellHeight` pixels.
int PointSizeFor(const std::string& path, int index, int cellHeight) {
  constexpr int kProbe = 100;
  TTF_Font* probe = Open(path, index, kProbe);
  if (probe == nullptr) return 0;
  int h = TTF_FontHeight(probe);
  if (h <= 0) return 0;
  // Scales the 100-point height to the cell and rounds to nearest: a height of 117 px and a cell
  // of 24 give (2400 + 58) / 117 = 21 points.
  return std::max(1, (cellHeight * kProbe + h / 2) / h);
}

struct Faces {
  TTF_Font* main;
  TTF_Font* fallback;  // may be null
};

bool OpenFaces(const TextStyle& style, Faces* faces) {
  faces->main = faces->fallback = nullptr;
  if (style.cellHeight <= 0) return false;
  std::string path;
  int index = 0;
  if (!Match(style.face, nullptr, &path, &index)) return false;
  int size = PointSizeFor(path, index, style.cellHeight);
  if (size <= 0) return false;
  faces->main = Open(path, index, size);
  if (faces->main == nullptr) return false;
  // When fontconfig answers the language request with the main face itself, no fallback is opened;
  // a fallback that fails to open stays null.
  std::string cjkPath;
  int cjkIndex = 0;
  // The fallback face at the same point size: its ideographs stand as tall as
  // the main face's capitals.
  if (Match("sans-serif", style.fallbackLang != nullptr ? style.fallbackLang : "ja", &cjkPath, &cjkIndex) &&
      (cjkPath != path || cjkIndex != index)) {
    faces->fallback = Open(cjkPath, cjkIndex, size);
  }
  return true;
}

// Decodes one UTF-8 character at s[*i] (the text is valid UTF-8).
uint32_t NextCodePoint(std::string_view s, size_t* i) {
  // The lead byte sets the length: "é" is C3 A9, so len 2, cp = 0x03, then (0x03 << 6) | 0x29 =
  // 0xE9. A sequence cut short by the end of the text stops early, and *i never passes the end.
  unsigned char c = static_cast<unsigned char>(s[*i]);
  int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len && *i + static_cast<size_t>(k) < s.size(); ++k) {
    cp = (cp << 6) | (static_cast<unsigned char>(s[*i + static_cast<size_t>(k)]) & 0x3F);
  }
  *i = std::min(s.size(), *i + static_cast<size_t>(len));
  return cp;
}

struct Run {
  TTF_Font* font;
  std::string text;
};

// Splits the text into runs of one face each.
std::vector<Run> SplitRuns(const Faces& faces, std::string_view utf8) {
  std::vector<Run> runs;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t start = i;
    uint32_t cp = NextCodePoint(utf8, &i);
    TTF_Font* font = faces.main;
    // A character goes to the fallback only when the main face lacks it (or it lies above 0xFFFF)
    // and the fallback has it; characters neither face has stay with the main face.
    if (cp > 0xFFFF || !TTF_GlyphIsProvided32(faces.main, cp)) {
      if (faces.fallback != nullptr && TTF_GlyphIsProvided32(faces.fallback, cp)) font = faces.fallback;
    }
    // Neighbouring characters of one face join, so "ab漢字c" makes three runs.
    if (runs.empty() || runs.back().font != font) runs.push_back(Run{font, std::string()});
    runs.back().text.append(utf8.substr(start, i - start));
  }
  return runs;
}

int RunWidth(const Run& r) {
  int w = 0, h = 0;
  // A measuring error counts as width 0.
  return TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h) == 0 ? w : 0;
}

}  // namespace

bool MatchFontFile(const char* family, const char* lang, std::string* path, int* index) {
  return Match(family, lang, path, index);
}

int MeasureTextLine(const TextStyle& style, std::string_view utf8) {
  Faces faces;
  if (!OpenFaces(style, &faces)) return 0;
  int width = 0;
  // Each run is measured on its own, so no kerning applies across a boundary between runs.
  for (const Run& r : SplitRuns(faces, utf8)) width += RunWidth(r);
  return width;
}

int AverageCharWidth(const TextStyle& style) {
  Faces faces;
  if (!OpenFaces(style, &faces)) return 1;
  static const char kSample[] = "abcdefghijklmnopqrstuvwxyz ";
  int w = 0, h = 0;
  if (TTF_SizeUTF8(faces.main, kSample, &w, &h) != 0) return 1;
  // The sample holds 27 characters; adding 13 rounds to nearest, so a width of 300 gives 313 / 27
  // = 11.
  return std::max(1, (w + 13) / 27);
}

bool RenderTextLine(const TextStyle& style, std::string_view utf8, TextMask* out) {
  out->width = out->height = 0;
  out->alpha.clear();
  Faces faces;
  if (!OpenFaces(style, &faces)) return false;
  std::vector<Run> runs = SplitRuns(faces, utf8);
  int width = 0;
  for (const Run& r : runs) width += RunWidth(r);
  // The mask height is the main face's height, at least 1; empty text gives width 0 and an empty
  // alpha buffer.
  const int height = std::max(1, TTF_FontHeight(faces.main));
  const int ascent = TTF_FontAscent(faces.main);
  out->width = width;
  out->height = height;
  out->alpha.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  int pen = 0;
  const SDL_Color white{255, 255, 255, 255};
  for (const Run& r : runs) {
    const int runWidth = RunWidth(r);
    SDL_Surface* s = r.text.empty() ? nullptr : TTF_RenderUTF8_Blended(r.font, r.text.c_str(), white);
    if (s != nullptr) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb != nullptr && SDL_LockSurface(argb) == 0) {
        // Baselines meet: a face with a taller ascent starts higher.
        const int top = ascent - TTF_FontAscent(r.font);
        for (int y = 0; y < argb->h; ++y) {
          int ty = top + y;
          // Rows of a taller fallback glyph that fall outside the main face's height are dropped:
          // a fallback ascent 3 pixels above the main one gives top = -3, losing its first three
          // rows.
          if (ty < 0 || ty >= height) continue;
          const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                  static_cast<size_t>(y) * static_cast<size_t>(argb->pitch));
          for (int x = 0; x < argb->w && pen + x < width; ++x) {
            // In ARGB8888 the alpha is the top byte of each 32-bit pixel; the colour bytes are
            // ignored.
            uint8_t a = static_cast<uint8_t>(row[x] >> 24);
            uint8_t& d = out->alpha[static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(pen + x)];
            // Taking the maximum keeps the stronger coverage where glyph edges of neighbouring
            // runs overlap.
            d = std::max(d, a);
          }
        }
        SDL_UnlockSurface(argb);
      }
      if (argb != nullptr) SDL_FreeSurface(argb);
      SDL_FreeSurface(s);
    }
    // The pen advances by the measured width, not the surface width, so the runs land where
    // MeasureTextLine puts them.
    pen += runWidth;
  }
  return true;
}

// Faces handed out earlier become invalid; the match cache is emptied too, so fontconfig is asked
// again.
void CloseFonts() {
  for (OpenFace& f : g_faces) TTF_CloseFont(f.font);
  g_faces.clear();
  g_matches.clear();
}

}  // namespace plat
