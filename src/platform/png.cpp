/*
 * Expands an RGB565 frame row by row into a packed 24-bit RGB buffer and hands it to SDL_image to
 * be written as a PNG.
 */
#include "platform/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

namespace plat {

bool WritePngRgb565(const std::string& path, const uint16_t* pixels, int width, int height,
                    int pitch) {
  if (width <= 0 || height <= 0 || pitch < width) return false;
  // Output rows are packed at `width` x 3 bytes while input rows step by `pitch`: 640 wide at
  // pitch 1024 reads rows 1024 pixels apart and writes them 1920 bytes apart.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    const uint16_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    uint8_t* out = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
    for (int x = 0; x < width; ++x) Rgb565ToRgb888(row[x], &out[3 * x], &out[3 * x + 1], &out[3 * x + 2]);
  }
  // The surface borrows `rgb` without copying it, so it is freed before the vector goes out of
  // scope.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width, height, 24,
                                                            width * 3, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) return false;
  int r = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  return r == 0;
}

}  // namespace plat
