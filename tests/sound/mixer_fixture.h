// The mixer tests' fixture: a headless device at 44.1 kHz whose output shows
// which frame sounds when (frame n belongs to virtual time n / rate).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sound/sample_load.h"
#include "sound/sound.h"
#include "sound/wav_maker.h"
#include "test_support.h"

// Fills a slot from a hand-made WAV image.
inline void PutImage(int slot, const std::string& image) {
  std::unique_ptr<SampleBuffer> sample;
  ASSERT_EQ(DecodeWaveImage(reinterpret_cast<const uint8_t*>(image.data()), image.size(), &sample), kLoadOk);
  InstallSample(slot, sample.release());
}

// 1, 2, 3, ... as 16-bit mono: the output shows which frame of the sample
// sounds when.
inline std::string Ramp(int frames, uint32_t rate = 44100) {
  std::vector<int16_t> v;
  for (int i = 0; i < frames; ++i) v.push_back(static_cast<int16_t>(i + 1));
  return wav_maker::Wav16(1, rate, v);
}

// The first frame at or after `from` whose left side is not silent; -1 if none.
inline long FirstSoundIn(const std::vector<int16_t>& out, size_t from) {
  for (size_t i = from; 2 * i < out.size(); ++i) {
    if (out[2 * i] != 0) return static_cast<long>(i);
  }
  return -1;
}

// A headless device at 44.1 kHz with every slot empty, put back afterwards.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSound();
    ASSERT_EQ(InitSound(kSoundRate44k), 1);
  }
  void TearDown() override { ResetSound(); }

  plat::HeadlessBackend& backend() { return scope_.backend(); }

  void Put(int slot, const std::string& image) { PutImage(slot, image); }

  // Runs virtual time to `us`.
  void RunTo(uint64_t us) { backend().WaitUntil(us); }

  int16_t Left(size_t frame) { return backend().AudioOutput().at(2 * frame); }
  int16_t Right(size_t frame) { return backend().AudioOutput().at(2 * frame + 1); }
  size_t Frames() { return backend().AudioOutput().size() / 2; }

  // The first frame at or after `from` whose left side is not silent; -1 if none.
  long FirstSound(size_t from = 0) { return FirstSoundIn(backend().AudioOutput(), from); }

  testing_support::HeadlessScope scope_;
};
