// Small hand-made RIFF files for the sound tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wav_maker {

inline std::string Le16(uint32_t v) {
  std::string s;
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
  return s;
}

inline std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// A chunk with its stated size (the body's unless given) and a pad byte for
// odd bodies.
inline std::string Chunk(const std::string& tag, const std::string& body, bool pad = true) {
  std::string s = tag + Le32(static_cast<uint32_t>(body.size())) + body;
  if (pad && (body.size() & 1)) s.push_back(0);
  return s;
}

inline std::string ChunkStated(const std::string& tag, uint32_t stated, const std::string& body) {
  return tag + Le32(stated) + body;
}

inline std::string Riff(const std::string& chunks) {
  return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// The 16-byte "fmt " body.
inline std::string FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int blockAlign = -1) {
  uint32_t block = blockAlign >= 0 ? static_cast<uint32_t>(blockAlign) : channels * bits / 8u;
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * block) + Le16(block) + Le16(bits);
}

// The 40-byte WAVE_FORMAT_EXTENSIBLE body with the sub-format's tag in its GUID.
inline std::string ExtensibleBody(uint16_t subTag, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::string guid = Le16(subTag) + std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  return FmtBody(0xFFFE, channels, rate, bits) + Le16(22) + Le16(bits) + Le32(channels == 2 ? 3 : 4) + guid;
}

inline std::string Pcm16(const std::vector<int16_t>& v) {
  std::string s;
  for (int16_t x : v) s += Le16(static_cast<uint16_t>(x));
  return s;
}

// A plain PCM file: "fmt " then "data".
inline std::string Wav16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
  return Riff(Chunk("fmt ", FmtBody(1, channels, rate, 16)) + Chunk("data", Pcm16(samples)));
}

// `frames` frames of one value.
inline std::vector<int16_t> Constant(int frames, int16_t value, int channels = 1) {
  return std::vector<int16_t>(static_cast<size_t>(frames * channels), value);
}

}  // namespace wav_maker
