// What a picture file is, read from its header before any decoder sees it.
//
// The decoders allocate the whole picture as soon as they have read its size,
// so a 100-byte file claiming 30000 x 30000 pixels would cost gigabytes. The
// probe reads the format and the size a decoder would take (for a GIF, the
// larger of the screen and the first image) without allocating, so the
// caller can refuse what it cannot use; for a JPEG it also counts the scans,
// whose number sets the decoding time of a progressive picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

enum class PictureFormat { kUnknown, kBmp, kPng, kJpeg, kGif, kTga, kPcx, kWebp };

struct PictureHeader {
  PictureFormat format = PictureFormat::kUnknown;
  int64_t width = 0;
  int64_t height = 0;
  int jpegScans = 0;  // start-of-scan markers before the end of the JPEG data
};

// The name of a format for messages ("PNG", "JPEG", ...).
const char* PictureFormatName(PictureFormat format);

// Reads the header. TGA files have no signature: they are taken as TGA only
// when `tgaName` is set (the file's name ends in ".tga") and no signature of
// another format matched. False, with `why`, when the bytes are no picture of
// a format we read or the header is cut short or damaged.
bool ProbePicture(const uint8_t* data, size_t size, bool tgaName, PictureHeader* header, std::string* why);

}  // namespace plat
