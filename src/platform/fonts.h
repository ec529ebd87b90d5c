// Outline fonts: a face found by name through fontconfig, rendered with
// SDL_ttf. Characters the face lacks (Japanese, Korean) come from a CJK face
// chosen for the language. The game draws the coverage masks itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct TextStyle {
  const char* face;          // a face name as the settings give it ("Times New Roman"), UTF-8
  const char* fallbackLang;  // language of the face for missing characters: "ja" or "ko"
  int cellHeight;            // pixels from the top of the tallest glyph to the bottom of the lowest
};

// A rendered line: coverage 0..255, `width` x `height`, rows top to bottom.
struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;
};

// The installed font file fontconfig gives for a family name (and language,
// when not null). False when fontconfig finds nothing at all.
bool MatchFontFile(const char* family, const char* lang, std::string* path, int* index);

// Width in pixels of the text in its natural shape; 0 when no face loads.
int MeasureTextLine(const TextStyle& style, std::string_view utf8);
// The face's average character width at this height (the width of its lower-
// case letters and space, averaged); at least 1.
int AverageCharWidth(const TextStyle& style);
// Renders the text in its natural shape; false when no face loads.
bool RenderTextLine(const TextStyle& style, std::string_view utf8, TextMask* out);

// Closes every open face (they are opened again when needed).
void CloseFonts();

}  // namespace plat
