// PNG output for snapshots and picture conversion.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// Writes an RGB565 picture (pitch in pixels) as a 24-bit PNG. Deterministic:
// the same pixels give the same bytes.
bool WritePngRgb565(const std::string& path, const uint16_t* pixels, int width, int height,
                    int pitch);

// The 8-bit channels of an RGB565 pixel, low bits filled from the high ones so
// white stays white.
inline void Rgb565ToRgb888(uint16_t p, uint8_t* r, uint8_t* g, uint8_t* b) {
  uint8_t r5 = static_cast<uint8_t>(p >> 11), g6 = static_cast<uint8_t>((p >> 5) & 63),
          b5 = static_cast<uint8_t>(p & 31);
  *r = static_cast<uint8_t>((r5 << 3) | (r5 >> 2));
  *g = static_cast<uint8_t>((g6 << 2) | (g6 >> 4));
  *b = static_cast<uint8_t>((b5 << 3) | (b5 >> 2));
}

}  // namespace plat
