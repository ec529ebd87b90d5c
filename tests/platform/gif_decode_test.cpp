// Our GIF decoder on hand-made files: colour tables, interlaced rows, the
// transparent colour, data that ends early, and damaged codes.
#include "platform/gif_decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::string;

Bytes Le16(uint32_t v) { return {char(v), char(v >> 8)}; }

// LZW data of 2-bit indices at a fixed 3-bit code size: a clear code before
// every two pixels keeps the table from growing. `cut` drops that many bytes
// from the end of the coded data; `badCode` puts an impossible code first.
Bytes Lzw(const std::vector<int>& indices, size_t cut = 0, bool badCode = false) {
  std::vector<int> codes;
  if (badCode) codes = {4, 1, 7};  // 7: not in the table yet
  for (size_t i = 0; i < indices.size(); ++i) {
    if (i % 2 == 0) codes.push_back(4);  // clear
    codes.push_back(indices[i]);
  }
  codes.push_back(5);  // end
  Bytes coded;
  uint32_t bits = 0;
  int count = 0;
  for (int c : codes) {
    bits |= static_cast<uint32_t>(c) << count;
    count += 3;
    while (count >= 8) {
      coded.push_back(static_cast<char>(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  }
  if (count > 0) coded.push_back(static_cast<char>(bits));
  coded.resize(coded.size() - cut);
  Bytes out(1, '\x02');  // minimum code size
  for (size_t at = 0; at < coded.size(); at += 255) {
    const Bytes part = coded.substr(at, 255);
    out += static_cast<char>(part.size()) + part;
  }
  return out + Bytes(1, '\0');
}

constexpr uint32_t kColours[4] = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};

Bytes Gif(int w, int h, const Bytes& image, bool interlaced, int transparent = -1, bool localTable = false) {
  Bytes g = "GIF89a" + Le16(w) + Le16(h) + Bytes(1, localTable ? '\0' : '\x81') + Bytes(2, '\0');
  Bytes table;
  for (uint32_t c : kColours) table += Bytes{char(c >> 16), char(c >> 8), char(c)};
  if (!localTable) g += table;
  if (transparent >= 0) g += Bytes("\x21\xF9\x04\x01\0\0", 6) + char(transparent) + Bytes(1, '\0');
  g += Bytes("\x21\xFE\x03hi!\0", 7);  // a comment, skipped
  g += "," + Le16(0) + Le16(0) + Le16(w) + Le16(h);
  g += static_cast<char>((interlaced ? 0x40 : 0) | (localTable ? 0x81 : 0));
  if (localTable) g += table;
  return g + image + ";";
}

bool Decode(const Bytes& file, int* w, int* h, std::vector<uint32_t>* px, std::string* why) {
  return plat::DecodeGif(reinterpret_cast<const uint8_t*>(file.data()), file.size(), w, h, px, why);
}

TEST(GifDecode, PixelsRowsAndTransparency) {
  const std::vector<int> indices = {0, 1, 2, 3, 3, 2, 1, 0};
  struct Case {
    const char* what;
    int w, h;
    bool interlaced, localTable;
    int transparent;
    std::vector<int> rowsInFileOrder;  // which picture row each coded row fills
  } cases[] = {
      {"4 x 2, global table", 4, 2, false, false, -1, {0, 1}},
      {"4 x 2, local table", 4, 2, false, true, -1, {0, 1}},
      {"1 x 8 interlaced: rows 0, 4, 2, 6, 1, 3, 5, 7", 1, 8, true, false, -1, {0, 4, 2, 6, 1, 3, 5, 7}},
      {"2 x 4, colour 2 transparent", 2, 4, false, false, 2, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    std::string why;
    ASSERT_TRUE(Decode(Gif(c.w, c.h, Lzw(indices), c.interlaced, c.transparent, c.localTable), &w, &h, &px, &why))
        << c.what << ": " << why;
    ASSERT_EQ(w, c.w);
    ASSERT_EQ(h, c.h);
    for (size_t i = 0; i < indices.size(); ++i) {
      const int row = c.rowsInFileOrder[i / static_cast<size_t>(c.w)], x = static_cast<int>(i) % c.w;
      const uint32_t want = indices[i] == c.transparent ? 0 : kColours[indices[i]];
      EXPECT_EQ(px[static_cast<size_t>(row * c.w + x)], want) << c.what << " pixel " << i;
    }
  }
}

TEST(GifDecode, DataEndingEarlyLeavesBlackAndDamageIsRefused) {
  const std::vector<int> indices = {1, 1, 1, 1, 1, 1, 1, 1};
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  std::string why;
  // Cut by two bytes: the first pixels are there, the last ones black.
  ASSERT_TRUE(Decode(Gif(4, 2, Lzw(indices, 2), false), &w, &h, &px, &why)) << why;
  EXPECT_EQ(px.front(), kColours[1]);
  EXPECT_EQ(px.back(), 0u);

  struct Case {
    const char* what;
    Bytes file;
    const char* reason;
  } cases[] = {
      {"an impossible code", Gif(4, 2, Lzw(indices, 0, true), false), "an impossible code"},
      {"a code size past 11", Gif(4, 2, "\x0C\x01\x00\x00", false), "code size"},
      {"no colour table", Gif(4, 2, Lzw(indices), false).replace(10, 1, Bytes(1, '\0')).erase(13, 12),
       "no colour table"},
      {"an unknown block", Gif(4, 2, Lzw(indices), false).insert(25, "x"), "damaged"},
      {"cut before the image data", Gif(4, 2, Lzw(indices), false).substr(0, 42), "before its image data"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Decode(c.file, &w, &h, &px, &why)) << c.what;
    EXPECT_TRUE(px.empty()) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

}  // namespace
