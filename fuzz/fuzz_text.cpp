// The line reader, the word readers and the number and pair parsers on any
// bytes, the way the chart and settings readers call them.
#include <cstdlib>
#include <cstring>

#include "base/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextStream stream{data, size, 0};
  LineBuffer line{};
  char word[100];
  char rest[kLineBufferSize];
  int more;
  do {
    more = ReadLine(stream, line);
    if (std::strlen(line.text) >= kLineBufferSize) std::abort();
    const char* text = line.text;
    int n = ReadWordSkipSpaces(text, word, sizeof word);
    if (n < 1 || std::strlen(word) >= sizeof word) std::abort();
    ReadWord(text, word, sizeof word);
    ReadRest(text, rest, sizeof rest);
    ToUpperAscii(rest);
    (void)ParseUnsignedInt(text);
    (void)ParseSignedInt(text);
    (void)ParseDecimal(text);
    size_t length = std::strlen(text);
    // Group reading as the chart reader does it: pairs until the end.
    for (size_t offset = 0; offset <= length; offset += 2) {
      int16_t hex = ParseHexPair(text + offset);
      int16_t b36 = ParseBase36Pair(text + offset);
      if (hex < -1 || hex > 255 || b36 < -1 || b36 > 1295) std::abort();
      if (b36 < 0) break;
    }
  } while (more);
  return 0;
}
