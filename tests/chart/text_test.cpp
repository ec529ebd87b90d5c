#include "chart/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TextStream StreamOf(const std::string& s) {
  return TextStream{reinterpret_cast<const uint8_t*>(s.data()), s.size(), 0};
}

TEST(ReadLine, LineEndsAndLastLine) {
  std::string text = "abc\r\nxyz";
  TextStream s = StreamOf(text);
  LineBuffer line{};
  EXPECT_EQ(ReadLine(s, line), 1);
  EXPECT_STREQ(line.text, "abc");
  EXPECT_EQ(ReadLine(s, line), 0);
  EXPECT_STREQ(line.text, "xyz");
  // Past the end: an empty line and 0 again.
  EXPECT_EQ(ReadLine(s, line), 0);
  EXPECT_STREQ(line.text, "");
}

TEST(ReadLine, CarriageReturnEndsTheTextButNotTheLine) {
  std::string text = "ab\rcd\nnext\n";
  TextStream s = StreamOf(text);
  LineBuffer line{};
  EXPECT_EQ(ReadLine(s, line), 1);
  EXPECT_STREQ(line.text, "ab");
  EXPECT_EQ(line.text[3], 'c');  // the rest of the line is still in the buffer
  EXPECT_EQ(ReadLine(s, line), 1);
  EXPECT_STREQ(line.text, "next");
}

TEST(ReadLine, LongLineIsCutAndTheRestSkipped) {
  std::string text = std::string(100000, 'x') + "\nshort\n";
  TextStream s = StreamOf(text);
  LineBuffer line{};
  EXPECT_EQ(ReadLine(s, line), 1);
  EXPECT_EQ(std::string(line.text).size(), kLineBufferSize - 1);
  EXPECT_EQ(ReadLine(s, line), 1);
  EXPECT_STREQ(line.text, "short");
}

TEST(ReadLine, BytesBehindAShorterLineReadAsZero) {
  // The pair parser steps past the end of an odd-length line by one byte: it
  // must find 0 there, not the previous line's data.
  std::string text = "#00111:0102030405\n#00111:123\n";
  TextStream s = StreamOf(text);
  LineBuffer line{};
  ReadLine(s, line);
  ReadLine(s, line);
  const char* data = line.text + 7;
  std::vector<int> groups;
  for (int offset = 0; ParseBase36Pair(data + offset) >= 0; offset += 2) {
    groups.push_back(ParseBase36Pair(data + offset));
  }
  EXPECT_EQ(groups, (std::vector<int>{36 + 2, 3}));
}

TEST(ReadLine, SharedBufferIsTheDefault) {
  std::string text = "hello\n";
  TextStream s = StreamOf(text);
  EXPECT_EQ(ReadLine(s), 1);
  EXPECT_STREQ(g_line.text, "hello");
}

// An empty file may come as no buffer at all (a chart of 0 bytes): no line,
// and no null pointer handed on to the C library.
TEST(ReadLongLine, EmptyAndNullStreams) {
  std::string line = "stale";
  TextStream none{nullptr, 0, 0};
  EXPECT_EQ(ReadLongLine(none, line), 0);
  EXPECT_EQ(line, "");
  const uint8_t text[] = {'a', '\r', '\n', 'b'};
  TextStream stream{text, sizeof text, 0};
  EXPECT_EQ(ReadLongLine(stream, line), 1);
  EXPECT_EQ(line, std::string("a\0", 2));
  EXPECT_EQ(ReadLongLine(stream, line), 0);
  EXPECT_EQ(line, "b");
  EXPECT_EQ(ReadLongLine(stream, line), 0);  // at the end: nothing more
  EXPECT_EQ(line, "");
  EXPECT_EQ(stream.pos, sizeof text);
}

TEST(WordReaders, CountsAndCopies) {
  char word[100];
  EXPECT_EQ(ReadWordSkipSpaces("  abc def", word, sizeof word), 4);
  EXPECT_STREQ(word, "abc");
  EXPECT_EQ(ReadWord(" abc", word, sizeof word), 1);
  EXPECT_STREQ(word, "");
  EXPECT_EQ(ReadWord("abc def", word, sizeof word), 4);
  EXPECT_STREQ(word, "abc");
  EXPECT_EQ(ReadWordSkipSpaces("", word, sizeof word), 1);
  EXPECT_STREQ(word, "");
  ReadRest("   two  words  ", word, sizeof word);
  EXPECT_STREQ(word, "two  words  ");
}

TEST(WordReaders, SmallDestinationIsNeverOverrun) {
  char word[4] = {'x', 'x', 'x', 'x'};
  // The count still covers the whole word, so positions computed from it stay right.
  EXPECT_EQ(ReadWord("abcdefgh rest", word, sizeof word), 9);
  EXPECT_STREQ(word, "abc");
  ReadRest("abcdefgh", word, sizeof word);
  EXPECT_STREQ(word, "abc");
}

TEST(NumberParsers, Decimal) {
  struct Case {
    const char* text;
    int32_t unsignedValue;
    int32_t signedValue;
  } cases[] = {
      {"123", 123, 123},      {"123456", 12345, 12345}, {"", 0, 0},
      {" 12", 0, 12},         {"-12", 0, -12},          {"  -7x", 0, -7},
      {"+5", 0, 0},           {"00042", 42, 42},        {"-", 0, 0},
      {"99999", 99999, 99999}, {"12a3", 12, 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseUnsignedInt(c.text), c.unsignedValue) << c.text;
    EXPECT_EQ(ParseSignedInt(c.text), c.signedValue) << c.text;
  }
}

TEST(NumberParsers, Fraction) {
  EXPECT_DOUBLE_EQ(ParseDecimal("  1.25"), 1.25);
  EXPECT_DOUBLE_EQ(ParseDecimal("-1"), 0.0);
  EXPECT_DOUBLE_EQ(ParseDecimal("130"), 130.0);
  EXPECT_DOUBLE_EQ(ParseDecimal("7."), 7.0);
  EXPECT_DOUBLE_EQ(ParseDecimal(".5"), 0.5);
  EXPECT_DOUBLE_EQ(ParseDecimal("3.x"), 3.0);
  EXPECT_DOUBLE_EQ(ParseDecimal("359.6"), 359.6);
  // More fraction digits than a 32-bit power of ten could hold.
  EXPECT_NEAR(ParseDecimal("0.123456789012345"), 0.123456789012345, 1e-15);
  EXPECT_NEAR(ParseDecimal("1.00000000001"), 1.00000000001, 1e-15);
}

TEST(PairParsers, Table) {
  struct Case {
    const char* text;
    int hex;
    int base36;
  } cases[] = {
      {"FF", 255, 15 * 36 + 15}, {"G0", 0, 16 * 36}, {"7", 7, 7},    {"", -1, -1},
      {" 1", 0, 0},              {"1Z", 51, 71},     {"ZZ", 0, 1295}, {"zz", 0, 1295},
      {"0a", 10, 10},            {"00", 0, 0},       {"1 ", 1, 1},   {"ff", 255, 555},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseHexPair(c.text), c.hex) << '"' << c.text << '"';
    EXPECT_EQ(ParseBase36Pair(c.text), c.base36) << '"' << c.text << '"';
  }
}

TEST(PairParsers, OddLengthLineEndsWithItsLastCharacter) {
  const char data[16] = "01020";  // the rest of the buffer is 0, as in the line buffer
  std::vector<int> groups;
  for (int offset = 0; ParseHexPair(data + offset) >= 0; offset += 2) groups.push_back(ParseHexPair(data + offset));
  EXPECT_EQ(groups, (std::vector<int>{1, 2, 0}));
}

TEST(TextHelpers, UpperCaseOnlyAsciiLetters) {
  char text[] = "abz\xB1\xE2 Mix-09{}";
  ToUpperAscii(text);
  EXPECT_STREQ(text, "ABZ\xB1\xE2 MIX-09{}");
  ToUpperAscii(nullptr);  // a null text is left alone
}

TEST(TextHelpers, HeapTextsAndSmallOnes) {
  HeapText t;
  SetText(t, "title");
  EXPECT_EQ(t, "title");
  SetText(t, nullptr);
  EXPECT_EQ(t, "");
  SetText(t, "again");
  EXPECT_STREQ(ClearText(t), "");

  int16_t a = 3, b = -4;
  SwapShort(a, b);
  EXPECT_EQ(a, -4);
  EXPECT_EQ(b, 3);

  const uint8_t flags[8] = {1, 0, 0, 0, 0, 0, 0, 5};
  EXPECT_EQ(PackFlags8(flags), 0x81);
  const uint8_t none[8] = {};
  EXPECT_EQ(PackFlags8(none), 0);
  const uint8_t second[8] = {0, 1, 0, 0, 0, 0, 1, 0};
  EXPECT_EQ(PackFlags8(second), 0x42);
}

}  // namespace
