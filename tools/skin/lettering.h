// Lettering for the skin: the installed Liberation faces (fonts-liberation),
// found by fontconfig and rendered by SDL_ttf into coverage masks, with the effects the
// sheets use (gradient fill, outline, glow, shadow).
#pragma once

#include <string>
#include <string_view>

#include "skin/canvas.h"

namespace skin {

// A face by fontconfig pattern and its size in pixels per em.
struct Face {
  const char* pattern;  // e.g. "Liberation Sans:style=Bold"
  int px;
};

// The faces the skin uses. Only the very family and style asked for is
// accepted, so the skin comes out the same on every machine that has them.
constexpr const char* kSans = "Liberation Sans:style=Regular";
constexpr const char* kSansBold = "Liberation Sans:style=Bold";
constexpr const char* kSansBoldItalic = "Liberation Sans:style=Bold Italic";
constexpr const char* kNarrowBold = "Liberation Sans Narrow:style=Bold";
constexpr const char* kSerifBoldItalic = "Liberation Serif:style=Bold Italic";
constexpr const char* kMonoBold = "Liberation Mono:style=Bold";

// A rendered line: its coverage (the line's full height), and where its
// baseline lies.
struct Line {
  Mask mask;
  int ascent = 0;
};

// False (with a message on stderr) when a face cannot be found or opened.
bool RenderLine(const Face& face, std::string_view utf8, Line* out);
// The face's ascent and descent in pixels.
bool FaceMetrics(const Face& face, int* ascent, int* descent);

// How lettering is painted.
struct Style {
  Colour top{240, 244, 255};     // fill, top of the ink
  Colour bottom{240, 244, 255};  // fill, bottom of the ink
  int outline = 0;               // pixels of outline around the ink (0: none)
  Colour outlineColour{12, 16, 30};
  int glow = 0;  // blur radius of a glow (0: none)
  Colour glowColour{64, 160, 255};
  float glowStrength = 0.8f;
  int shadow = 0;  // drop shadow offset (right and down)
  Colour shadowColour{4, 6, 14};
};

enum class Align { kLeft, kCentre, kRight };

// Letters `text` into `box` of the canvas: squeezed to the box's width when
// wider (less the outline and glow), placed by `align` and vertically on
// `baseline` (rows from the box's top; negative: centred on the ink).
// False when the face is missing.
bool Letter(Canvas& canvas, const Rect& box, std::string_view text, const Face& face, const Style& style,
            Align align = Align::kCentre, int baseline = -1);

// The ink of a text squeezed to `maxWidth`, cropped to its ink (for the
// glyph cells of the bitmap fonts): the mask and the rows of its ink top and
// its baseline within the full line.
struct Ink {
  Mask mask;
  int top = 0;     // first ink row in the line
  int ascent = 0;  // baseline row in the line
  int left = 0;    // first ink column in the line
};
bool InkOf(const Face& face, std::string_view text, int maxWidth, Ink* out);

// Paints an ink mask at (x, y) with the style's effects.
void Stamp(Canvas& canvas, const Mask& ink, int x, int y, const Style& style);

// True once any lettering failed for a missing face.
bool LetteringFailed();

// Closes the faces (at exit).
void CloseFaces();

}  // namespace skin
