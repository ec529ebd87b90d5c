// Our own GIF decoder. SDL_image's frees memory it does not own on some
// damaged files (a crash of the whole game for one bad BGA picture), so the
// game reads GIF itself, as SDL_image would show it: the first image of the
// file at its own size, with its local or the global colour table, interlaced
// rows in their places, and the transparent colour as black.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Decodes the first image into rows top to bottom of 0x00RRGGBB pixels. Image
// data that ends early leaves the rest black. False, with `why`, when the
// file holds no image, has no colour table, or its coded data is damaged.
// The caller has checked the sizes (ProbePicture) before calling.
bool DecodeGif(const uint8_t* data, size_t size, int* width, int* height, std::vector<uint32_t>* pixels,
               std::string* why);

}  // namespace plat
