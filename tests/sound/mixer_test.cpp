// The sound device: slots, voices and the mix, checked on the headless
// output, where frame n belongs to virtual time n / rate.
#include <gtest/gtest.h>

#include <cstring>

#include "sound/mixer_fixture.h"

namespace {

using namespace wav_maker;

TEST_F(Mixer, DeviceHasASmallBuffer) {
  EXPECT_EQ(SoundOutputRate(), 44100);
  EXPECT_LE(SoundBufferFrames(), 256);
  EXPECT_EQ(backend().AudioRate(), 44100);
  ShutdownSound();
  ASSERT_EQ(InitSound(kSoundRate22k), 1);
  EXPECT_EQ(SoundOutputRate(), 22050);
  EXPECT_LE(SoundBufferFrames(), 128);
  ShutdownSound();
  ASSERT_EQ(InitSound(kSoundRateDevice), 1);
  EXPECT_EQ(SoundOutputRate(), 44100);  // the headless device's own rate
}

// Frame = time × rate: 100000 µs × 44100 / 1000000 = 4410, so the ramp's value i + 1 must appear
// at frame 4410 + i.
TEST_F(Mixer, ASampleStartsOnTheFrameOfItsCall) {
  Put(1, Ramp(1000));
  RunTo(100000);  // 100 ms: frame 4410
  ASSERT_EQ(PlaySample(1), 1);
  RunTo(200000);
  EXPECT_EQ(FirstSound(), 4410);
  // Only 999 of the 1000 frames are compared because the last frame fades rather than holding its
  // value.
  for (int i = 0; i < 999; ++i) ASSERT_EQ(Left(4410 + static_cast<size_t>(i)), i + 1) << i;
  // Mono sounds on both sides; after its end (the last frame fades out) silence.
  EXPECT_EQ(Right(4410 + 500), 501);
  EXPECT_EQ(FirstSound(4410 + 1000), -1);
}

// 10000 µs is frame 441, so the second play lands on frame 441.
TEST_F(Mixer, PlayingAgainCutsTheSoundAndRestartsIt) {
  Put(2, Ramp(5000));
  ASSERT_EQ(PlaySample(2), 1);
  RunTo(10000);  // frame 441
  ASSERT_EQ(PlaySample(2), 1);
  RunTo(200000);
  // Frame 440 still carries the first play's 441st source frame. Had the first voice kept
  // sounding, frame 441 would read 442 + 1 = 443 instead of 1.
  EXPECT_EQ(Left(440), 441);
  EXPECT_EQ(Left(441), 1);  // from the start again, one voice only
  EXPECT_EQ(Left(442), 2);
  // The restarted ramp's 4999th value sits at 441 + 4998. Its 5000th frame is the faded one, so
  // silence is checked from 441 + 5000.
  EXPECT_EQ(Left(441 + 4998), 4999);
  EXPECT_EQ(FirstSound(441 + 5000), -1);
}

// 4410 frames at 44100 Hz last 100 ms, so the voice is still going at 50 ms and gone at 101 ms.
TEST_F(Mixer, StopSilencesAndIsSamplePlayingFollowsTheVoice) {
  Put(3, Ramp(4410));  // 100 ms
  EXPECT_EQ(IsSamplePlaying(3), 0);
  ASSERT_EQ(PlaySample(3), 1);
  EXPECT_EQ(IsSamplePlaying(3), 1);  // at once, before the mixer has run
  RunTo(50000);
  EXPECT_EQ(IsSamplePlaying(3), 1);
  RunTo(101000);
  EXPECT_EQ(IsSamplePlaying(3), 0);  // ran out

  ASSERT_EQ(PlaySample(3), 1);
  RunTo(120000);
  StopSample(3);
  EXPECT_EQ(IsSamplePlaying(3), 0);
  RunTo(300000);
  // 441 / 10000 is 44100 / 1000000 in integers, so 120000 µs gives frame 5292. The frame before it
  // must still sound, and nothing may sound from 5292 on: the stop takes effect on the frame of
  // its call.
  long stopFrame = 120000 * 441 / 10000;
  EXPECT_NE(Left(static_cast<size_t>(stopFrame) - 1), 0);
  EXPECT_EQ(FirstSound(static_cast<size_t>(stopFrame)), -1);
}

TEST_F(Mixer, EmptySlotsDoNothing) {
  // These slots are never filled by the fixture. 576 and 588 are the ends of the range that test
  // ChartSampleSlots shows holds no chart slot.
  const int slots[] = {0, 575, 576, 588, kSoundSlots - 1};
  for (int slot : slots) {
    EXPECT_EQ(PlaySample(slot), 0) << slot;
    EXPECT_EQ(PlaySampleSlowed(slot), 0) << slot;
    ScaleSampleRate(slot, 2.0f);
    StopSample(slot);
    EXPECT_EQ(IsSamplePlaying(slot), 0) << slot;
    EXPECT_EQ(IsSampleLoaded(slot), 0) << slot;
    EXPECT_EQ(SampleFrequency(slot), 0u) << slot;
  }
  // Numbers below zero and from kSoundSlots upward must give 0 or no effect through every call.
  const int outside[] = {-1, kSoundSlots, 100000};
  for (int slot : outside) {
    EXPECT_EQ(PlaySample(slot), 0) << slot;
    StopSample(slot);
    ScaleSampleRate(slot, 2.0f);
    EXPECT_EQ(IsSamplePlaying(slot), 0) << slot;
  }
  // None of the calls above may have left a voice that sounds later.
  RunTo(50000);
  EXPECT_EQ(FirstSound(), -1);
}

// Slowing multiplies by 0.625 and the next plain play by 1.6. 44100 × 0.625 = 27562.5 truncates to
// 27562, and 27562 × 1.6 = 44099.2 truncates to 44099, so the round trip loses 1 Hz. A second
// slowed play does not lower the rate again.
TEST_F(Mixer, SlowedTwiceLowersOnceAndTheNextPlayRestores) {
  Put(4, Ramp(100));
  ASSERT_EQ(SampleFrequency(4), 44100u);
  ASSERT_EQ(PlaySampleSlowed(4), 1);
  EXPECT_EQ(SampleFrequency(4), 27562u);  // trunc(44100 x 0.625)
  EXPECT_EQ(IsSampleSlowed(4), 1);
  ASSERT_EQ(PlaySampleSlowed(4), 1);
  EXPECT_EQ(SampleFrequency(4), 27562u);
  ASSERT_EQ(PlaySample(4), 1);
  EXPECT_EQ(SampleFrequency(4), 44099u);  // trunc(27562 x 1.6)
  EXPECT_EQ(IsSampleSlowed(4), 0);
}

TEST_F(Mixer, SlowedPlaySoundsAtTheLowerRate) {
  Put(4, Ramp(1000));
  ASSERT_EQ(PlaySampleSlowed(4), 1);
  RunTo(100000);
  // 1000 source frames at 27562 Hz last 1600 output frames.
  long end = FirstSound(0);
  // The play came before any mixing, so the ramp's first value sounds on frame 0.
  ASSERT_EQ(end, 0);
  size_t last = 0;
  for (size_t i = 0; i < Frames(); ++i) {
    if (Left(i) != 0) last = i;
  }
  // 1000 × 44100 / 27562 ≈ 1600.03. The margin of 2 frames leaves room for the faded last frame.
  EXPECT_NEAR(static_cast<double>(last), 1000.0 * 44100.0 / 27562.0, 2.0);
  // Linear interpolation between neighbours: frame 1 sits 0.625 along 1..2.
  EXPECT_EQ(Left(1), 2);  // 1.625 rounds to 2
  EXPECT_EQ(Left(8), 6);  // 8 x 0.625 = 5.0 -> sample index 5 holds 6
}

// The scale is 44100 × 1.5 = 66150. The slowed play and the following plain play each multiply the
// current frequency, so the scale survives them; the two truncations cost 2 Hz.
TEST_F(Mixer, TempoScaledSlotKeepsItsScaledRateAfterASlowedPlay) {
  Put(5, Ramp(100));
  ScaleSampleRate(5, 1.5f);
  EXPECT_EQ(SampleFrequency(5), 66150u);
  PlaySampleSlowed(5);
  EXPECT_EQ(SampleFrequency(5), 41343u);  // trunc(66150 x 0.625)
  PlaySample(5);
  EXPECT_EQ(SampleFrequency(5), 66148u);  // trunc(41343 x 1.6): the scaled rate, not the file's
}

// 192000 × 2 = 384000 is above the range, and 1e-9 leaves almost nothing, so both land on the
// limits. A slowed play from the minimum cannot go below it.
TEST_F(Mixer, FrequenciesAreClampedToWhatADeviceTakes) {
  Put(6, Ramp(100, 192000));
  ScaleSampleRate(6, 2.0f);
  EXPECT_EQ(SampleFrequency(6), kMaxFrequency);
  ScaleSampleRate(6, 1e-9f);
  EXPECT_EQ(SampleFrequency(6), kMinFrequency);
  PlaySampleSlowed(6);
  EXPECT_EQ(SampleFrequency(6), kMinFrequency);
  // The clamp is applied at install too, not only when the rate is scaled.
  Put(7, Ramp(10, 50));  // a file rate below the range
  EXPECT_EQ(SampleFrequency(7), kMinFrequency);
}

TEST_F(Mixer, ResamplesLinearly) {
  // 22050 Hz into 44.1 kHz: every other output frame lies halfway between two.
  Put(8, Wav16(1, 22050, {0, 100, 200, 300}));
  PlaySample(8);
  RunTo(10000);
  // With a step of 0.5 the even frames are the source values and the odd frames the midpoints.
  // Frame 7 lies halfway between the last value, 300, and silence past the end, giving 150.
  const int16_t expected[] = {0, 50, 100, 150, 200, 250, 300, 150, 0};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(Left(i), expected[i]) << i;
}

// The cases trace as follows: 8-bit 0xC0 is 192 − 128 = 64, × 256 = 16384. 24-bit 0x400000 keeps
// its top 16 bits, 0x4000 = 16384. 32-bit 0x20000000 shifted right by 16 is 0x2000 = 8192. The
// float −0.25 × 32768 = −8192. Mono appears on both sides.
TEST_F(Mixer, EveryEncodingMixesAtItsLevel) {
  float f = -0.25f;
  std::string fl(4, 0);
  std::memcpy(&fl[0], &f, 4);
  struct Case {
    const char* name;
    std::string fmt;
    std::string frame;  // repeated
    int16_t left;
    int16_t right;
  };
  const Case cases[] = {
      {"8-bit mono", FmtBody(1, 1, 44100, 8), "\xC0", 16384, 16384},
      {"8-bit stereo", FmtBody(1, 2, 44100, 8), "\x40\xC0", -16384, 16384},
      {"16-bit stereo", FmtBody(1, 2, 44100, 16), Le16(1000) + Le16(static_cast<uint16_t>(-2000)), 1000, -2000},
      {"24-bit mono", FmtBody(1, 1, 44100, 24), std::string("\x00\x00\x40", 3), 16384, 16384},
      {"32-bit stereo", FmtBody(1, 2, 44100, 32), Le32(0x20000000) + Le32(0xE0000000u), 8192, -8192},
      {"float mono", FmtBody(3, 1, 44100, 32), fl, -8192, -8192},
      {"extensible 24-bit stereo", ExtensibleBody(1, 2, 44100, 24), std::string("\x00\x00\x20\x00\x00\xE0", 6), 8192,
       -8192},
  };
  int slot = 10;
  for (const Case& c : cases) {
    std::string data;
    for (int i = 0; i < 64; ++i) data += c.frame;
    // Each case starts from a fresh device, and `start` marks where this case's output begins.
    // Frame 10 lies well inside the 64 repeated frames, away from both ends.
    ResetSound();
    ASSERT_EQ(InitSound(kSoundRate44k), 1);
    Put(slot, Riff(Chunk("fmt ", c.fmt) + Chunk("data", data)));
    size_t start = Frames();
    PlaySample(slot);
    RunTo(backend().MicroTime() + 10000);
    EXPECT_EQ(Left(start + 10), c.left) << c.name;
    EXPECT_EQ(Right(start + 10), c.right) << c.name;
    ++slot;
  }
}

// At frame 10 only the two mono voices sound: 12000 + 15000 = 27000. The stereo voice starts at
// frame 44 (1000 µs), so frame 50 is 27000 − 30000 = −3000 on both sides.
TEST_F(Mixer, VoicesAddUpAndClip) {
  Put(20, Wav16(1, 44100, Constant(100, 12000)));
  Put(21, Wav16(1, 44100, Constant(100, 15000)));
  Put(22, Wav16(2, 44100, Constant(100, -30000, 2)));
  PlaySample(20);
  PlaySample(21);
  RunTo(1000);  // frame 44
  PlaySample(22);
  RunTo(10000);
  EXPECT_EQ(Left(10), 27000);
  EXPECT_EQ(Left(50), -3000);
  EXPECT_EQ(Left(50), Right(50));
  // Two loud voices together clip instead of wrapping.
  ResetSound();
  ASSERT_EQ(InitSound(kSoundRate44k), 1);
  Put(20, Wav16(1, 44100, Constant(100, 30000)));
  Put(21, Wav16(1, 44100, Constant(100, 30000)));
  Put(22, Wav16(1, 44100, Constant(100, -30000)));
  Put(23, Wav16(1, 44100, Constant(100, -30000)));
  size_t start = Frames();
  PlaySample(20);
  PlaySample(21);
  // 30000 + 30000 must saturate at 32767, not wrap to a negative value. The second pair, started
  // after the first pair is stopped at the same instant, must likewise floor at −32768.
  RunTo(backend().MicroTime() + 1000);
  size_t mid = Frames();
  PlaySample(22);
  PlaySample(23);
  StopSample(20);
  StopSample(21);
  RunTo(backend().MicroTime() + 1000);
  EXPECT_EQ(Left(start + 5), 32767);
  EXPECT_EQ(Left(mid + 5), -32768);
}

TEST_F(Mixer, SilentTailKeepsTheSamplePlaying) {
  // 10 frames stated, 3 held: sound for 3 frames, then silence while it "plays".
  Put(30, Riff(Chunk("fmt ", FmtBody(1, 1, 100, 16)) + ChunkStated("data", 20, Pcm16({5000, 5000, 5000}))));
  PlaySample(30);  // 100 Hz: 10 frames last 100 ms
  RunTo(50000);
  EXPECT_EQ(IsSamplePlaying(30), 1);
  // At 100 Hz each source frame spans 441 output frames, so sound must end by frame 3 × 441. The
  // extra frame leaves room for the fade.
  EXPECT_EQ(FirstSound(3 * 441 + 1), -1);
  RunTo(101000);
  EXPECT_EQ(IsSamplePlaying(30), 0);
}

TEST_F(Mixer, ChartSampleNumbersMapToSlots) {
  const struct {
    int number;
    int slot;
  } cases[] = {{0, 0}, {1, 1}, {575, 575}, {576, 589}, {577, 590}, {1295, 1308}, {-1, -1}, {1296, -1}};
  for (const auto& c : cases) EXPECT_EQ(ChartSampleSlot(c.number), c.slot) << c.number;
  EXPECT_EQ(kSoundSlots, 1309);
  // Every number has its own slot, and none is a system or unused slot.
  std::vector<int> used(kSoundSlots, 0);
  // The counter rejects any slot reached twice, so the mapping is one to one over every chart
  // number.
  for (int n = 0; n < kChartSampleNumbers; ++n) {
    int slot = ChartSampleSlot(n);
    ASSERT_TRUE(IsChartSlot(slot)) << n;
    ASSERT_EQ(used[static_cast<size_t>(slot)]++, 0) << n;
  }
  for (int slot = 576; slot < 589; ++slot) EXPECT_FALSE(IsChartSlot(slot)) << slot;
}

TEST_F(Mixer, ExtraSlotsSoundAndAreReleasedWithTheChart) {
  // Number 1295 is the highest chart number, so this is the last slot.
  const int zz = ChartSampleSlot(1295);
  Put(zz, Ramp(100));
  Put(0, Ramp(100));
  Put(kFirstSystemSlot, Ramp(100));
  Put(kSilenceSlot, Ramp(100));
  ASSERT_EQ(PlaySample(zz), 1);
  RunTo(5000);
  EXPECT_EQ(Left(0), 1);
  PlaySample(zz);
  PlaySample(kFirstSystemSlot);
  // Only chart slots are stopped; the system slot's voice carries on.
  StopChartSamples();
  EXPECT_EQ(IsSamplePlaying(zz), 0);
  EXPECT_EQ(IsSamplePlaying(kFirstSystemSlot), 1);
  // Releasing empties chart slots, slot 0 among them, while the system and silence slots keep
  // their samples. A play on a released slot then returns 0.
  ReleaseChartSamples();
  EXPECT_EQ(IsSampleLoaded(zz), 0);
  EXPECT_EQ(IsSampleLoaded(0), 0);
  EXPECT_EQ(IsSampleLoaded(kFirstSystemSlot), 1);
  EXPECT_EQ(IsSampleLoaded(kSilenceSlot), 1);
  EXPECT_EQ(PlaySample(zz), 0);
}

TEST_F(Mixer, ReplacingASoundingSampleStopsTheOldOne) {
  Put(40, Wav16(1, 44100, Constant(4410, 700)));
  PlaySample(40);
  RunTo(10000);
  // Installing over a sounding slot at 10000 µs (frame 441) ends its voice at once. Frame 440
  // keeps the old level and frame 441 is silent.
  Put(40, Wav16(1, 44100, Constant(4410, 300)));
  EXPECT_EQ(IsSamplePlaying(40), 0);
  RunTo(20000);
  EXPECT_EQ(Left(440), 700);
  EXPECT_EQ(Left(441), 0);
  // The new sample starts at 20000 µs, which is frame 882.
  PlaySample(40);
  RunTo(30000);
  EXPECT_EQ(Left(882), 300);
}

TEST_F(Mixer, WithoutADeviceNothingStarts) {
  Put(41, Ramp(100));
  ShutdownSound();
  EXPECT_EQ(IsSampleLoaded(41), 0);  // shutting down releases every slot
  // A slot can be filled with no device, but nothing can be played from it.
  Put(41, Ramp(100));
  EXPECT_EQ(PlaySample(41), 0);
  EXPECT_EQ(IsSamplePlaying(41), 0);
}

TEST_F(Mixer, MixesWhatItIsAskedForWhateverTheBufferSize) {
  Put(42, Ramp(3000));
  PlaySample(42);
  std::vector<int16_t> out(2 * 3000);
  // Output is interleaved left and right, so frame i's left side is out[2 × i]. The buffer is at
  // most 256 frames, so 3000 frames needs several internal passes that must join without a gap.
  // The faded last frame is not checked.
  MixAudio(out.data(), 3000);  // more than one internal chunk
  for (int i = 0; i < 2999; ++i) ASSERT_EQ(out[static_cast<size_t>(2 * i)], i + 1) << i;
}

}  // namespace
