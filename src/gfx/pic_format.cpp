/*
 * Reads and writes the program's compressed picture format: a 10-byte header, a BITMAPINFO block,
 * then pixel bytes run-length coded with every coded byte XORed with 0xC0. EncodePicture builds
 * either an 8-bit palette or a 24-bit bottom-up bitmap, EncodePictureDib writes the header and
 * info block, and AppendRuns codes the bits. UnpackPicture reverses the coding into bounded
 * buffers, and DecodePicture hands the result to DecodeDib.
 */
#include "gfx/pic_format.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/files.h"

namespace {

// Every coded byte, run marks and values alike, is XORed with this mask.
constexpr uint8_t kCodeMask = 0xC0;
constexpr uint8_t kRunMark = 0xC0;
// Six low bits carry a run's length, so 63 is the longest run one mark can hold; longer runs are
// split.
constexpr uint32_t kMaxRun = 63;

// Greedy: each pass takes the longest run of equal bytes up to 63. Three bytes 05 05 05 become
// 0x03 (0xC3 XOR 0xC0) then 0xC5; a lone 0xD0, whose top bits both set, becomes a run of one: 0x01
// then 0x10.
void AppendRuns(const uint8_t* bits, size_t size, std::vector<uint8_t>* out) {
  size_t i = 0;
  while (i < size) {
    const uint8_t v = bits[i];
    size_t n = 1;
    while (i + n < size && bits[i + n] == v && n < kMaxRun) ++n;
    // A single byte stands for itself unless its own top bits would read as a
    // run mark; two equal bytes cost the same either way.
    if (n <= 2 && (v & kRunMark) != kRunMark) {
      // The literal is stored XORed, so decoding XOR gives back v, whose top bits are not both set
      // and so cannot read as a run mark.
      for (size_t k = 0; k < n; ++k) out->push_back(static_cast<uint8_t>(v ^ kCodeMask));
    } else {
      out->push_back(static_cast<uint8_t>((kRunMark | n) ^ kCodeMask));
      out->push_back(static_cast<uint8_t>(v ^ kCodeMask));
    }
    i += n;
  }
}

}  // namespace

// Only the last character is checked, so any name ending in c or C qualifies; an empty name does
// not.
bool IsPictureFormatName(const char* fileName) {
  if (fileName == nullptr) return false;
  size_t n = std::strlen(fileName);
  return n > 0 && (fileName[n - 1] == 'c' || fileName[n - 1] == 'C');
}

bool UnpackPicture(const uint8_t* data, size_t size, std::vector<uint8_t>* info, std::vector<uint8_t>* bits) {
  info->clear();
  bits->clear();
  if (data == nullptr || size < kPicHeaderSize) return false;
  // Bytes 5-7 hold the decoded size (24 bits) and bytes 8-9 the info block size, both big-endian.
  const uint32_t decodedSize = (static_cast<uint32_t>(data[5]) << 16) | (static_cast<uint32_t>(data[6]) << 8) | data[7];
  const size_t infoSize = (static_cast<size_t>(data[8]) << 8) | data[9];
  // Since size is at least kPicHeaderSize here, the subtraction cannot wrap.
  if (decodedSize == 0 || infoSize > size - kPicHeaderSize) return false;
  const uint8_t* block = data + kPicHeaderSize;
  if (DibInfoLength(block, infoSize) == 0) return false;
  info->assign(block, block + infoSize);
  // Every coded byte gives at most 63 pixels' bytes: make no more room than
  // the file can fill, whatever the header claims.
  size_t i = kPicHeaderSize + infoSize;
  // For a header claiming 10000 bytes but only 50 coded bytes left, room is min(10000, 50 * 63) =
  // 3150.
  const size_t room = std::min<size_t>(decodedSize, (size - i) * kMaxRun);
  bits->resize(room);
  uint8_t* out = bits->data();
  size_t n = 0;
  while (i < size && n < room) {
    const uint8_t b = static_cast<uint8_t>(data[i++] ^ kCodeMask);
    if ((b & kRunMark) == kRunMark) {
      // A run mark as the very last byte has no value byte to repeat, so decoding stops there.
      if (i >= size) break;
      const uint8_t v = static_cast<uint8_t>(data[i++] ^ kCodeMask);
      // A run is cut to the room left, so the output never passes room.
      const size_t count = std::min<size_t>(b & kMaxRun, room - n);
      std::memset(out + n, v, count);
      n += count;
    } else {
      out[n++] = b;
    }
  }
  // Shrinks to the bytes actually produced, which may be fewer than the decoded size; that still
  // counts as success.
  bits->resize(n);
  return true;
}

bool DecodePicture(const uint8_t* data, size_t size, Bitmap* out) {
  std::vector<uint8_t> info, bits;
  if (!UnpackPicture(data, size, &info, &bits)) {
    // The output bitmap is emptied on failure, so no earlier picture remains in it.
    out->width = out->height = 0;
    out->pixels.clear();
    return false;
  }
  // A decoded size larger than what arrived leaves the rest as zero bytes,
  // which the bitmap decoder reads for pixels past the data.
  return DecodeDib(info.data(), info.size(), bits.data(), bits.size(), out);
}

bool EncodePictureDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize,
                      std::vector<uint8_t>* out) {
  out->clear();
  // The info size must fit the 16-bit field and the bits the 24-bit field; empty bits are refused
  // because UnpackPicture rejects a decoded size of 0.
  if (infoSize > 0xFFFF || bitsSize == 0 || bitsSize > kPicMaxDecodedSize) return false;
  const uint8_t head[kPicHeaderSize] = {'P',
                                        'L',
                                        'S',
                                        'R',
                                        '1',
                                        static_cast<uint8_t>(bitsSize >> 16),
                                        static_cast<uint8_t>(bitsSize >> 8),
                                        static_cast<uint8_t>(bitsSize),
                                        static_cast<uint8_t>(infoSize >> 8),
                                        static_cast<uint8_t>(infoSize)};
  out->assign(head, head + kPicHeaderSize);
  out->insert(out->end(), info, info + infoSize);
  AppendRuns(bits, bitsSize, out);
  return true;
}

bool EncodePicture(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* out) {
  out->clear();
  if (pixels == nullptr || width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
    return false;
  }
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  // Up to 256 colours: a colour table, in the order the colours first appear.
  std::unordered_map<uint32_t, uint8_t> index;
  std::vector<uint32_t> table;
  // Counting stops at 257 colours, which is already enough to choose 24 bits.
  for (size_t i = 0; i < w * h && table.size() <= 256; ++i) {
    uint32_t c = pixels[i] & 0xFFFFFF;
    if (index.count(c) == 0) {
      // Only the first 256 colours get an index; the 257th is still pushed so the table size shows
      // the overflow.
      if (table.size() < 256) index[c] = static_cast<uint8_t>(table.size());
      table.push_back(c);
    }
  }
  std::vector<uint8_t> info, bits;
  if (table.size() <= 256) {
    // Rows are padded to 4 bytes: width 5 gives stride 8.
    const size_t stride = (w + 3) & ~size_t{3};
    AppendInfoHeader(&info, width, height, 8, kBiRgb, static_cast<uint32_t>(stride * h),
                     static_cast<uint32_t>(table.size()));
    AppendColourTable(&info, table.data(), table.size());
    bits.assign(stride * h, 0);
    for (size_t y = 0; y < h; ++y) {
      // The top input row is written last, since the bitmap is stored bottom-up.
      uint8_t* row = bits.data() + (h - 1 - y) * stride;  // bottom-up
      for (size_t x = 0; x < w; ++x) row[x] = index[pixels[y * w + x] & 0xFFFFFF];
    }
  } else {
    // Width 5 needs 15 bytes, padded to a stride of 16.
    const size_t stride = (w * 3 + 3) & ~size_t{3};
    AppendInfoHeader(&info, width, height, 24, kBiRgb, static_cast<uint32_t>(stride * h), 0);
    bits.assign(stride * h, 0);
    for (size_t y = 0; y < h; ++y) {
      uint8_t* row = bits.data() + (h - 1 - y) * stride;
      for (size_t x = 0; x < w; ++x) {
        uint32_t c = pixels[y * w + x];
        // Bytes go low byte first (blue, green, red for 0x00RRGGBB input), the order of a 24-bit
        // BMP.
        row[3 * x] = static_cast<uint8_t>(c);
        row[3 * x + 1] = static_cast<uint8_t>(c >> 8);
        row[3 * x + 2] = static_cast<uint8_t>(c >> 16);
      }
    }
  }
  return EncodePictureDib(info.data(), info.size(), bits.data(), bits.size(), out);
}

bool WritePictureFile(const std::string& path, const uint32_t* pixels, int width, int height) {
  std::vector<uint8_t> file;
  if (!EncodePicture(pixels, width, height, &file)) return false;
  return plat::WriteWholeFile(path, file.data(), file.size());
}
