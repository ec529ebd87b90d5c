// Our RIFF WAVE reader: finds the "fmt " and "data" chunks of a file image by
// walking its chunks, and turns the PCM it can play into a sample buffer.
// Every read is checked against the image's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/sound.h"

// LoadSample's results.
constexpr int kLoadOk = 0;
constexpr int kLoadCannotOpen = 1;     // no such file, or it cannot be read
constexpr int kLoadNotWave = 2;        // no RIFF chunk of form "WAVE"
constexpr int kLoadNoFormat = 3;       // no "fmt " chunk in it
constexpr int kLoadShortFormat = 4;    // the "fmt " chunk is shorter than its stated size
constexpr int kLoadNoData = 5;         // no "data" chunk
constexpr int kLoadRefused = 7;        // no sample can be made of it (format, size)
constexpr int kLoadLockFailed = 8;     // kept for the codes' sake: our buffers never lock
constexpr int kLoadUnlockFailed = 9;   // kept for the codes' sake: our buffers never lock
constexpr int kLoadNoSilenceMemory = 99;
constexpr int kLoadNoFileMemory = 999;  // the file is too large to hold

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The largest sample a slot holds: 256 MiB less one byte.
constexpr uint32_t kMaxSampleBytes = 0x0FFFFFFF;

// The "fmt " chunk as far as we read it.
struct WaveFormat {
  uint16_t formatTag;       // as written (kFormatExtensible for the long form)
  uint16_t channels;
  uint32_t samplesPerSec;
  uint32_t avgBytesPerSec;
  uint16_t blockAlign;
  uint16_t bitsPerSample;
  uint16_t extraSize;
  uint16_t validBits;       // extensible form only
  uint16_t subFormat;       // extensible form: the format tag inside its GUID
  uint32_t chunkSize;       // the chunk's stated size
};

struct WaveLayout {
  WaveFormat format;
  size_t dataOffset;   // first byte of the data chunk's contents
  uint32_t dataSize;   // as stated
  size_t dataHeld;     // bytes the image really holds from dataOffset (<= dataSize)
};

// Walks the image's chunks: kLoadOk, kLoadNotWave, kLoadNoFormat,
// kLoadShortFormat or kLoadNoData.
int ParseWave(const uint8_t* image, size_t size, WaveLayout* layout);

// The encoding our mixer plays for a format (PCM 8/16/24/32-bit, float
// 32-bit, plain or extensible, mono or stereo, consistent block align and a
// rate); false for anything else.
bool PlayableEncoding(const WaveFormat& format, SampleEncoding* encoding);

// The "fmt " chunk's fields from its first bytes (at most 40 of them; fewer
// when the chunk is shorter).
WaveFormat ReadFormatRecord(const uint8_t* bytes, uint32_t chunkSize);

// A sample of `held` bytes of PCM at `data`, lasting `stated` bytes (the
// stated size of its data chunk). Null when it would hold no frame.
std::unique_ptr<SampleBuffer> MakeSample(const WaveFormat& format, SampleEncoding encoding, const uint8_t* data,
                                         size_t held, uint32_t stated);

// The whole default road over a file image: kLoadOk with the sample, or the
// failure code (kLoadRefused for formats our mixer does not play).
int DecodeWaveImage(const uint8_t* image, size_t size, std::unique_ptr<SampleBuffer>* sample);

// What a failure code of the RIFF reader means, in words ("not a RIFF WAVE
// file", ...); "" for kLoadOk.
const char* WaveFailureText(int code);

// The silence sample's file image: one second of 8-bit mono silence at
// 11025 Hz, 44 bytes of header and 11025 bytes of 128.
std::vector<uint8_t> SilenceImage();
