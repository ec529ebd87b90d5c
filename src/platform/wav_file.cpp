/*
 * Builds a RIFF WAVE file in memory and writes it out in one piece. Put16 and Put32 append values
 * as little-endian bytes. WavFileImage writes, in order, the RIFF header, the "fmt " chunk, a
 * "fact" chunk for float data only, then the "data" chunk. WriteWavFile rejects data too large for
 * the 32-bit size fields, then passes the finished image to WriteWholeFile.
 */
#include "platform/wav_file.h"

#include "platform/files.h"

namespace plat {
namespace {

void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::string WavFileImage(const WavFileFormat& format, const void* data, size_t bytes) {
  const bool isFloat = format.tag == kWaveFloat;
  // Float gets 18 bytes because its format chunk ends with a 2-byte extra-size field, written as 0
  // below.
  const uint32_t fmtSize = isFloat ? 18 : 16;
  // Bytes per frame: stereo 16-bit gives 2 * 16 / 8 = 4.
  const uint32_t blockAlign = static_cast<uint32_t>(format.channels) * format.bits / 8;
  const uint32_t pad = static_cast<uint32_t>(bytes & 1);
  const uint32_t factSize = isFloat ? 12 : 0;
  std::string out;
  out.reserve(44 + factSize + 2 + bytes + pad);
  out += "RIFF";
  // The RIFF size counts from "WAVE" onward: 4 + 8 + format + fact + 8 + data + pad. For 100 bytes
  // of PCM that is 4 + 8 + 16 + 0 + 8 + 100 + 0 = 136.
  Put32(out, static_cast<uint32_t>(4 + 8 + fmtSize + factSize + 8 + bytes + pad));
  out += "WAVE";
  out += "fmt ";
  Put32(out, fmtSize);
  Put16(out, format.tag);
  Put16(out, format.channels);
  Put32(out, format.rate);
  Put32(out, format.rate * blockAlign);
  Put16(out, blockAlign);
  Put16(out, format.bits);
  if (isFloat) {
    Put16(out, 0);  // no extra format bytes
    out += "fact";
    Put32(out, 4);
    // The frame count: 800 bytes of stereo float (8 bytes per frame) gives 100.
    Put32(out, blockAlign != 0 ? static_cast<uint32_t>(bytes / blockAlign) : 0);
  }
  out += "data";
  Put32(out, static_cast<uint32_t>(bytes));
  out.append(static_cast<const char*>(data), bytes);
  if (pad != 0) out.push_back(0);
  return out;
}

bool WriteWavFile(const std::string& path, const WavFileFormat& format, const void* data,
                  size_t bytes) {
  // Leaves room for the headers so the RIFF size field cannot wrap.
  if (bytes > 0xFFFFFF00u - 64) return false;
  std::string image = WavFileImage(format, data, bytes);
  return WriteWholeFile(path, image.data(), image.size());
}

}  // namespace plat
