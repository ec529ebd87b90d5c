// Text on the screen.
//
// Bitmap text: characters cut from the skin's font sheets through the layout
// tables, drawn keyed: the small and large fonts of the first sheet (slot 3)
// and the font of the second sheet (slot 1 on the menu screens). A character
// without a picture (space included) draws nothing but still moves the pen.
//
// Outline text: song titles and other free text, drawn with the configured
// face (LFONT, SFONT) with glyph edges blended onto the surface. Texts are
// bytes as the charts give them; they are decoded for drawing only (UTF-8 as
// it is, else Shift-JIS, or the Korean code page when KOREAN is on).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Pen advances of the bitmap fonts.
constexpr int kSmallTextAdvance = 9;
constexpr int kLargeTextAdvance = 13;
constexpr int kFont2Advance = 24;
// The second colour of the large fonts: this many pictures further on.
constexpr int kSecondColourOffset = 131;
// Clipped texts keep at most this many bytes.
constexpr size_t kClippedTextBytes = 95;
constexpr int kMaxNarrowingSteps = 100;

// The picture of a character in the font sheet tables, or -1 for none.
int SmallTextPicture(unsigned char c);
int LargeTextPicture(unsigned char c, bool secondColour);
int Font2Picture(unsigned char c, bool secondColour);

void DrawSmallText(int x, int y, const char* text);
void DrawLargeText(int x, int y, const char* text, int secondColour);
void DrawFont2Text(int x, int y, const char* text, int secondColour);

// Draws the text with the face at `height` pixels, its character width
// narrowed from height / 2 by 2 pixels a step (at most 100 steps, never below
// 1) until the text fits `width`; `align` 0 left, 1 centred, 2 right within
// the width. `colour` is 0x00BBGGRR. `slot` -1 draws on the back buffer,
// otherwise on that slot's surface (nothing when it has none).
void DrawFittedText(int x, int y, int width, const char* text, int height, uint32_t colour, const char* face,
                    int align, int slot);
// Draws the text on the back buffer at its natural width, whole characters
// taken off its end until it fits `width`.
void DrawClippedText(int x, int y, int width, const char* text, int height, uint32_t colour, const char* face);

// The character width DrawFittedText settles on, and the text's width there.
int FittedCharWidth(const char* text, int height, int width, const char* face, int* textWidth);
// The width of the text drawn at that character width.
int TextWidthAtCharWidth(const char* text, int height, const char* face, int charWidth);
// How many bytes of the text remain when DrawClippedText cuts it to `width`.
size_t ClippedTextLength(const char* text, int height, int width, const char* face);
// The byte length of the longest run of whole characters of `bytes` that is
// at most `limit` bytes (a double-byte character is never split).
size_t WholeCharacterPrefix(std::string_view bytes, size_t limit, bool korean);
// Whether texts are decoded as Korean (KOREAN on: the default character set).
bool TextIsKorean();
