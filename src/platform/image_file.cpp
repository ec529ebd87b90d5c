#include "platform/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

namespace plat {

bool DecodeImageFile(const std::string& path, int64_t maxPixels, int* width, int* height,
                     std::vector<uint32_t>* pixels) {
  pixels->clear();
  // IMG_Load picks the decoder by the file's contents, and by its extension
  // for formats without a signature (TGA).
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return false;
  bool ok = false;
  if (loaded->w > 0 && loaded->h > 0 && int64_t{loaded->w} * loaded->h <= maxPixels) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb != nullptr && SDL_LockSurface(argb) == 0) {
      *width = argb->w;
      *height = argb->h;
      pixels->resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
      for (int y = 0; y < argb->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<size_t>(y) * static_cast<size_t>(argb->pitch));
        uint32_t* out = pixels->data() + static_cast<size_t>(y) * static_cast<size_t>(argb->w);
        for (int x = 0; x < argb->w; ++x) {
          uint32_t p = row[x], a = p >> 24;
          uint32_t r = ((p >> 16) & 255) * a / 255, g = ((p >> 8) & 255) * a / 255, b = (p & 255) * a / 255;
          out[x] = (r << 16) | (g << 8) | b;
        }
      }
      SDL_UnlockSurface(argb);
      ok = true;
    }
    if (argb != nullptr) SDL_FreeSurface(argb);
  }
  SDL_FreeSurface(loaded);
  return ok;
}

}  // namespace plat
