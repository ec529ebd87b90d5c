// Picture files in the formats SDL_image reads (JPEG, TGA, PCX, WebP), PNG
// through libspng and GIF through our own decoder: the decoders behind the
// picture loader's plug-in registry.
//
// Every picture is probed first (platform/picture_probe.h): a format we do
// not read, a header that is cut short, or a size past the caller's limits is
// refused before any decoder runs, so nothing allocates the pixels of a
// picture the game cannot use. The decoders read from memory and print
// nothing; what went wrong comes back as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct PictureLimits {
  int64_t maxSide;    // pixels across or down
  int64_t maxPixels;  // width x height
};

// Pictures are at most this big on disk (a 4096 x 4096 BMP at 32 bits).
constexpr size_t kMaxPictureFileBytes = size_t{80} << 20;

// A progressive JPEG costs one pass over the picture per scan; pictures that
// real encoders write have about ten.
constexpr int kMaxJpegScans = 100;

// Decodes a picture file image into rows top to bottom of 0x00RRGGBB pixels;
// transparent parts are laid over black (black is the transparent colour of
// the game's keyed copies). `tgaName` says the file's name ends in ".tga"
// (TGA has no signature). False, with `why`, when it cannot: not a format we
// read, larger than the limits, damaged or cut short. BMP files are left to
// the game's own decoder and refused here.
bool DecodeImageBytes(const uint8_t* data, size_t size, bool tgaName, const PictureLimits& limits, int* width,
                      int* height, std::vector<uint32_t>* pixels, std::string* why = nullptr);

// DecodeImageBytes on a file read whole (a regular file only; the name tells
// whether it is a TGA), with sides and pixels both at most `maxPixels`.
bool DecodeImageFile(const std::string& path, int64_t maxPixels, int* width, int* height,
                     std::vector<uint32_t>* pixels, std::string* why = nullptr);

// Whether a file name ends in ".tga", in any case.
bool HasTgaExtension(const std::string& name);

}  // namespace plat
