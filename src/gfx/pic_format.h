// The program's own compressed picture format (the skin's ".pic" files).
//
// Numbers are big-endian:
//   0   5 bytes   not interpreted (our encoder writes "PLSR1")
//   5   3 bytes   size in bytes of the decoded pixel data
//   8   2 bytes   size in bytes of the information block that follows
//   10  ...       a BITMAPINFO (header and colour table) as in a BMP file
//   then          the coded pixel data, to the end of the file
// Each coded byte is taken XOR 0xC0; when its two top bits are then both set,
// its low six bits repeat the next byte (also XOR 0xC0) that many times,
// otherwise it stands for itself once. The decoded pixels are a bottom-up
// device-independent bitmap as the information block describes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/dib.h"

constexpr size_t kPicHeaderSize = 10;
constexpr uint32_t kPicMaxDecodedSize = 0xFFFFFF;

// True when a file name ends in "c" or "C" (".pic"): such names are tried in
// the picture format first.
bool IsPictureFormatName(const char* fileName);

// Splits a picture file into its information block and its decoded pixel
// data. False when the bytes are not in the format: too short, an
// information block that is not a bitmap header we read or does not fit in
// the file, or a decoded size of 0. Decoding stops at the decoded size or at
// the end of the file, whichever comes first.
bool UnpackPicture(const uint8_t* data, size_t size, std::vector<uint8_t>* info, std::vector<uint8_t>* bits);
// Unpacks and decodes the bitmap.
bool DecodePicture(const uint8_t* data, size_t size, Bitmap* out);

// Writes a picture file from an information block and pixel data. False when
// the sizes do not fit the format's fields.
bool EncodePictureDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize,
                      std::vector<uint8_t>* out);
// Writes a picture of `width` x `height` pixels 0x00RRGGBB, rows top to
// bottom: 8 bits per pixel with a colour table when it has at most 256
// colours (which codes far smaller), 24 bits otherwise.
bool EncodePicture(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* out);
// The same, written to a file (through a temporary name).
bool WritePictureFile(const std::string& path, const uint32_t* pixels, int width, int height);
