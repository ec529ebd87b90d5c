/*
 * Finds a picture's format from its leading signature and reads the width and height its decoder
 * would allocate, without decoding or allocating any pixels. ProbePicture resets the header and
 * picks one per-format reader by signature, in a fixed order. TGA comes last and only when the
 * caller says the name ends in ".tga". A final check refuses any non-BMP picture with a side of
 * zero or less. Readers report refusals through Fail, which fills the optional message and returns
 * false in one step.
 */
#include "platform/picture_probe.h"

#include <cstring>

namespace plat {
namespace {

// Byte-order readers: the bytes 01 02 give 0x0201 from Le16 and 0x0102 from Be16; Le24 serves the
// 24-bit WebP canvas fields.
uint32_t Le16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
uint32_t Be16(const uint8_t* p) { return static_cast<uint32_t>((p[0] << 8) | p[1]); }
uint32_t Be32(const uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }
uint32_t Le24(const uint8_t* p) { return Le16(p) | (static_cast<uint32_t>(p[2]) << 16); }

// Checks the length first, so memcmp never reads past the data.
bool StartsWith(const uint8_t* data, size_t size, const char* magic, size_t length) {
  return size >= length && std::memcmp(data, magic, length) == 0;
}

bool Fail(std::string* why, const char* text) {
  if (why != nullptr) *why = text;
  return false;
}

// The 24 bytes are 8 of signature plus the chunk's length, type, width and height, 4 bytes each;
// the big-endian sides are stored in 64 bits, so a width past 2^31 stays positive.
bool ProbePng(const uint8_t* d, size_t size, PictureHeader* h, std::string* why) {
  // Signature, then the IHDR chunk: length 13, type, width, height.
  if (size < 8 + 8 + 8) return Fail(why, "the PNG file ends inside its header");
  if (Be32(d + 8) != 13 || std::memcmp(d + 12, "IHDR", 4) != 0) {
    return Fail(why, "the PNG file does not begin with its header chunk (IHDR)");
  }
  h->width = Be32(d + 16);
  h->height = Be32(d + 20);
  return true;
}

bool IsStartOfFrame(uint8_t marker) {
  // C0..CF are frame headers but for C4 (Huffman tables), C8 (reserved) and
  // CC (arithmetic conditioning).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool ProbeJpeg(const uint8_t* d, size_t size, PictureHeader* h, std::string* why) {
  size_t pos = 2;  // after the start-of-image marker
  bool haveFrame = false;
  for (;;) {
    // A marker: 0xFF, any number of fill bytes 0xFF, then its code.
    if (pos >= size) break;
    if (d[pos] != 0xFF) return Fail(why, "the JPEG data is damaged (a segment does not start with a marker)");
    while (pos < size && d[pos] == 0xFF) ++pos;
    if (pos >= size) break;
    const uint8_t marker = d[pos++];
    if (marker == 0xD9) break;  // end of image
    // These markers carry no length field, so the walk goes straight on to the next marker.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    // Data that ends inside a segment stops the walk; the result then depends only on whether a
    // frame header was already seen.
    if (size - pos < 2) break;
    const size_t length = Be16(d + pos);
    if (length < 2) return Fail(why, "the JPEG data is damaged (a segment of impossible length)");
    if (IsStartOfFrame(marker)) {
      // The frame body is length (2), precision (1), height (2), width (2), hence the height at
      // offset 3 and the width at offset 5.
      if (length < 8 || size - pos < 8) return Fail(why, "the JPEG file ends inside its frame header");
      if (haveFrame) return Fail(why, "the JPEG data is damaged (two frame headers)");
      h->height = Be16(d + pos + 3);
      h->width = Be16(d + pos + 5);
      if (h->height == 0) return Fail(why, "the JPEG frame gives its height later (DNL), which we do not read");
      haveFrame = true;
    }
    if (size - pos < length) break;
    pos += length;
    if (marker != 0xDA) continue;
    // Start of scan: the coded data runs to the next marker that is neither
    // a stuffed 0xFF00 nor a restart marker.
    if (!haveFrame) return Fail(why, "the JPEG data is damaged (a scan before the frame header)");
    ++h->jpegScans;
    while (pos + 1 < size) {
      // Searching only up to the last byte but one keeps the read of the following byte in bounds.
      const void* next = std::memchr(d + pos, 0xFF, size - pos - 1);
      if (next == nullptr) {
        pos = size;
        break;
      }
      pos = static_cast<size_t>(static_cast<const uint8_t*>(next) - d);
      const uint8_t after = d[pos + 1];
      // A stuffed 0xFF00 or a restart marker skips both bytes; for 0xFFFF only one is skipped, so
      // the second 0xFF is tried again as a marker start. Any other byte leaves `pos` on the 0xFF,
      // which the outer loop then reads as the next marker.
      if (after == 0x00 || after == 0xFF || (after >= 0xD0 && after <= 0xD7)) {
        pos += after == 0xFF ? 1 : 2;
        continue;
      }
      break;
    }
    if (pos + 1 >= size) break;
  }
  // A file cut short after its frame header still decodes (the rest grey).
  if (!haveFrame) return Fail(why, "the JPEG file ends before its frame header");
  return true;
}

bool ProbeGif(const uint8_t* d, size_t size, PictureHeader* h, std::string* why) {
  if (size < 13) return Fail(why, "the GIF file ends inside its header");
  h->width = Le16(d + 6);
  h->height = Le16(d + 8);
  size_t pos = 13;
  // Bit 7 flags the table; it holds 2^(n+1) entries of 3 bytes, so low bits 7 give 256 entries, or
  // 768 bytes.
  if (d[10] & 0x80) pos += 3 * (size_t{2} << (d[10] & 7));  // the global colour table
  // Extensions up to the first image descriptor, whose size the decoder uses.
  while (pos < size) {
    const uint8_t block = d[pos++];
    if (block == 0x2C) {
      if (size - pos < 8) return Fail(why, "the GIF file ends inside an image descriptor");
      // After the 0x2C come the left and top positions, then the width at offset 4 and the height
      // at offset 6; the sides kept are the larger of screen and image.
      const int64_t w = Le16(d + pos + 4), hgt = Le16(d + pos + 6);
      if (w > h->width) h->width = w;
      if (hgt > h->height) h->height = hgt;
      if (w == 0 || hgt == 0) return Fail(why, "the GIF image is 0 pixels wide or high");
      return true;
    }
    if (block == 0x3B) return Fail(why, "the GIF file holds no image");
    if (block != 0x21 || pos >= size) return Fail(why, "the GIF data is damaged (an unknown block)");
    ++pos;  // the extension's label, then its sub-blocks up to an empty one
    while (pos < size && d[pos] != 0) pos += size_t{1} + d[pos];
    ++pos;
  }
  return Fail(why, "the GIF file ends before its first image");
}

bool ProbeWebp(const uint8_t* d, size_t size, PictureHeader* h, std::string* why) {
  // 30 bytes cover the furthest fixed offset read below; offset 12 holds the first chunk's type
  // after "RIFF", the size and "WEBP".
  if (size < 30) return Fail(why, "the WebP file ends inside its header");
  const uint8_t* c = d + 12;
  if (std::memcmp(c, "VP8X", 4) == 0) {
    // The canvas stores width minus one and height minus one, so a stored 639 means 640.
    h->width = int64_t{Le24(d + 24)} + 1;
    h->height = int64_t{Le24(d + 27)} + 1;
  } else if (std::memcmp(c, "VP8L", 4) == 0) {
    if (d[20] != 0x2F) return Fail(why, "the WebP lossless header is damaged");
    // After the 0x2F signature byte, the 14-bit width and height, each minus one, are packed
    // little-endian into the next 32 bits.
    const uint32_t bits = Le16(d + 21) | (Le16(d + 23) << 16);
    h->width = int64_t{bits & 0x3FFF} + 1;
    h->height = int64_t{(bits >> 14) & 0x3FFF} + 1;
  } else if (std::memcmp(c, "VP8 ", 4) == 0) {
    if (d[23] != 0x9D || d[24] != 0x01 || d[25] != 0x2A) return Fail(why, "the WebP frame header is damaged");
    // The top two bits of each 16-bit field are a scale, masked off; a zero side is refused later
    // in ProbePicture.
    h->width = Le16(d + 26) & 0x3FFF;
    h->height = Le16(d + 28) & 0x3FFF;
  } else {
    return Fail(why, "the WebP file holds no picture chunk we know");
  }
  return true;
}

bool ProbePcx(const uint8_t* d, size_t size, PictureHeader* h, std::string* why) {
  if (size < 128) return Fail(why, "the PCX file ends inside its header");
  const int64_t xMin = Le16(d + 4), yMin = Le16(d + 6), xMax = Le16(d + 8), yMax = Le16(d + 10);
  if (xMax < xMin || yMax < yMin) return Fail(why, "the PCX header gives a negative size");
  // The window is inclusive: 0 to 639 gives 640.
  h->width = xMax - xMin + 1;
  h->height = yMax - yMin + 1;
  // The decoder keeps the bytes per line in a signed 16-bit field and makes a
  // line buffer of planes x bytes: both must be sane and hold a row.
  const uint32_t planes = d[65], bytesPerLine = Le16(d + 66);
  if (planes < 1 || planes > 4) return Fail(why, "the PCX header gives an impossible number of planes");
  // The line's bits must cover the width at the bits per plane in byte 3: 640 pixels at 1 bit need
  // at least 80 bytes.
  if (bytesPerLine > 0x7FFF || int64_t{bytesPerLine} * 8 < h->width * d[3]) {
    return Fail(why, "the PCX header gives a line length that does not fit its width");
  }
  return true;
}

bool LooksLikePcx(const uint8_t* d, size_t size) {
  // Maker 10, version 0 to 5, run-length coding, 1/2/4/8 bits per plane.
  return size >= 4 && d[0] == 0x0A && d[1] <= 5 && d[2] == 1 &&
         (d[3] == 1 || d[3] == 2 || d[3] == 4 || d[3] == 8);
}

bool ProbeTga(const uint8_t* d, size_t size, PictureHeader* h, std::string* why) {
  if (size < 18) return Fail(why, "the TGA file ends inside its header");
  const uint8_t mapType = d[1], type = d[2], bits = d[16];
  // Types 1, 2 and 3 are colour-mapped, true-colour and grey; 9, 10 and 11 are their run-length
  // forms.
  const bool typeOk = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  const bool bitsOk = bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
  if (mapType > 1 || !typeOk || !bitsOk) return Fail(why, "the TGA header names no picture type we read");
  h->width = Le16(d + 12);
  h->height = Le16(d + 14);
  return true;
}

}  // namespace

const char* PictureFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::kBmp: return "BMP";
    case PictureFormat::kPng: return "PNG";
    case PictureFormat::kJpeg: return "JPEG";
    case PictureFormat::kGif: return "GIF";
    case PictureFormat::kTga: return "TGA";
    case PictureFormat::kPcx: return "PCX";
    case PictureFormat::kWebp: return "WebP";
    // kUnknown, and any value outside the enum, end as "unknown".
    case PictureFormat::kUnknown: break;
  }
  return "unknown";
}

bool ProbePicture(const uint8_t* data, size_t size, bool tgaName, PictureHeader* header, std::string* why) {
  *header = PictureHeader{};
  PictureHeader& h = *header;
  if (data == nullptr || size == 0) return Fail(why, "the file is empty");
  bool ok;
  if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8)) {
    h.format = PictureFormat::kPng;
    ok = ProbePng(data, size, &h, why);
  } else if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) {
    h.format = PictureFormat::kJpeg;
    ok = ProbeJpeg(data, size, &h, why);
  } else if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6)) {
    h.format = PictureFormat::kGif;
    ok = ProbeGif(data, size, &h, why);
  } else if (StartsWith(data, size, "RIFF", 4) && size >= 12 && std::memcmp(data + 8, "WEBP", 4) == 0) {
    h.format = PictureFormat::kWebp;
    ok = ProbeWebp(data, size, &h, why);
  } else if (StartsWith(data, size, "BM", 2)) {
    h.format = PictureFormat::kBmp;
    // The BMP size is not read here, so width and height stay 0; that is why the final check
    // exempts BMP.
    if (size < 26) return Fail(why, "the BMP file ends inside its header");
    ok = true;  // our own decoder checks the rest before it allocates
  } else if (LooksLikePcx(data, size)) {
    h.format = PictureFormat::kPcx;
    ok = ProbePcx(data, size, &h, why);
  } else if (tgaName) {
    h.format = PictureFormat::kTga;
    ok = ProbeTga(data, size, &h, why);
  } else {
    return Fail(why, "not a picture in a format we read (BMP, PNG, JPEG, GIF, TGA, PCX, WebP)");
  }
  // This catches, for example, a PNG or TGA header with a width of 0, or a VP8 frame whose masked
  // side is 0.
  if (ok && h.format != PictureFormat::kBmp && (h.width <= 0 || h.height <= 0)) {
    return Fail(why, "the header gives the picture no pixels");
  }
  return ok;
}

}  // namespace plat
