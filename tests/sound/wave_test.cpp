// The RIFF reader over file images: chunk walking, formats, and every way a
// file can be broken.
#include <gtest/gtest.h>

#include <cstring>

#include "sound/wave.h"
#include "sound/wav_maker.h"

namespace {

using namespace wav_maker;

// Passes the string's bytes and full size, so images holding zero bytes reach the reader whole.
int Decode(const std::string& image, std::unique_ptr<SampleBuffer>* sample) {
  return DecodeWaveImage(reinterpret_cast<const uint8_t*>(image.data()), image.size(), sample);
}

// Builds a 16-byte "fmt " chunk for 16-bit mono PCM at 44100 Hz, which gives a block align of 2.
std::string Fmt16Mono() { return Chunk("fmt ", FmtBody(1, 1, 44100, 16)); }
std::string Data16(std::vector<int16_t> v) { return Chunk("data", Pcm16(v)); }

// Pairs a broken image with the load code the reader must return for it.
struct BadCase {
  const char* name;
  std::string image;
  int code;
};

// Each case must return its own code and leave the output pointer null, so no half-built buffer
// comes back on failure.
TEST(WaveReader, BrokenFilesGiveTheirFailureCode) {
  const std::string fmt = Fmt16Mono();
  const std::string data = Data16({1, 2, 3, 4});
  // The zero-channel and 12-bit cases pass a block align of 2. The computed one would be 0 and 1
  // (12/8 in integer division), so here only the channel count or bit depth is out of range. The
  // chunk stated at 0xFFFFFFF0 bytes makes the walk step past the real data chunk, which is why
  // that case ends in kLoadNoData.
  const BadCase cases[] = {
      {"empty file", "", kLoadNotWave},
      {"RIFF tag only", "RIFF", kLoadNotWave},
      {"text", "hello, this is not a sound at all\n", kLoadNotWave},
      {"RIFF of another form", "RIFF" + Le32(4) + "AVI ", kLoadNotWave},
      {"no fmt chunk", Riff(data), kLoadNoFormat},
      {"fmt stated past the end", Riff(ChunkStated("fmt ", 100, FmtBody(1, 1, 44100, 16))), kLoadShortFormat},
      {"no data chunk", Riff(fmt + Chunk("LIST", "INFOabcd")), kLoadNoData},
      {"chunk before data runs past the end", Riff(fmt + ChunkStated("junk", 0xFFFFFFF0u, "xx") + data), kLoadNoData},
      {"zero channels", Riff(Chunk("fmt ", FmtBody(1, 0, 44100, 16, 2)) + data), kLoadRefused},
      {"three channels", Riff(Chunk("fmt ", FmtBody(1, 3, 44100, 16)) + Data16({1, 2, 3})), kLoadRefused},
      {"zero rate", Riff(Chunk("fmt ", FmtBody(1, 1, 0, 16)) + data), kLoadRefused},
      {"absurd block align", Riff(Chunk("fmt ", FmtBody(1, 1, 44100, 16, 60000)) + data), kLoadRefused},
      {"12-bit samples", Riff(Chunk("fmt ", FmtBody(1, 1, 44100, 12, 2)) + data), kLoadRefused},
      {"ADPCM is not ours to play", Riff(Chunk("fmt ", FmtBody(0x11, 1, 44100, 4, 256)) + data), kLoadRefused},
      {"64-bit float", Riff(Chunk("fmt ", FmtBody(3, 1, 44100, 64)) + Chunk("data", std::string(16, 0))), kLoadRefused},
      {"empty data", Riff(fmt + Chunk("data", "")), kLoadRefused},
      {"data shorter than a frame", Riff(Chunk("fmt ", FmtBody(1, 2, 44100, 16)) + Chunk("data", "ab")), kLoadRefused},
      {"extensible record cut short", Riff(Chunk("fmt ", FmtBody(0xFFFE, 1, 44100, 16) + Le16(0))) + data, kLoadRefused},
  };
  // The pointer starts null in each pass, and the second check demands it is still null after the
  // failed decode.
  for (const BadCase& c : cases) {
    std::unique_ptr<SampleBuffer> sample;
    EXPECT_EQ(Decode(c.image, &sample), c.code) << c.name;
    EXPECT_EQ(sample, nullptr) << c.name;
  }
}

// A chunk before "data" that holds the bytes "da" must not be mistaken for
// the data: the samples come from the data chunk found by walking.
TEST(WaveReader, ListChunkBeforeDataLoadsTheDataChunk) {
  // The LIST body is 8 bytes of INFO and IART, a 4-byte size and 8 bytes of text, so the chunk has
  // an even size and needs no pad.
  std::string list = Chunk("LIST", "INFOIART" + Le32(8) + "Sundance");  // "da" inside
  std::string image = Riff(Fmt16Mono() + list + Data16({100, -200, 300}));
  std::unique_ptr<SampleBuffer> sample;
  ASSERT_EQ(Decode(image, &sample), kLoadOk);
  ASSERT_EQ(sample->frames, 3u);
  // The samples come out little-endian: 100 gives 0x64 0x00, -200 is 0xFF38 and gives 0x38 0xFF,
  // and 300 is 0x012C and gives 0x2C 0x01. That is 6 bytes, or 3 frames at 2 bytes each.
  EXPECT_EQ(sample->data, std::vector<uint8_t>({100, 0, 0x38, 0xFF, 0x2C, 0x01}));
}

// Every image below must load the same two frames, 7 and 8. This holds whether "data" comes before
// "fmt ", whether an odd chunk has its pad byte or not, whatever the RIFF size says, and when
// another chunk comes before the RIFF header.
TEST(WaveReader, ChunksInAnyOrderAndOddSizes) {
  const std::string data = Data16({7, 8});
  struct Case {
    const char* name;
    std::string image;
  };
  const Case cases[] = {
      {"data before fmt", Riff(data + Fmt16Mono())},
      {"odd chunk padded", Riff(Chunk("odd ", "abc") + Fmt16Mono() + data)},
      {"odd chunk without its pad byte", Riff(Chunk("odd ", "abc", false) + Fmt16Mono() + data)},
      {"RIFF size far too small", "RIFF" + Le32(4) + "WAVE" + Fmt16Mono() + data},
      {"RIFF size far too large", "RIFF" + Le32(0xFFFFFFF0u) + "WAVE" + Fmt16Mono() + data},
      {"another chunk before RIFF", Chunk("JUNK", "xyz!") + Riff(Fmt16Mono() + data)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<SampleBuffer> sample;
    ASSERT_EQ(Decode(c.image, &sample), kLoadOk) << c.name;
    EXPECT_EQ(sample->frames, 2u) << c.name;
    EXPECT_EQ(sample->data, std::vector<uint8_t>({7, 0, 8, 0})) << c.name;
  }
}

// The frame count is the data size divided by the block. For 24-bit mono that is 6 / 3 = 2, for
// 32-bit stereo 16 / 8 = 2, and for extensible 24-bit stereo 12 / 6 = 2. The buffer keeps as many
// bytes as the chunk holds, so 8-bit data stays 3 bytes.
TEST(WaveReader, FormatsKeepTheirEncodingRateAndChannels) {
  struct Case {
    const char* name;
    std::string fmt;
    std::string data;
    SampleEncoding encoding;
    int channels;
    uint32_t frames;
  };
  float half = 0.5f;
  std::string floatBytes(4, 0);
  // Copies the float's in-memory bytes into the 4-byte string, to serve as one float32 sample.
  std::memcpy(&floatBytes[0], &half, 4);
  const Case cases[] = {
      {"8-bit mono", FmtBody(1, 1, 11025, 8), "\x80\x90\xA0", SampleEncoding::kU8, 1, 3},
      {"16-bit stereo", FmtBody(1, 2, 48000, 16), Pcm16({1, 2, 3, 4}), SampleEncoding::kS16, 2, 2},
      {"24-bit mono", FmtBody(1, 1, 96000, 24), std::string("\x01\x02\x03\x04\x05\x06", 6), SampleEncoding::kS24, 1, 2},
      {"32-bit stereo", FmtBody(1, 2, 44100, 32), std::string(16, 1), SampleEncoding::kS32, 2, 2},
      {"float mono", FmtBody(3, 1, 44100, 32), floatBytes + floatBytes, SampleEncoding::kF32, 1, 2},
      {"extensible 24-bit", ExtensibleBody(1, 2, 48000, 24), std::string(12, 2), SampleEncoding::kS24, 2, 2},
      {"extensible float", ExtensibleBody(3, 1, 44100, 32), floatBytes, SampleEncoding::kF32, 1, 1},
      {"fmt with extra bytes", FmtBody(1, 1, 22050, 16) + Le16(0), Pcm16({5}), SampleEncoding::kS16, 1, 1},
      {"old 14-byte record", FmtBody(1, 1, 22050, 16).substr(0, 14), Pcm16({5, 6}), SampleEncoding::kS16, 1, 2},
  };
  for (const Case& c : cases) {
    std::unique_ptr<SampleBuffer> sample;
    ASSERT_EQ(Decode(Riff(Chunk("fmt ", c.fmt) + Chunk("data", c.data)), &sample), kLoadOk) << c.name;
    EXPECT_EQ(sample->encoding, c.encoding) << c.name;
    EXPECT_EQ(sample->channels, c.channels) << c.name;
    EXPECT_EQ(sample->frames, c.frames) << c.name;
    EXPECT_EQ(sample->totalFrames, c.frames) << c.name;
    EXPECT_EQ(sample->data.size(), c.data.size()) << c.name;
  }
}

// Stated 20 bytes at a block of 2 means 10 frames. Only 6 bytes are present, so frames is 3 and
// totalFrames counts the 7 silent ones too.
TEST(WaveReader, DataLongerThanTheFileLoadsWhatTheFileHoldsThenSilence) {
  // Stated 10 frames, 3 in the file: 3 sounding frames, 10 in all.
  std::string image = Riff(Fmt16Mono() + ChunkStated("data", 20, Pcm16({1, 2, 3})));
  std::unique_ptr<SampleBuffer> sample;
  ASSERT_EQ(Decode(image, &sample), kLoadOk);
  EXPECT_EQ(sample->frames, 3u);
  EXPECT_EQ(sample->totalFrames, 10u);
  EXPECT_EQ(sample->data.size(), 6u);
  // A stated size no buffer could have (a stream whose writer never filled
  // it in) counts as what the file holds.
  image = Riff(Fmt16Mono() + ChunkStated("data", 0xFFFFFFFFu, Pcm16({1, 2, 3, 4})));
  ASSERT_EQ(Decode(image, &sample), kLoadOk);
  EXPECT_EQ(sample->frames, 4u);
  EXPECT_EQ(sample->totalFrames, 4u);
  // A partial last frame is left out.
  image = Riff(Chunk("fmt ", FmtBody(1, 2, 44100, 16)) + Chunk("data", Pcm16({1, 2, 3})));
  ASSERT_EQ(Decode(image, &sample), kLoadOk);
  EXPECT_EQ(sample->frames, 1u);
}

// The RIFF size 11061 is 4 for "WAVE", plus 8 + 16 for "fmt ", plus 8 + 11025 for "data". The byte
// rate equals the rate because the block is one byte.
TEST(WaveReader, SilenceImageIsOneSecondOf8BitMono) {
  std::vector<uint8_t> image = SilenceImage();
  ASSERT_EQ(image.size(), 44u + 11025u);
  const std::string header(reinterpret_cast<const char*>(image.data()), 44);
  EXPECT_EQ(header, "RIFF" + Le32(11061) + "WAVEfmt " + Le32(16) + Le16(1) + Le16(1) + Le32(11025) + Le32(11025) +
                        Le16(1) + Le16(8) + "data" + Le32(11025));
  // 128 is the midpoint of unsigned 8-bit samples, so every byte is silence.
  for (size_t i = 44; i < image.size(); ++i) ASSERT_EQ(image[i], 128) << i;
  std::unique_ptr<SampleBuffer> sample;
  ASSERT_EQ(DecodeWaveImage(image.data(), image.size(), &sample), kLoadOk);
  EXPECT_EQ(sample->encoding, SampleEncoding::kU8);
  EXPECT_EQ(sample->rate, 11025u);
  EXPECT_EQ(sample->frames, 11025u);
}

// Every truncation of a good file is handled inside the image.
TEST(WaveReader, EveryTruncationStaysInsideTheImage) {
  // The LIST body holds the word "data", so some prefixes end just after a tag that looks like a
  // data chunk.
  std::string image = Riff(Fmt16Mono() + Chunk("LIST", "INFOdata") + Data16({1, 2, 3, 4, 5}));
  for (size_t n = 0; n <= image.size(); ++n) {
    // Each prefix, 0 bytes up to the whole image, is copied into a buffer of exactly n bytes, so
    // the image ends where the cut does.
    std::vector<uint8_t> cut(image.begin(), image.begin() + static_cast<long>(n));
    std::unique_ptr<SampleBuffer> sample;
    int code = DecodeWaveImage(cut.data(), cut.size(), &sample);
    if (code == kLoadOk) {
      ASSERT_NE(sample, nullptr);
      // A successful load can never hold more sample bytes than the prefix itself.
      EXPECT_LE(sample->data.size(), n);
    } else {
      EXPECT_EQ(sample, nullptr);
    }
  }
}

}  // namespace
