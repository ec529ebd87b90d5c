#include "sound/wave.h"

#include <cstring>

namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool TagIs(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

bool LooksLikeTag(const uint8_t* p) {
  for (int i = 0; i < 4; ++i) {
    if (p[i] < 0x20 || p[i] > 0x7E) return false;
  }
  return true;
}

struct Chunk {
  size_t offset;  // of its contents
  uint32_t size;  // as stated
};

// Looks for a chunk among the ones from `pos` to `end`. Chunks are padded to
// an even size; some writers forget the pad byte, so when the padded place
// holds no tag but the unpadded one does, the walk takes the unpadded one.
bool FindChunk(const uint8_t* image, size_t pos, size_t end, const char* tag, Chunk* chunk) {
  while (end - pos >= 8) {
    uint32_t size = Le32(image + pos + 4);
    if (TagIs(image + pos, tag)) {
      *chunk = Chunk{pos + 8, size};
      return true;
    }
    if (size > end - pos - 8) return false;  // runs past the end: nothing after it
    size_t next = pos + 8 + size;
    if ((size & 1) != 0) {
      bool paddedFits = end - next >= 9;
      if (paddedFits && LooksLikeTag(image + next + 1)) {
        next += 1;
      } else if (!(end - next >= 4 && LooksLikeTag(image + next))) {
        next += (next < end) ? 1 : 0;
      }
    }
    pos = next;
  }
  return false;
}

}  // namespace

int ParseWave(const uint8_t* image, size_t size, WaveLayout* layout) {
  *layout = WaveLayout{};
  // The RIFF chunk of form WAVE, among the top-level chunks.
  size_t pos = 0;
  size_t body = 0;
  bool found = false;
  while (size - pos >= 12) {
    uint32_t chunkSize = Le32(image + pos + 4);
    if (TagIs(image + pos, "RIFF") && TagIs(image + pos + 8, "WAVE")) {
      body = pos + 12;
      found = true;
      break;
    }
    if (chunkSize > size - pos - 8) break;
    pos += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);
    if (pos > size) break;
  }
  if (!found) return kLoadNotWave;
  // Its stated size is often wrong (streams written before their length was
  // known), so its chunks are looked for up to the end of the file.
  Chunk fmt{};
  if (!FindChunk(image, body, size, "fmt ", &fmt)) return kLoadNoFormat;
  if (fmt.size > size - fmt.offset) return kLoadShortFormat;
  layout->format = ReadFormatRecord(image + fmt.offset, fmt.size);
  Chunk data{};
  if (!FindChunk(image, body, size, "data", &data)) return kLoadNoData;
  layout->dataOffset = data.offset;
  layout->dataSize = data.size;
  size_t left = size - data.offset;
  layout->dataHeld = data.size < left ? data.size : left;
  return kLoadOk;
}

WaveFormat ReadFormatRecord(const uint8_t* bytes, uint32_t chunkSize) {
  uint8_t record[40] = {};
  std::memcpy(record, bytes, chunkSize < sizeof record ? chunkSize : sizeof record);
  WaveFormat f{};
  f.formatTag = Le16(record);
  f.channels = Le16(record + 2);
  f.samplesPerSec = Le32(record + 4);
  f.avgBytesPerSec = Le32(record + 8);
  f.blockAlign = Le16(record + 12);
  f.bitsPerSample = Le16(record + 14);
  f.extraSize = Le16(record + 16);
  f.chunkSize = chunkSize;
  if (chunkSize < 16 && f.channels != 0) {
    // The old WAVEFORMAT record has no bit count: the block tells it.
    f.bitsPerSample = static_cast<uint16_t>(f.blockAlign * 8 / f.channels);
  }
  if (f.formatTag == kFormatExtensible && chunkSize >= 40 && f.extraSize >= 22) {
    f.validBits = Le16(record + 18);
    f.subFormat = Le16(record + 24);
  }
  return f;
}

bool PlayableEncoding(const WaveFormat& format, SampleEncoding* encoding) {
  uint16_t tag = format.formatTag;
  if (tag == kFormatExtensible) {
    if (format.chunkSize < 40) return false;
    tag = format.subFormat;
  }
  if (format.channels < 1 || format.channels > 2) return false;
  if (format.samplesPerSec == 0) return false;
  if (format.blockAlign != format.channels * format.bitsPerSample / 8 || format.bitsPerSample % 8 != 0) return false;
  if (tag == kFormatPcm) {
    switch (format.bitsPerSample) {
      case 8: *encoding = SampleEncoding::kU8; return true;
      case 16: *encoding = SampleEncoding::kS16; return true;
      case 24: *encoding = SampleEncoding::kS24; return true;
      case 32: *encoding = SampleEncoding::kS32; return true;
      default: return false;
    }
  }
  if (tag == kFormatFloat && format.bitsPerSample == 32) {
    *encoding = SampleEncoding::kF32;
    return true;
  }
  return false;
}

int DecodeWaveImage(const uint8_t* image, size_t size, std::unique_ptr<SampleBuffer>* sample) {
  sample->reset();
  WaveLayout layout;
  int code = ParseWave(image, size, &layout);
  if (code != kLoadOk) return code;
  SampleEncoding encoding;
  if (!PlayableEncoding(layout.format, &encoding)) return kLoadRefused;
  std::unique_ptr<SampleBuffer> made =
      MakeSample(layout.format, encoding, image + layout.dataOffset, layout.dataHeld, layout.dataSize);
  if (made == nullptr) return kLoadRefused;  // no frame to play
  *sample = std::move(made);
  return kLoadOk;
}

std::unique_ptr<SampleBuffer> MakeSample(const WaveFormat& format, SampleEncoding encoding, const uint8_t* data,
                                         size_t held, uint32_t stated) {
  const uint32_t block = format.blockAlign;
  if (block == 0) return nullptr;
  // A data chunk longer than the file: what the file holds sounds, the rest
  // of the stated length is silence. A stated length past any buffer we
  // would make means the writer never filled it in; the file's bytes count.
  uint64_t heldBytes = held < kMaxSampleBytes ? held : kMaxSampleBytes;
  uint64_t lasting = stated <= kMaxSampleBytes ? stated : heldBytes;
  uint32_t frames = static_cast<uint32_t>(heldBytes / block);
  uint32_t total = static_cast<uint32_t>(lasting / block);
  if (total < frames) total = frames;
  if (total == 0) return nullptr;
  auto out = std::make_unique<SampleBuffer>();
  out->encoding = encoding;
  out->channels = static_cast<uint8_t>(format.channels);
  out->bytesPerFrame = static_cast<uint16_t>(block);
  out->rate = format.samplesPerSec;
  out->frames = frames;
  out->totalFrames = total;
  out->data.assign(data, data + static_cast<size_t>(frames) * block);
  return out;
}

const char* WaveFailureText(int code) {
  switch (code) {
    case kLoadOk: return "";
    case kLoadCannotOpen: return "the file cannot be read";
    case kLoadNotWave: return "not a RIFF WAVE file";
    case kLoadNoFormat: return "a WAVE file without a \"fmt \" chunk";
    case kLoadShortFormat: return "a WAVE file whose \"fmt \" chunk is cut short";
    case kLoadNoData: return "a WAVE file without a \"data\" chunk";
    case kLoadRefused: return "a WAVE format our mixer does not play, or no sound in it";
    case kLoadNoSilenceMemory: return "no memory for the silence sample";
    case kLoadNoFileMemory: return "the file is too large to hold";
    default: return "a failure without a description";
  }
}

std::vector<uint8_t> SilenceImage() {
  constexpr uint32_t kBytes = 11025;
  std::vector<uint8_t> image(44 + kBytes, 128);
  auto put16 = [&](size_t at, uint32_t v) {
    image[at] = static_cast<uint8_t>(v);
    image[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  auto put32 = [&](size_t at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  std::memcpy(&image[0], "RIFF", 4);
  put32(4, 36 + kBytes);  // 11061
  std::memcpy(&image[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, kFormatPcm);
  put16(22, 1);       // mono
  put32(24, 11025);   // frames per second
  put32(28, 11025);   // bytes per second
  put16(32, 1);       // block align
  put16(34, 8);       // bits
  std::memcpy(&image[36], "data", 4);
  put32(40, kBytes);
  return image;
}
