/*
 * Decodes Windows device-independent bitmaps into Bitmap pixels of the form 0x00RRGGBB, with row 0
 * at the top, and builds the headers of new ones. ParseHeader checks a core or info header and
 * derives the channel masks and the colour table's place. DecodeDib reads the colour table and
 * hands the pixel bytes to DecodeUncompressed or DecodeRle. DecodeBmpFile wraps this for whole
 * .bmp files, using the file header's pixel offset when it is plausible. Short pixel data ends the
 * RLE stream or reads as zero, leaving black pixels.
 */
#include "gfx/dib.h"

#include <algorithm>
#include <cstring>

namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// One channel of a bit-field pixel.
struct Channel {
  uint32_t mask;
  int shift;
  int bits;
};

// Finds where a mask's set bits start and how far they reach: 0x03E0 gives shift 5 and 5 bits, and
// 0x00FF0000 gives shift 16 and 8 bits. A zero mask gives a channel with no bits, which Expand
// reads as 0.
Channel MakeChannel(uint32_t mask) {
  Channel c{mask, 0, 0};
  if (mask == 0) return c;
  while (((mask >> c.shift) & 1u) == 0) ++c.shift;
  uint32_t m = mask >> c.shift;
  while (m != 0) {
    ++c.bits;
    m >>= 1;
  }
  return c;
}

uint32_t Expand(const Channel& c, uint32_t pixel) {
  if (c.bits == 0) return 0;
  uint32_t v = (pixel & c.mask) >> c.shift;
  // Channels of eight or more bits keep their top eight bits; narrower ones are scaled to 0..255
  // with rounding, so a 5-bit 31 gives 255 and a 5-bit 16 gives 132.
  if (c.bits >= 8) return v >> (c.bits - 8);
  uint32_t max = (1u << c.bits) - 1;
  return (v * 255 + max / 2) / max;
}

struct Header {
  int32_t width;
  int32_t height;  // rows; positive
  bool topDown;
  uint32_t bitsPerPixel;
  uint32_t compression;
  size_t headerSize;
  size_t maskBytes;     // bit masks between the header and the colour table
  size_t paletteOffset;
  size_t paletteEntrySize;  // 3 for the core header, 4 otherwise
  uint32_t paletteCount;    // entries the pixels may use
  Channel red, green, blue;
};

// Reads and checks the header. `infoSize` bounds every read.
bool ParseHeader(const uint8_t* info, size_t infoSize, Header* h) {
  // At least the four size bytes must be present to tell which kind of header this is.
  if (info == nullptr || infoSize < 4) return false;
  const uint32_t headerSize = Le32(info);
  *h = Header{};
  h->headerSize = headerSize;
  uint32_t coloursUsed = 0;
  // The core header holds a 16-bit width and height and no compression, and its rows are always
  // bottom-up.
  if (headerSize == kCoreHeaderSize) {
    if (infoSize < kCoreHeaderSize) return false;
    h->width = Le16(info + 4);
    h->height = Le16(info + 6);
    h->bitsPerPixel = Le16(info + 10);
    h->compression = kBiRgb;
    h->paletteEntrySize = 3;
  } else if (headerSize >= kInfoHeaderSize && headerSize <= kLargestHeaderSize) {
    if (infoSize < headerSize) return false;
    h->width = static_cast<int32_t>(Le32(info + 4));
    int32_t height = static_cast<int32_t>(Le32(info + 8));
    // INT32_MIN has no positive counterpart, so negating it below would overflow.
    if (height == INT32_MIN) return false;
    // A negative height marks rows stored from top to bottom.
    h->topDown = height < 0;
    h->height = height < 0 ? -height : height;
    h->bitsPerPixel = Le16(info + 14);
    h->compression = Le32(info + 16);
    coloursUsed = Le32(info + 32);
    h->paletteEntrySize = 4;
  } else {
    return false;
  }
  // The size limits keep the pixel buffer bounded, and the product is taken in 64 bits so it
  // cannot wrap.
  if (h->width <= 0 || h->height <= 0 || h->width > kMaxBitmapSide || h->height > kMaxBitmapSide ||
      int64_t{h->width} * h->height > kMaxBitmapPixels) {
    return false;
  }
  switch (h->bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  switch (h->compression) {
    case kBiRgb: break;
    case kBiRle8:
      // Run-length data is accepted only bottom-up and only at the depth its codes are built for.
      if (h->bitsPerPixel != 8 || h->topDown) return false;
      break;
    case kBiRle4:
      if (h->bitsPerPixel != 4 || h->topDown) return false;
      break;
    case kBiBitfields:
    case kBiAlphaBitfields:
      if (h->bitsPerPixel != 16 && h->bitsPerPixel != 32) return false;
      break;
    default: return false;  // JPEG or PNG inside a bitmap, or unknown
  }
  uint32_t masks[3] = {0, 0, 0};
  if (h->compression == kBiBitfields || h->compression == kBiAlphaBitfields) {
    // Headers of 52 bytes or more carry the red, green and blue masks themselves, at offset 40.
    if (headerSize >= 52) {
      for (int i = 0; i < 3; ++i) masks[i] = Le32(info + 40 + 4 * i);
    } else {
      // The masks follow the plain info header.
      h->maskBytes = h->compression == kBiAlphaBitfields ? 16 : 12;
      if (infoSize < headerSize + h->maskBytes) return false;
      for (int i = 0; i < 3; ++i) masks[i] = Le32(info + headerSize + 4 * i);
    }
  } else if (h->bitsPerPixel == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  } else if (h->bitsPerPixel == 32) {
    masks[0] = 0x00FF0000;
    masks[1] = 0x0000FF00;
    masks[2] = 0x000000FF;
  }
  h->red = MakeChannel(masks[0]);
  h->green = MakeChannel(masks[1]);
  h->blue = MakeChannel(masks[2]);
  // The colour table follows any masks.
  h->paletteOffset = headerSize + h->maskBytes;
  if (h->bitsPerPixel <= 8) {
    uint32_t full = 1u << h->bitsPerPixel;
    // A colours-used value of 0, or one reaching the depth's maximum, means the full table: at 4
    // bits, 0 gives 16 and 20 gives 16, while 5 gives 5. Deeper pixels keep a count of 0 and no
    // table.
    h->paletteCount = coloursUsed != 0 && coloursUsed < full ? coloursUsed : full;
  }
  return true;
}

// The pixel data's rows; bytes past the end of the data read as zero.
class Rows {
 public:
  // A null pointer is treated as no data, so every row then comes from the zeroed scratch buffer.
  Rows(const uint8_t* bits, size_t size, size_t stride) : bits_(bits), size_(bits != nullptr ? size : 0), stride_(stride) {
    scratch_.resize(stride);
  }
  // The pointer returned may be the shared scratch buffer, so it stays valid only until the next
  // call.
  const uint8_t* Row(int32_t r) {
    size_t start = static_cast<size_t>(r) * stride_;
    if (start + stride_ <= size_) return bits_ + start;
    std::fill(scratch_.begin(), scratch_.end(), 0);
    // A row cut short by the end of the data keeps its available bytes and has the rest
    // zero-filled.
    if (start < size_) std::memcpy(scratch_.data(), bits_ + start, size_ - start);
    return scratch_.data();
  }

 private:
  const uint8_t* bits_;
  size_t size_;
  size_t stride_;
  std::vector<uint8_t> scratch_;
};

void DecodeUncompressed(const Header& h, const uint32_t* palette, const uint8_t* bits, size_t bitsSize,
                        Bitmap* out) {
  // Rows are padded to whole 32-bit words: 3 pixels at 24 bits need 9 bytes and take 12, and 10
  // pixels at 1 bit take 4.
  const size_t stride = ((static_cast<size_t>(h.width) * h.bitsPerPixel + 31) / 32) * 4;
  Rows rows(bits, bitsSize, stride);
  for (int32_t r = 0; r < h.height; ++r) {
    const uint8_t* s = rows.Row(r);
    // Stored rows run bottom-up unless the header says otherwise; output row 0 is always the top.
    int32_t y = h.topDown ? r : h.height - 1 - r;
    uint32_t* d = out->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(h.width);
    switch (h.bitsPerPixel) {
      case 8:
        // An index past the colour table's count gives black.
        for (int32_t x = 0; x < h.width; ++x) d[x] = s[x] < h.paletteCount ? palette[s[x]] : 0;
        break;
      case 1:
      case 4: {
        const uint32_t bpp = h.bitsPerPixel, perByte = 8 / bpp, mask = (1u << bpp) - 1;
        for (int32_t x = 0; x < h.width; ++x) {
          uint32_t byte = s[static_cast<uint32_t>(x) / perByte];
          // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 takes shift 4 and x = 1
          // takes shift 0; at 1 bit, x = 0 takes shift 7.
          uint32_t shift = 8 - bpp * (static_cast<uint32_t>(x) % perByte + 1);
          uint32_t index = (byte >> shift) & mask;
          d[x] = index < h.paletteCount ? palette[index] : 0;
        }
        break;
      }
      case 16:
        for (int32_t x = 0; x < h.width; ++x) {
          uint32_t p = Le16(s + 2 * x);
          d[x] = (Expand(h.red, p) << 16) | (Expand(h.green, p) << 8) | Expand(h.blue, p);
        }
        break;
      case 24:
        for (int32_t x = 0; x < h.width; ++x) {
          const uint8_t* p = s + 3 * x;
          // 24-bit pixels are stored as blue, green, red.
          d[x] = (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
        }
        break;
      case 32:
        for (int32_t x = 0; x < h.width; ++x) {
          uint32_t p = Le32(s + 4 * x);
          d[x] = (Expand(h.red, p) << 16) | (Expand(h.green, p) << 8) | Expand(h.blue, p);
        }
        break;
      default:
        break;
    }
  }
}

// RLE8 and RLE4 (Windows run-length bitmaps, always bottom-up). Pixels the
// stream never writes stay black; runs are cut at the end of their row and the
// stream ends at its end-of-bitmap mark, at the top row, or where the data ends.
void DecodeRle(const Header& h, const uint32_t* palette, const uint8_t* bits, size_t size, Bitmap* out) {
  const bool four = h.compression == kBiRle4;
  const int64_t w = h.width, hgt = h.height;
  int64_t x = 0, y = 0;
  // y counts rows from the bottom, as the stream does; put turns it into a top-based row and
  // ignores anything outside the bitmap.
  auto put = [&](int64_t px, uint32_t index) {
    if (px < 0 || px >= w || y >= hgt) return;
    out->pixels[static_cast<size_t>((hgt - 1 - y) * w + px)] = index < h.paletteCount ? palette[index] : 0;
  };
  size_t i = 0;
  if (bits == nullptr) size = 0;
  // Every code needs two bytes, so a lone last byte ends the stream.
  while (i + 1 < size && y < hgt) {
    const uint32_t count = bits[i], value = bits[i + 1];
    i += 2;
    if (count > 0) {
      // A run; past the row's end nothing more is drawn.
      for (uint32_t k = 0; k < count && x + k < w; ++k) {
        // In RLE4 a run alternates the high and low nibble of its value byte, starting with the
        // high one: count 3 with value 0x12 draws indexes 1, 2, 1.
        put(x + k, four ? ((k & 1) == 0 ? value >> 4 : value & 15) : value);
      }
      // x stops at the row's end, so the rest of an overlong run is dropped instead of wrapping to
      // the next row.
      x = std::min<int64_t>(x + count, w);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // move right and up
      // A delta needs its two offset bytes; without them the stream ends.
      if (i + 1 >= size) break;
      x = std::min<int64_t>(x + bits[i], w);
      y += bits[i + 1];
      i += 2;
    } else {  // `value` pixels as they are, padded to a 16-bit boundary
      // The number of bytes the literal pixels occupy; RLE4 packs two pixels per byte.
      const size_t bytes = four ? (value + 1) / 2 : value;
      for (uint32_t k = 0; k < value; ++k) {
        size_t at = i + (four ? k / 2 : k);
        if (at >= size) break;
        uint32_t b = bits[at];
        put(x + k, four ? ((k & 1) == 0 ? b >> 4 : b & 15) : b);
      }
      x = std::min<int64_t>(x + value, w);
      // Steps past the literal bytes rounded up to an even count: RLE8 with 5 pixels skips 6
      // bytes, and RLE4 with 3 pixels uses 2 bytes and skips 2.
      i += (bytes + 1) & ~size_t{1};
    }
  }
}

}  // namespace

// Gives the bytes that the header, its masks and its full colour table take, or 0 when the header
// is refused; DecodeBmpFile uses it to place the pixels when the file's offset is unusable.
size_t DibInfoLength(const uint8_t* info, size_t infoSize) {
  Header h;
  if (!ParseHeader(info, infoSize, &h)) return 0;
  return h.paletteOffset + static_cast<size_t>(h.paletteCount) * h.paletteEntrySize;
}

bool DecodeDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, Bitmap* out) {
  // The output is emptied first, so a refused header leaves an empty bitmap.
  out->width = out->height = 0;
  out->pixels.clear();
  Header h;
  if (!ParseHeader(info, infoSize, &h)) return false;
  // The colour table; entries the block does not hold are black.
  uint32_t palette[256] = {};
  // paletteCount is at most 256, because only depths up to 8 bits get a table.
  for (uint32_t e = 0; e < h.paletteCount; ++e) {
    size_t at = h.paletteOffset + static_cast<size_t>(e) * h.paletteEntrySize;
    if (at + h.paletteEntrySize > infoSize) break;
    // Table entries are stored as blue, green, red, the order AppendColourTable writes.
    palette[e] = (static_cast<uint32_t>(info[at + 2]) << 16) | (static_cast<uint32_t>(info[at + 1]) << 8) | info[at];
  }
  out->width = h.width;
  out->height = h.height;
  // Starting every pixel at black is what leaves RLE gaps and skipped pixels black.
  out->pixels.assign(static_cast<size_t>(h.width) * static_cast<size_t>(h.height), 0);
  if (h.compression == kBiRle8 || h.compression == kBiRle4) {
    DecodeRle(h, palette, bits, bitsSize, out);
  } else {
    DecodeUncompressed(h, palette, bits, bitsSize, out);
  }
  return true;
}

bool LooksLikeBmpFile(const uint8_t* data, size_t size) {
  // 18 bytes cover the 14-byte file header and the four size bytes of the header that follows.
  return data != nullptr && size >= 18 && data[0] == 'B' && data[1] == 'M';
}

bool DecodeBmpFile(const uint8_t* data, size_t size, Bitmap* out) {
  out->width = out->height = 0;
  out->pixels.clear();
  if (!LooksLikeBmpFile(data, size)) return false;
  const uint8_t* info = data + 14;
  const size_t available = size - 14;
  const size_t natural = DibInfoLength(info, available);
  if (natural == 0) return false;
  const uint32_t headerSize = Le32(info);
  const uint32_t offBits = Le32(data + 10);
  size_t infoSize, pixels;
  // A 40-byte header with 256 four-byte entries and pixels at offset 1078 gives infoSize 1064,
  // exactly the header plus the table. An offset that points into the header or past the file's
  // end is not used.
  if (offBits >= 14 + static_cast<uint64_t>(headerSize) && offBits <= size) {
    // The pixels start where the file header says; the colour table is what
    // lies between (a table claiming more entries ends there).
    infoSize = offBits - 14;
    pixels = offBits;
  } else {
    // A broken offset: the pixels follow the colour table.
    infoSize = std::min(natural, available);
    pixels = 14 + infoSize;
  }
  return DecodeDib(info, infoSize, data + pixels, size - pixels, out);
}

// Writes the 40-byte info header in little-endian order: one plane, the given depth, compression
// and sizes, equal horizontal and vertical resolution, and an important-colour count of 0. A
// negative height reads back through ParseHeader as top-down rows.
void AppendInfoHeader(std::vector<uint8_t>* out, int32_t width, int32_t height, uint16_t bitsPerPixel,
                      uint32_t compression, uint32_t imageSize, uint32_t coloursUsed) {
  auto put32 = [out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [out](uint16_t v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
  };
  put32(kInfoHeaderSize);
  put32(static_cast<uint32_t>(width));
  put32(static_cast<uint32_t>(height));
  put16(1);
  put16(bitsPerPixel);
  put32(compression);
  put32(imageSize);
  put32(2835);  // 72 dots per inch
  put32(2835);
  put32(coloursUsed);
  put32(0);
}

// Each colour 0x00RRGGBB becomes the four bytes blue, green, red, 0, the order DecodeDib reads
// back.
void AppendColourTable(std::vector<uint8_t>* out, const uint32_t* colours, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    out->push_back(static_cast<uint8_t>(colours[i]));
    out->push_back(static_cast<uint8_t>(colours[i] >> 8));
    out->push_back(static_cast<uint8_t>(colours[i] >> 16));
    out->push_back(0);
  }
}

// Joins a 14-byte file header, the info block and the bits into a .bmp image. The pixel offset is
// 14 plus the info's size, so info must already hold any masks and the colour table.
std::vector<uint8_t> BmpFileImage(const std::vector<uint8_t>& info, const std::vector<uint8_t>& bits) {
  const uint32_t offset = 14 + static_cast<uint32_t>(info.size());
  const uint32_t fileSize = offset + static_cast<uint32_t>(bits.size());
  std::vector<uint8_t> out = {'B', 'M'};
  // The file size, the reserved field as 0 and the pixel offset, each written as four
  // little-endian bytes.
  for (uint32_t v : {fileSize, 0u, offset}) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), bits.begin(), bits.end());
  return out;
}
