// Writing PCM as a RIFF WAVE file: the headless audio output and the sound
// converter both hand their samples to this one writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

constexpr uint16_t kWavePcm = 1;    // integer samples: 8-bit unsigned, 16/24/32-bit signed
constexpr uint16_t kWaveFloat = 3;  // 32-bit IEEE float samples

struct WavFileFormat {
  uint16_t tag;       // kWavePcm or kWaveFloat
  uint16_t channels;
  uint32_t rate;      // frames per second
  uint16_t bits;      // per sample
};

// The whole file: "RIFF" header, "fmt " (16 bytes for PCM, 18 and a "fact"
// chunk for float), "data" with the bytes as given (little-endian samples,
// channels interleaved) and a pad byte when their count is odd.
std::string WavFileImage(const WavFileFormat& format, const void* data, size_t bytes);

// Writes WavFileImage to `path` (through a temporary name). False when the
// file cannot be written or the data does not fit a RIFF file.
bool WriteWavFile(const std::string& path, const WavFileFormat& format, const void* data,
                  size_t bytes);

}  // namespace plat
