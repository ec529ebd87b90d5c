#include "chart/text.h"

#include <cstring>

LineBuffer g_line;

namespace {

bool IsDigit10(char c) { return c >= '0' && c <= '9'; }

// Digit value for the pair parsers: 0-9, then A-Z and a-z as 10..35; -1 otherwise.
int Base36Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

int ParsePair(const char* text, int base) {
  if (text[0] == 0) return -1;
  int hi = Base36Digit(text[0]);
  if (hi < 0) return 0;
  int lo = Base36Digit(text[1]);
  if (lo < 0) return hi;
  return hi * base + lo;
}

// Copies a word (up to a space or the end) and returns its full length; the
// copy is cut to the destination.
size_t CopyWord(const char* src, char* dst, size_t dstSize) {
  size_t n = 0;
  while (src[n] != 0 && src[n] != ' ') ++n;
  if (dstSize > 0) {
    size_t c = n < dstSize - 1 ? n : dstSize - 1;
    std::memcpy(dst, src, c);
    dst[c] = 0;
  }
  return n;
}

}  // namespace

int ReadLine(TextStream& stream, LineBuffer& line) {
  size_t n = 0;
  int result = 0;
  while (stream.pos < stream.size) {
    char c = static_cast<char>(stream.data[stream.pos++]);
    if (c == '\r' || c == '\n') {
      // Stored as 0: the text ends at the first of them.
      if (n < kLineBufferSize - 1) line.text[n++] = 0;
      if (c == '\n') {
        result = 1;
        break;
      }
      continue;
    }
    if (n < kLineBufferSize - 1) line.text[n++] = c;
  }
  // Everything the previous line left behind the new one reads as 0.
  size_t clearTo = line.used > n ? line.used : n;
  std::memset(line.text + n, 0, (clearTo < kLineBufferSize ? clearTo + 1 : kLineBufferSize) - n);
  line.used = n;
  return result;
}

int ReadLongLine(TextStream& stream, std::string& line) {
  // An empty file may come without any buffer at all, and memchr must not
  // see a null pointer even for no bytes.
  if (stream.data == nullptr || stream.pos >= stream.size) {
    line.clear();
    return 0;
  }
  const uint8_t* start = stream.data + stream.pos;
  const size_t left = stream.size - stream.pos;
  const void* feed = std::memchr(start, '\n', left);
  const size_t length = feed != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(feed) - start) : left;
  line.assign(reinterpret_cast<const char*>(start), length);
  for (char& c : line) {
    if (c == '\r') c = 0;
  }
  stream.pos += feed != nullptr ? length + 1 : length;
  return feed != nullptr ? 1 : 0;
}

int ReadWordSkipSpaces(const char* src, char* dst, size_t dstSize) {
  while (*src == ' ') ++src;
  return static_cast<int>(CopyWord(src, dst, dstSize)) + 1;
}

int ReadWord(const char* src, char* dst, size_t dstSize) {
  return static_cast<int>(CopyWord(src, dst, dstSize)) + 1;
}

void ReadRest(const char* src, char* dst, size_t dstSize) {
  if (dstSize == 0) return;
  while (*src == ' ') ++src;
  size_t n = std::strlen(src);
  if (n > dstSize - 1) n = dstSize - 1;
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

int32_t ParseUnsignedInt(const char* text) {
  int32_t v = 0;
  for (int i = 0; i < 5 && IsDigit10(text[i]); ++i) v = v * 10 + (text[i] - '0');
  return v;
}

int32_t ParseSignedInt(const char* text) {
  while (*text == ' ') ++text;
  if (*text == '-') return -ParseUnsignedInt(text + 1);
  return ParseUnsignedInt(text);
}

double ParseDecimal(const char* text) {
  while (*text == ' ') ++text;
  double v = 0.0;
  while (IsDigit10(*text)) v = v * 10.0 + (*text++ - '0');
  if (text[0] == '.' && IsDigit10(text[1])) {
    ++text;
    // The scale is kept in floating point, so long fractions stay exact to the
    // precision of a double instead of overflowing an integer power of ten.
    double scale = 1.0;
    while (IsDigit10(*text)) {
      scale *= 10.0;
      v += (*text++ - '0') / scale;
    }
  }
  return v;
}

int16_t ParseHexPair(const char* text) {
  int v = ParsePair(text, 16);
  return static_cast<int16_t>(v > 255 ? 0 : v);
}

int16_t ParseBase36Pair(const char* text) { return static_cast<int16_t>(ParsePair(text, 36)); }

void ToUpperAscii(char* text) {
  if (text == nullptr) return;
  for (; *text != 0; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 32);
  }
}

void SetText(HeapText& text, const char* source) {
  if (source == nullptr) {
    ClearText(text);
    return;
  }
  text.assign(source);
}

const char* ClearText(HeapText& text) {
  text.clear();
  return text.c_str();
}

void SwapShort(int16_t& a, int16_t& b) {
  int16_t t = a;
  a = b;
  b = t;
}

uint8_t PackFlags8(const uint8_t flags[8]) {
  uint8_t v = 0;
  for (int i = 0; i < 8; ++i) {
    if (flags[i] != 0) v = static_cast<uint8_t>(v | (0x80 >> i));
  }
  return v;
}
