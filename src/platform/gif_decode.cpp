/*
 * Decodes the first image of a GIF file into 0xRRGGBB pixels. DecodeGif reads the header and any
 * global colour table, walks the blocks while remembering the transparency of a graphic control
 * extension, and stops at the first image descriptor. It joins that image's sub-blocks and passes
 * them to DecodeLzw, whose put callback writes each colour index at the row RowOrder gives.
 * Transparent indices, indices beyond the table and pixels the data never reaches all become 0.
 */
#include "platform/gif_decode.h"

namespace plat {
namespace {

// LZW codes are at most 12 bits wide, so the table holds 4096 entries.
constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;

uint32_t Le16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }

bool Fail(std::string* why, const char* text) {
  if (why != nullptr) *why = text;
  return false;
}

// The coded bytes of an image: its sub-blocks joined, up to the empty block
// or the end of the file.
std::vector<uint8_t> JoinSubBlocks(const uint8_t* data, size_t size, size_t pos) {
  std::vector<uint8_t> out;
  while (pos < size && data[pos] != 0) {
    const size_t length = data[pos++];
    const size_t take = length < size - pos ? length : size - pos;
    out.insert(out.end(), data + pos, data + pos + take);
    pos += take;
  }
  return out;
}

// Where the n-th decoded row goes: interlaced images come in four passes.
class RowOrder {
 public:
  RowOrder(int height, bool interlaced) : height_(height), interlaced_(interlaced) {}
  // The next row to fill, or -1 when every row is done.
  int Next() {
    if (!interlaced_) return row_ < height_ ? row_++ : -1;
    static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    while (pass_ < 4) {
      // started_ tells a fresh pass from a running one, since row_ is reset to 0 and pass 0 also
      // begins at row 0.
      if (row_ == 0 && !started_) {
        row_ = kStart[pass_];
        started_ = true;
      }
      if (row_ < height_) {
        const int r = row_;
        row_ += kStep[pass_];
        return r;
      }
      ++pass_;
      row_ = 0;
      started_ = false;
    }
    return -1;
  }

 private:
  int height_;
  bool interlaced_;
  int row_ = 0;
  int pass_ = 0;
  bool started_ = false;
};

// LZW with variable code sizes up to 12 bits, least significant bit first.
// Calls put(index) for each decoded index until the picture is full, the
// data ends or the end code comes. False when a code is impossible.
template <typename Put>
bool DecodeLzw(const std::vector<uint8_t>& coded, int minCodeSize, size_t pixelCount, Put put) {
  // With minCodeSize 2 the clear code is 4, the end code 5, new entries start at 6 and codes start
  // 3 bits wide.
  const int clear = 1 << minCodeSize, end = clear + 1;
  // Only the root entries are reset per call; each higher entry is written when its code is added,
  // before any code can refer to it.
  static thread_local uint16_t prefix[kTableSize];
  static thread_local uint8_t suffix[kTableSize];
  static thread_local uint8_t stack[kTableSize + 1];
  for (int i = 0; i < clear; ++i) {
    prefix[i] = 0;
    suffix[i] = static_cast<uint8_t>(i);
  }
  int codeSize = minCodeSize + 1, next = clear + 2, previous = -1;
  uint8_t first = 0;
  uint32_t bits = 0;
  int bitCount = 0;
  size_t pos = 0, written = 0;
  while (written < pixelCount) {
    while (bitCount < codeSize && pos < coded.size()) {
      bits |= static_cast<uint32_t>(coded[pos++]) << bitCount;
      bitCount += 8;
    }
    if (bitCount < codeSize) break;  // the data ends early
    const int code = static_cast<int>(bits & ((1u << codeSize) - 1));
    bits >>= codeSize;
    bitCount -= codeSize;
    if (code == clear) {
      codeSize = minCodeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) break;
    if (previous < 0) {
      // The first code after a clear must be a root, whose string is its own byte.
      if (code > clear) return false;
      first = static_cast<uint8_t>(code);
      put(first);
      ++written;
      previous = code;
      continue;
    }
    if (code > next || (code == next && next >= kTableSize)) return false;
    // The string of the code, last byte first; a code not yet in the table
    // is the previous string and its own first byte.
    int depth = 0, walk = code;
    // A code not yet in the table: previous "ab" gives "ab" + "a" = "aba".
    if (code == next) {
      stack[depth++] = first;
      walk = previous;
    }
    while (walk >= clear) {
      stack[depth++] = suffix[walk];
      walk = prefix[walk];
    }
    stack[depth++] = static_cast<uint8_t>(walk);
    first = static_cast<uint8_t>(walk);
    // Output stops at pixelCount, even inside a string, so extra data never writes past the
    // picture.
    while (depth > 0 && written < pixelCount) {
      put(stack[--depth]);
      ++written;
    }
    // The new entry is the previous string plus the current string's first byte; when next reaches
    // 1 << codeSize, codes grow a bit (next 8 makes them 4 bits). At 4096 entries nothing more is
    // added until a clear.
    if (next < kTableSize) {
      prefix[next] = static_cast<uint16_t>(previous);
      suffix[next] = first;
      ++next;
      if (next == (1 << codeSize) && codeSize < kMaxCodeBits) ++codeSize;
    }
    previous = code;
  }
  return true;
}

}  // namespace

bool DecodeGif(const uint8_t* data, size_t size, int* width, int* height, std::vector<uint32_t>* pixels,
               std::string* why) {
  pixels->clear();
  if (size < 13) return Fail(why, "the GIF file ends inside its header");
  uint32_t globalTable[256] = {}, localTable[256] = {};
  const uint32_t* table = nullptr;
  int tableSize = 0;
  auto readTable = [&](size_t at, int count, uint32_t* into) {
    if (size - at < static_cast<size_t>(count) * 3) return false;
    for (int i = 0; i < count; ++i) {
      const uint8_t* c = data + at + 3 * static_cast<size_t>(i);
      into[i] = (static_cast<uint32_t>(c[0]) << 16) | (static_cast<uint32_t>(c[1]) << 8) | c[2];
    }
    return true;
  };
  size_t pos = 13;
  // Byte 10 holds the global table flag (0x80) and its size, 2 << (flags & 7) entries: 7 gives
  // 256.
  if (data[10] & 0x80) {
    tableSize = 2 << (data[10] & 7);
    if (!readTable(pos, tableSize, globalTable)) return Fail(why, "the GIF file ends inside its colour table");
    table = globalTable;
    pos += static_cast<size_t>(tableSize) * 3;
  }
  int transparent = -1;
  while (pos < size) {
    const uint8_t block = data[pos++];
    if (block == 0x21) {  // an extension: only the graphic control matters
      if (pos >= size) break;
      const uint8_t label = data[pos++];
      // In a graphic control block, bit 0 of the packed byte enables transparency and the fourth
      // data byte is the index. The latest such block before the image wins; other extensions are
      // skipped sub-block by sub-block.
      if (label == 0xF9 && pos + 5 <= size && data[pos] >= 4) {
        transparent = (data[pos + 1] & 1) ? data[pos + 4] : -1;
      }
      while (pos < size && data[pos] != 0) pos += size_t{1} + data[pos];
      ++pos;
      continue;
    }
    if (block != 0x2C) return Fail(why, block == 0x3B ? "the GIF file holds no image" : "the GIF data is damaged");
    if (size - pos < 9) return Fail(why, "the GIF file ends inside an image descriptor");
    // Left and top offsets are not read; the image is decoded at its own width and height.
    const int w = static_cast<int>(Le16(data + pos + 4)), h = static_cast<int>(Le16(data + pos + 6));
    const uint8_t flags = data[pos + 8];
    pos += 9;
    if (w == 0 || h == 0) return Fail(why, "the GIF image is 0 pixels wide or high");
    if (flags & 0x80) {
      tableSize = 2 << (flags & 7);
      if (!readTable(pos, tableSize, localTable)) return Fail(why, "the GIF file ends inside a colour table");
      table = localTable;
      pos += static_cast<size_t>(tableSize) * 3;
    }
    if (table == nullptr) return Fail(why, "the GIF image has no colour table");
    if (pos >= size) return Fail(why, "the GIF file ends before its image data");
    const int minCodeSize = data[pos++];
    // A code size of 1 to 11 keeps the first code width, one bit larger, within 12 bits.
    if (minCodeSize < 1 || minCodeSize > 11) return Fail(why, "the GIF image data is damaged (code size)");
    const std::vector<uint8_t> coded = JoinSubBlocks(data, size, pos);
    // What the data does not reach stays black.
    pixels->assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    RowOrder rows(h, (flags & 0x40) != 0);
    int row = rows.Next(), x = 0;
    // Once every row is filled (row is -1), further indices are ignored.
    auto put = [&](uint8_t index) {
      if (row < 0) return;
      const bool shown = index < tableSize && index != transparent;
      (*pixels)[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)] = shown ? table[index] : 0;
      if (++x == w) {
        x = 0;
        row = rows.Next();
      }
    };
    if (!DecodeLzw(coded, minCodeSize, pixels->size(), put)) {
      // A damaged code clears the pixels; width and height are left untouched.
      pixels->clear();
      return Fail(why, "the GIF image data is damaged (an impossible code)");
    }
    *width = w;
    *height = h;
    return true;
  }
  return Fail(why, "the GIF file ends before its first image");
}

}  // namespace plat
