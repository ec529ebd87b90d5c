// The small family of readers every text file of the game goes through
// (charts, settings, sound configuration, skins, courses): one line reader
// with a shared 1024-byte line buffer, word copiers, fixed-width number
// parsers in base 10, 16 and 36, and the owning texts of the song list.
// None of them reports an error: malformed input reads as 0 or an empty word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kLineBufferSize = 1024;

// Bytes of a file read whole, read front to back.
struct TextStream {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// A line buffer. Bytes past the end of the current line read as 0, as they
// would in a buffer cleared before every line (the pair parsers rely on it
// when a line has an odd length).
struct LineBuffer {
  char text[kLineBufferSize];
  size_t used;  // bytes that may be non-zero
};

// The shared line buffer: the last line read by ReadLine(stream).
extern LineBuffer g_line;
// Back to the start state: the shared line buffer cleared.
void ResetLineBuffer();

// Reads one line into the buffer: carriage returns and the line feed are
// stored as 0, so the text ends at the first of them. Lines longer than the
// buffer keep their first 1023 bytes; the rest of the line is skipped.
// Returns 1 when a line feed ended the line, 0 at the end of the stream (the
// last line is in the buffer either way).
int ReadLine(TextStream& stream, LineBuffer& line);
inline int ReadLine(TextStream& stream) { return ReadLine(stream, g_line); }

// Reads one line whole, however long, as ReadLine would if its buffer had no
// end: `line` holds the bytes with carriage returns stored as 0 and a final 0.
int ReadLongLine(TextStream& stream, std::string& line);

// Hands each whole line of a text (as ReadLongLine reads it, up to its first
// carriage return) to `each` as a C string, the last line too.
template <typename Each>
void ForEachLongLine(const uint8_t* data, size_t size, Each each) {
  TextStream stream{data, size, 0};
  std::string line;
  int more;
  do {
    more = ReadLongLine(stream, line);
    each(line.c_str());
  } while (more);
}

// Copies the first word (after skipping spaces) into dst, at most dstSize - 1
// characters. Returns 1 + the word's length (the skipped spaces not counted).
int ReadWordSkipSpaces(const char* src, char* dst, size_t dstSize);
// Like ReadWordSkipSpaces without the skipping: a leading space gives "" and 1.
int ReadWord(const char* src, char* dst, size_t dstSize);
// Skips spaces, then copies the rest of the text (inner and trailing spaces too).
void ReadRest(const char* src, char* dst, size_t dstSize);

// At most 5 decimal digits from the start; no digit gives 0.
int32_t ParseUnsignedInt(const char* text);
// Skips spaces, takes an optional "-", then as ParseUnsignedInt.
int32_t ParseSignedInt(const char* text);
// Skips spaces, reads digits and an optional fraction; no sign.
double ParseDecimal(const char* text);
// Two-character groups of chart data. -1 at the end of the text; 0 when the
// first character is no digit; the first digit alone when the second is none.
int16_t ParseHexPair(const char* text);     // 0..255, values above 255 give 0
int16_t ParseBase36Pair(const char* text);  // 0..1295

// a..z to A..Z in place; every other byte stays (Korean text included).
void ToUpperAscii(char* text);

// A text owned by its record and replaced as a whole.
using HeapText = std::string;
void SetText(HeapText& text, const char* source);  // no source: as ClearText
const char* ClearText(HeapText& text);

void SwapShort(int16_t& a, int16_t& b);

// Eight byte flags as one byte: flag 0 in bit 7 down to flag 7 in bit 0.
uint8_t PackFlags8(const uint8_t flags[8]);
