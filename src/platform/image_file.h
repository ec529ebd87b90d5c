// Picture files in the formats SDL_image reads (PNG, JPEG, GIF, TGA, PCX,
// TIFF, WebP, ...): the decoders behind the picture loader's plug-in registry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Decodes the file into rows top to bottom of 0x00RRGGBB pixels; transparent
// parts are laid over black (black is the transparent colour of the game's
// keyed copies). False when SDL_image cannot read it or the picture has more
// than `maxPixels` pixels.
bool DecodeImageFile(const std::string& path, int64_t maxPixels, int* width, int* height,
                     std::vector<uint32_t>* pixels);

}  // namespace plat
