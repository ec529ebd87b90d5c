// MIDI background music: the file reader, and the sequence played by the
// synthesizer into the headless output.
#include <gtest/gtest.h>

#include <optional>
#include <cmath>
#include <cstdlib>

#include "platform/files.h"
#include "sound/midi.h"
#include "sound/sound.h"
#include "test_support.h"

namespace {

std::string Be16(uint32_t v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }
std::string Be32(uint32_t v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }

std::string VarLen(uint32_t v) {
  std::string s(1, static_cast<char>(v & 0x7F));
  while (v >>= 7) s.insert(s.begin(), static_cast<char>(0x80 | (v & 0x7F)));
  return s;
}

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int x : b) s.push_back(static_cast<char>(x));
  return s;
}

std::string Tempo(uint32_t delta, uint32_t usPerQuarter) {
  return VarLen(delta) + Bytes({0xFF, 0x51, 0x03}) + Bytes({static_cast<int>(usPerQuarter >> 16),
                                                           static_cast<int>((usPerQuarter >> 8) & 0xFF),
                                                           static_cast<int>(usPerQuarter & 0xFF)});
}
std::string EndOfTrack() { return Bytes({0x00, 0xFF, 0x2F, 0x00}); }

std::string Smf(uint16_t format, uint16_t division, const std::vector<std::string>& tracks) {
  std::string s = "MThd" + Be32(6) + Be16(format) + Be16(static_cast<uint32_t>(tracks.size())) + Be16(division);
  for (const std::string& t : tracks) s += "MTrk" + Be32(static_cast<uint32_t>(t.size())) + t;
  return s;
}

bool Parse(const std::string& file, MidiSequence* seq) {
  return ParseMidiFile(reinterpret_cast<const uint8_t*>(file.data()), file.size(), seq);
}

// One piano note on channel 0 from `startTicks` for `lengthTicks` (96 per
// quarter note at 120 beats per minute: 192 ticks a second).
std::string OneNote(uint32_t startTicks, uint32_t lengthTicks, int key = 60) {
  std::string track = VarLen(0) + Bytes({0xC0, 0}) + VarLen(startTicks) + Bytes({0x90, key, 100}) +
                      VarLen(lengthTicks) + Bytes({0x80, key, 0}) + EndOfTrack();
  return Smf(0, 96, {track});
}

TEST(MidiFile, TempoChangesAndRunningStatus) {
  std::string conductor = Tempo(0, 500000) + Tempo(96, 250000) + EndOfTrack();
  std::string notes = VarLen(0) + Bytes({0x90, 60, 100}) + VarLen(96) + Bytes({62, 100}) +  // running status
                      VarLen(96) + Bytes({0x80, 60, 0}) + VarLen(0) + Bytes({0xF0, 0x02, 0x01, 0xF7}) +
                      VarLen(10) + Bytes({0xC5, 7}) + EndOfTrack();
  MidiSequence seq;
  ASSERT_TRUE(Parse(Smf(1, 96, {conductor, notes}), &seq));
  ASSERT_EQ(seq.events.size(), 4u);
  EXPECT_EQ(seq.events[0].timeUs, 0u);
  EXPECT_EQ(seq.events[1].timeUs, 500000u);  // one quarter at 120 bpm
  EXPECT_EQ(seq.events[1].status, 0x90);
  EXPECT_EQ(seq.events[1].data1, 62);
  EXPECT_EQ(seq.events[2].timeUs, 750000u);  // then one at 240 bpm
  EXPECT_EQ(seq.events[2].status, 0x80);
  EXPECT_EQ(seq.events[3].status, 0xC5);
  EXPECT_EQ(seq.events[3].data1, 7);
  EXPECT_EQ(seq.events[3].timeUs, 750000u + 10 * 250000u / 96);
}

TEST(MidiFile, SmpteDivisionAndSequentialPatterns) {
  // 25 frames of 40 ticks: 1000 ticks a second.
  uint16_t smpte = static_cast<uint16_t>(((256 - 25) << 8) | 40);
  MidiSequence seq;
  ASSERT_TRUE(Parse(Smf(0, smpte, {VarLen(500) + Bytes({0x90, 60, 1}) + EndOfTrack()}), &seq));
  ASSERT_EQ(seq.events.size(), 1u);
  EXPECT_EQ(seq.events[0].timeUs, 500000u);
  // Format 2: the second pattern follows the first.
  std::string a = VarLen(0) + Bytes({0x90, 60, 1}) + VarLen(96) + Bytes({0x80, 60, 0}) + EndOfTrack();
  ASSERT_TRUE(Parse(Smf(2, 96, {a, a}), &seq));
  ASSERT_EQ(seq.events.size(), 4u);
  EXPECT_EQ(seq.events[2].timeUs, 500000u);
  EXPECT_EQ(seq.lengthUs, 1000000u);
}

TEST(MidiFile, DamagedFiles) {
  MidiSequence seq;
  const std::string notMidi[] = {"", "MThd", "RIFF....", "MThd" + Be32(6) + Be16(0) + Be16(1) + Be16(0),
                                 "MThd" + Be32(600) + Be16(0) + Be16(1) + Be16(96)};
  for (const std::string& f : notMidi) EXPECT_FALSE(Parse(f, &seq)) << f.size();
  // A track cut in the middle keeps the events before the cut.
  std::string track = VarLen(0) + Bytes({0x90, 60, 100}) + VarLen(96) + Bytes({0x80, 60});
  ASSERT_TRUE(Parse(Smf(0, 96, {track}), &seq));
  EXPECT_EQ(seq.events.size(), 1u);
  // Data bytes with no status before them end the track.
  ASSERT_TRUE(Parse(Smf(0, 96, {VarLen(0) + Bytes({60, 100}) + EndOfTrack()}), &seq));
  EXPECT_EQ(seq.events.size(), 0u);
  // A track stated longer than the file is read as far as it goes.
  std::string file = "MThd" + Be32(6) + Be16(0) + Be16(1) + Be16(96) + "MTrk" + Be32(1000) + VarLen(0) +
                     Bytes({0x90, 61, 100});
  ASSERT_TRUE(Parse(file, &seq));
  EXPECT_EQ(seq.events.size(), 1u);
}

// The sequence sounds in the headless output at its own times.
class MidiPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string font;
    if (!FindSoundFont(&font)) GTEST_SKIP() << "no General MIDI soundfont (timgm6mb-soundfont)";
    ResetSound();
    ASSERT_EQ(InitSound(kSoundRate44k), 1);
    in_.emplace(dir_.path());
    ASSERT_TRUE(in_->entered());
  }
  void TearDown() override {
    in_.reset();
    ResetSound();
  }
  const std::vector<int16_t>& Out() { return scope_.backend().AudioOutput(); }
  // First frame at or after `from` louder than a whisper; -1 if none.
  long FirstSound(size_t from, size_t to) {
    for (size_t i = from; i < to && 2 * i + 1 < Out().size(); ++i) {
      if (std::abs(Out()[2 * i]) > 8 || std::abs(Out()[2 * i + 1]) > 8) return static_cast<long>(i);
    }
    return -1;
  }
  double Rms(size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(Out()[2 * i]) * Out()[2 * i];
    return std::sqrt(sum / static_cast<double>(to - from));
  }

  testing_support::HeadlessScope scope_;
  testing_support::TempDir dir_;
  std::optional<testing_support::InDirectory> in_;
};

TEST_F(MidiPlay, NotesSoundAtTheirTimesAndStopCuts) {
  dir_.Write("Song.MID", OneNote(96, 192));  // from 0.5 s to 1.5 s
  ASSERT_EQ(OpenMidi("song.mid"), 1);
  EXPECT_EQ(IsMidiOpen(), 1);
  ASSERT_EQ(PlayMidi(), 1);
  scope_.backend().WaitUntil(1000000);
  long start = FirstSound(0, 44100);
  ASSERT_GE(start, 22050);
  EXPECT_LT(start, 22050 + 441);  // within 10 ms of its time
  EXPECT_GT(Rms(22050 + 2205, 44100), 300.0);
  ASSERT_EQ(StopMidi(), 1);  // "stop ... from 0": silence, back at the start
  scope_.backend().WaitUntil(2000000);
  EXPECT_LT(Rms(44100 + 22050, 88200), 30.0);  // the reverb has died away
  // Playing again starts from the beginning: the note comes 0.5 s later.
  ASSERT_EQ(PlayMidi(), 1);
  scope_.backend().WaitUntil(3000000);
  long again = FirstSound(88200 + 4410, 132300);
  EXPECT_GE(again, 88200 + 22050);
  EXPECT_LT(again, 88200 + 22050 + 441);
}

TEST_F(MidiPlay, ASecondOpenClosesTheFirst) {
  dir_.Write("a.mid", OneNote(0, 96, 60));
  dir_.Write("b.mid", OneNote(192, 96, 72));  // at 1 s
  ASSERT_EQ(OpenMidi("a.mid"), 1);
  ASSERT_EQ(OpenMidi("b.mid"), 1);
  ASSERT_EQ(PlayMidi(), 1);
  scope_.backend().WaitUntil(2000000);
  long start = FirstSound(0, 88200);
  EXPECT_GE(start, 44100);  // b's note, not a's at 0
  EXPECT_LT(start, 44100 + 441);
}

TEST_F(MidiPlay, FailuresReturnZeroAndTheGameGoesOn) {
  dir_.Write("text.mid", "this is no MIDI file");
  EXPECT_EQ(PlayMidi(), 0);  // nothing open
  EXPECT_EQ(StopMidi(), 0);
  EXPECT_EQ(OpenMidi("missing.mid"), 0);
  EXPECT_EQ(OpenMidi("text.mid"), 0);
  EXPECT_EQ(OpenMidi(""), 0);
  EXPECT_EQ(IsMidiOpen(), 0);
  CloseAllMidi();
  dir_.Write("ok.mid", OneNote(0, 96));
  ASSERT_EQ(OpenMidi("ok.mid"), 1);
  EXPECT_EQ(OpenMidi("missing.mid"), 0);  // the first was closed all the same
  EXPECT_EQ(IsMidiOpen(), 0);
  EXPECT_EQ(PlayMidi(), 0);
  scope_.backend().WaitUntil(500000);
  EXPECT_EQ(FirstSound(0, 22050), -1);
}

// A tune made into a MIDI file by another program (csvmidi, from the text in
// tests/fixtures): 8 bars at 120 bpm, so 16 s of music from when it starts.
TEST_F(MidiPlay, ATuneMadeByAnotherProgram) {
  if (std::system("command -v csvmidi >/dev/null 2>&1") != 0) GTEST_SKIP() << "midicsv is not installed";
  std::string mid = dir_.path() + "tune.mid";
  ASSERT_EQ(std::system(("csvmidi " PULSORIA_FIXTURES "/tune.csv '" + mid + "'").c_str()), 0);
  scope_.backend().WaitUntil(200000);
  ASSERT_EQ(OpenMidi("TUNE.MID"), 1);
  ASSERT_EQ(PlayMidi(), 1);
  scope_.backend().WaitUntil(19000000);
  const size_t start = 8820;  // 0.2 s
  long first = FirstSound(0, 44100);
  EXPECT_GE(first, static_cast<long>(start));
  EXPECT_LT(first, static_cast<long>(start) + 441);
  // Every half second of the tune sounds; two seconds after its end it is quiet.
  for (size_t t = start; t + 22050 <= start + 16 * 44100; t += 22050) {
    EXPECT_GT(Rms(t, t + 22050), 300.0) << "at frame " << t;
  }
  EXPECT_LT(Rms(start + 18 * 44100, start + 18 * 44100 + 22050), 1.0);
}

TEST_F(MidiPlay, WithoutASoundfontMidiIsSilentlyOff) {
  dir_.Write("ok.mid", OneNote(0, 96));
  ResetSound();  // the synthesizer is made at the first open
  ASSERT_EQ(InitSound(kSoundRate44k), 1);
  ASSERT_EQ(setenv("PULSORIA_SOUNDFONT", (dir_.path() + "none.sf2").c_str(), 1), 0);
  std::string font;
  EXPECT_FALSE(FindSoundFont(&font));
  EXPECT_EQ(OpenMidi("ok.mid"), 0);
  EXPECT_EQ(PlayMidi(), 0);
  unsetenv("PULSORIA_SOUNDFONT");
  EXPECT_EQ(OpenMidi("ok.mid"), 1);
}

}  // namespace

namespace {

// The sequence's clock starts at the frame of its time, whatever the device
// buffers: silence up to that frame, and from it the note's onset (the first
// frame of the synthesizer's chorus-coloured output past a level of 50) always
// the same number of frames in.
TEST_F(MidiPlay, StartsAtTheFrameOfItsTime) {
  dir_.Write("note.mid", OneNote(0, 96));
  ASSERT_EQ(OpenMidi("note.mid"), 1);
  const uint64_t times[] = {250001, 3333337, 6500999, 9400011};  // far apart: the synthesizer is quiet again
  long firstOnset = -1;
  for (uint64_t t : times) {
    scope_.backend().WaitUntil(t - 5000);
    const size_t from = Out().size() / 2;
    ASSERT_EQ(PlayMidiAt(t), 1) << t;
    const size_t frame = static_cast<size_t>(OutputFrameAt(t) + OutputLatencyFrames());
    scope_.backend().WaitUntil(t + 200000);
    ASSERT_EQ(StopMidi(), 1);
    for (size_t i = from; i < frame; ++i) ASSERT_EQ(Out()[2 * i], 0) << t << " at frame " << i;
    size_t onset = frame;
    while (2 * onset < Out().size() && std::abs(Out()[2 * onset]) < 50) ++onset;
    if (firstOnset < 0) firstOnset = static_cast<long>(onset - frame);
    EXPECT_EQ(static_cast<long>(onset - frame), firstOnset) << t;
    EXPECT_LT(firstOnset, 441) << "the note at the sequence's start";
  }
  EXPECT_EQ(LateStarts(), 0u);
}

}  // namespace
