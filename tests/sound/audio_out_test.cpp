// The headless audio output: timed from virtual time 0 and written as WAV.
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "sound/wav_maker.h"
#include "test_support.h"

namespace {

void Ones(void*, int16_t* out, int frames, int64_t) {
  for (int i = 0; i < 2 * frames; ++i) out[i] = 1;
}

TEST(AudioOut, ADeviceOpenedLaterContinuesTheOutputWithSilence) {
  plat::HeadlessBackend b;
  b.WaitUntil(10000);  // 10 ms before any device
  ASSERT_TRUE(b.OpenAudio(22050, 128, &Ones, nullptr, nullptr));
  b.WaitUntil(20000);
  ASSERT_EQ(b.AudioOutput().size(), 2u * 441);
  // Opened at 10 ms, frame 220.5: frames 0..219 are the silence before it.
  EXPECT_EQ(b.AudioOutput()[0], 0);
  EXPECT_EQ(b.AudioOutput()[2 * 219 + 1], 0);
  EXPECT_EQ(b.AudioOutput()[2 * 220], 1);
  EXPECT_EQ(b.AudioOutput()[2 * 440 + 1], 1);
  b.CloseAudio();
  b.WaitUntil(30000);  // closed: nothing rendered
  ASSERT_TRUE(b.OpenAudio(22050, 128, &Ones, nullptr, nullptr));
  b.WaitUntil(40000);
  ASSERT_EQ(b.AudioOutput().size(), 2u * 882);
  EXPECT_EQ(b.AudioOutput()[2 * 500], 0);
  EXPECT_EQ(b.AudioOutput()[2 * 700], 1);
}

TEST(AudioOut, WritesTheOutputAsA16BitStereoWav) {
  testing_support::TempDir dir;
  plat::HeadlessBackend b;
  ASSERT_TRUE(b.OpenAudio(44100, 256, &Ones, nullptr, nullptr));
  b.WaitUntil(1000);  // 44 frames
  ASSERT_TRUE(b.WriteAudioWav(dir.path() + "out.wav"));
  using namespace wav_maker;
  std::string data;
  for (int i = 0; i < 2 * 44; ++i) data += Le16(1);
  EXPECT_EQ(testing_support::ReadFile(dir.path() + "out.wav"),
            Riff(Chunk("fmt ", FmtBody(1, 2, 44100, 16)) + Chunk("data", data)));
  EXPECT_FALSE(b.WriteAudioWav(dir.path() + "no/such/folder/out.wav"));
}

}  // namespace
