/*
 * Decodes a picture file into 0x00RRGGBB pixels with any alpha laid over black. The whole file is
 * read under kMaxPictureFileBytes, and its header is probed. BMP is refused, as are pictures over
 * the limits or with too many JPEG scans. PNG then goes to libspng, GIF to DecodeGif, and JPEG,
 * TGA, PCX and WebP to SDL_image's format-specific loaders. The caller's pixel vector is cleared
 * first and holds no pixels after any failure.
 */
#include "platform/image_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spng.h>
#include <strings.h>

#include "platform/files.h"
#include "platform/gif_decode.h"
#include "platform/picture_probe.h"

namespace plat {
namespace {

// Ancillary chunks (text, profiles) are kept in memory while a PNG decodes;
// a picture of ours needs none of them, so a little room is enough.
constexpr size_t kPngChunkLimit = size_t{8} << 20;
constexpr size_t kPngChunkCacheLimit = size_t{16} << 20;

bool Fail(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
  return false;
}

// 8-bit red, green, blue and alpha laid over black, as 0x00RRGGBB.
uint32_t OverBlack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  // Example: r = 200 at a = 128 gives 200 * 128 / 255 = 100.
  return ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
}

bool DecodePng(const uint8_t* data, size_t size, const PictureHeader& header, int* width, int* height,
               std::vector<uint32_t>* pixels, std::string* why) {
  spng_ctx* ctx = spng_ctx_new(0);
  if (ctx == nullptr) return Fail(why, "no memory for the PNG decoder");
  const uint32_t w = static_cast<uint32_t>(header.width), h = static_cast<uint32_t>(header.height);
  size_t bytes = 0;
  // Capping spng at the probed size makes it refuse an image larger than the one whose size was
  // checked.
  int err = spng_set_image_limits(ctx, w, h);
  if (err == 0) err = spng_set_chunk_limits(ctx, kPngChunkLimit, kPngChunkCacheLimit);
  if (err == 0) err = spng_set_png_buffer(ctx, data, size);
  if (err == 0) err = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &bytes);
  // The buffer must hold exactly four bytes per probed pixel.
  if (err == 0 && bytes != size_t{w} * h * 4) err = SPNG_EOVERFLOW;
  if (err == 0) {
    // RGBA bytes straight into the pixel array, then turned into pixels in place.
    pixels->resize(size_t{w} * h);
    // SPNG_DECODE_TRNS turns a tRNS transparent colour into alpha, which OverBlack then blackens.
    err = spng_decode_image(ctx, pixels->data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  }
  // The context is freed before the error check, so both outcomes release it.
  spng_ctx_free(ctx);
  if (err != 0) {
    pixels->clear();
    const std::string text = err == SPNG_IO_EOF ? "the file ends early" : spng_strerror(err);
    return Fail(why, "the PNG data cannot be decoded: " + text);
  }
  for (uint32_t& p : *pixels) {
    // Each pixel's bytes are read in memory order as R, G, B, A before the pixel is overwritten.
    const uint8_t* c = reinterpret_cast<const uint8_t*>(&p);
    p = OverBlack(c[0], c[1], c[2], c[3]);
  }
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

SDL_Surface* LoadWithSdlImage(PictureFormat format, SDL_RWops* rw) {
  // The format's own loader: SDL_image's guessing could take the bytes for
  // another format than the one whose size was checked.
  switch (format) {
    case PictureFormat::kJpeg: return IMG_LoadJPG_RW(rw);
    case PictureFormat::kTga: return IMG_LoadTGA_RW(rw);
    case PictureFormat::kPcx: return IMG_LoadPCX_RW(rw);
    case PictureFormat::kWebp: return IMG_LoadWEBP_RW(rw);
    default: return nullptr;
  }
}

bool DecodeSdlImage(const uint8_t* data, size_t size, const PictureHeader& header, const PictureLimits& limits,
                    int* width, int* height, std::vector<uint32_t>* pixels, std::string* why) {
  const char* name = PictureFormatName(header.format);
  // SDL_RWFromConstMem takes an int size; DecodeImageBytes has already refused files above
  // INT32_MAX.
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (rw == nullptr) return Fail(why, "no memory to read the picture");
  SDL_ClearError();
  SDL_Surface* loaded = LoadWithSdlImage(header.format, rw);
  SDL_RWclose(rw);
  if (loaded == nullptr) {
    const char* error = SDL_GetError();
    return Fail(why, std::string("the ") + name + " data cannot be decoded" +
                         (error != nullptr && *error != 0 ? std::string(": ") + error : std::string()));
  }
  // The decoder's own size must agree with the header that was checked.
  if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > limits.maxSide || loaded->h > limits.maxSide ||
      int64_t{loaded->w} * loaded->h > limits.maxPixels) {
    SDL_FreeSurface(loaded);
    return Fail(why, std::string("the ") + name + " decoder made a picture of another size than its header gives");
  }
  // The conversion turns a colour key (GIF transparency) into alpha; the
  // decoder's own surface goes before the pixels are copied out.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (argb == nullptr || SDL_LockSurface(argb) != 0) {
    if (argb != nullptr) SDL_FreeSurface(argb);
    return Fail(why, std::string("the ") + name + " picture has a pixel format we cannot convert");
  }
  *width = argb->w;
  *height = argb->h;
  pixels->resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
  for (int y = 0; y < argb->h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * static_cast<size_t>(argb->pitch));
    uint32_t* out = pixels->data() + static_cast<size_t>(y) * static_cast<size_t>(argb->w);
    for (int x = 0; x < argb->w; ++x) {
      const uint32_t p = row[x];
      // In ARGB8888 the top byte is alpha.
      out[x] = OverBlack((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

}  // namespace

bool HasTgaExtension(const std::string& name) {
  // A case-insensitive ".tga" ending, passed to ProbePicture as a hint.
  return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".tga") == 0;
}

bool DecodeImageBytes(const uint8_t* data, size_t size, bool tgaName, const PictureLimits& limits, int* width,
                      int* height, std::vector<uint32_t>* pixels, std::string* why) {
  pixels->clear();
  PictureHeader header;
  if (!ProbePicture(data, size, tgaName, &header, why)) return false;
  const char* name = PictureFormatName(header.format);
  if (header.format == PictureFormat::kBmp) return Fail(why, "BMP files are read by the game's own decoder");
  // Any side above maxSide, or an area above maxPixels, is refused before any decoding starts.
  if (header.width > limits.maxSide || header.height > limits.maxSide ||
      header.width * header.height > limits.maxPixels) {
    return Fail(why, std::string("the ") + name + " picture is " + std::to_string(header.width) + " x " +
                         std::to_string(header.height) + " pixels, larger than the game can use (at most " +
                         std::to_string(limits.maxSide) + " pixels a side and " + std::to_string(limits.maxPixels) +
                         " pixels in all)");
  }
  if (header.jpegScans > kMaxJpegScans) {
    return Fail(why, "the JPEG picture has " + std::to_string(header.jpegScans) + " scans, more than the " +
                         std::to_string(kMaxJpegScans) + " we decode");
  }
  if (size > static_cast<size_t>(INT32_MAX)) return Fail(why, "the file is too large");
  if (header.format == PictureFormat::kPng) return DecodePng(data, size, header, width, height, pixels, why);
  if (header.format == PictureFormat::kGif) return DecodeGif(data, size, width, height, pixels, why);
  return DecodeSdlImage(data, size, header, limits, width, height, pixels, why);
}

bool DecodeImageFile(const std::string& path, int64_t maxPixels, int* width, int* height,
                     std::vector<uint32_t>* pixels, std::string* why) {
  pixels->clear();
  std::vector<uint8_t> file;
  if (!ReadWholeFile(path, &file, kMaxPictureFileBytes, why)) return false;
  // maxPixels also serves as the side limit, so one side may reach maxPixels only while the area
  // stays within it.
  return DecodeImageBytes(file.data(), file.size(), HasTgaExtension(path), PictureLimits{maxPixels, maxPixels},
                          width, height, pixels, why);
}

}  // namespace plat
