// LoadSample and LoadSamples on files: names through the resolver, the three
// roads, every failure code, and sound files made by other programs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "config/settings.h"
#include "platform/files.h"
#include "app/convert_sound.h"
#include "sound/sample_load.h"
#include "sound/sound.h"
#include "sound/sound_folder.h"
#include "sound/wav_maker.h"
#include "test_support.h"

namespace {

using namespace wav_maker;

// Files written here load by their bare name, as every test below does.
class Loading : public SoundFolderTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) { return dir_.Write(name, bytes); }
};

// `command -v` exits 0 only when sox is on the PATH. Tests that need sox skip without it.
bool HaveSox() { return std::system("command -v sox >/dev/null 2>&1") == 0; }

// Makes a sound file with sox (from the Debian package scripts/setup-deps installs).
bool Sox(const std::string& args) { return std::system(("sox " + args + " 2>/dev/null").c_str()) == 0; }

// A constant value lets a test tell which file ended up in a slot by reading its first frame.
std::string Good(int16_t value = 1000, int frames = 100) { return Wav16(1, 44100, Constant(frames, value)); }

TEST_F(Loading, EveryFailureCode) {
  Write("good.wav", Good());
  Write("empty.wav", "");
  Write("text.wav", "not a sound\r\n");
  Write("nofmt.wav", Riff(Chunk("data", Pcm16({1, 2}))));
  // The fmt chunk states 40 bytes but holds fewer.
  Write("shortfmt.wav", Riff(ChunkStated("fmt ", 40, FmtBody(1, 1, 44100, 16))));
  Write("nodata.wav", Riff(Chunk("fmt ", FmtBody(1, 1, 44100, 16))));
  // The header states 0 channels.
  Write("nochannels.wav", Riff(Chunk("fmt ", FmtBody(1, 0, 44100, 16, 2)) + Chunk("data", Pcm16({1, 2}))));
  Write("corrupt.ogg", "OggS" + std::string(200, '\x5A'));
  Write("corrupt.mp3", std::string("\xFF\xFB\x90\x00", 4) + std::string(300, '\x11'));
  // A directory with a sound's name must fail to open, not be read.
  std::filesystem::create_directories(dir_.path() + "folder.wav");
  struct Case {
    const char* name;
    int code;
  };
  const Case cases[] = {
      {"good.wav", kLoadOk},
      {"missing.wav", kLoadCannotOpen},
      {"", kLoadCannotOpen},
      {"folder.wav", kLoadCannotOpen},  // a directory named like a sound
      {"empty.wav", kLoadNotWave},
      {"text.wav", kLoadNotWave},
      {"corrupt.ogg", kLoadNotWave},
      {"corrupt.mp3", kLoadNotWave},  // the decoder cannot read it: the RIFF road's answer
      {"nofmt.wav", kLoadNoFormat},
      {"shortfmt.wav", kLoadShortFormat},
      {"nodata.wav", kLoadNoData},
      {"nochannels.wav", kLoadRefused},
  };
  for (const Case& c : cases) {
    // Every case starts from a loaded slot, so the check below shows that a failure empties it.
    ASSERT_EQ(LoadSample(1, "good.wav", SampleRoad::kWhole), kLoadOk);
    EXPECT_EQ(LoadSample(1, c.name, SampleRoad::kWhole), c.code) << c.name;
    // A failure leaves the slot empty, whatever it held.
    EXPECT_EQ(IsSampleLoaded(1), c.code == kLoadOk ? 1 : 0) << c.name;
  }
  // A null name fails like a missing file. Slots outside 0 to kSoundSlots − 1 are refused before
  // any file is touched.
  EXPECT_EQ(LoadSample(1, nullptr, SampleRoad::kWhole), kLoadCannotOpen);
  EXPECT_EQ(LoadSample(-1, "good.wav", SampleRoad::kWhole), kLoadRefused);
  EXPECT_EQ(LoadSample(kSoundSlots, "good.wav", SampleRoad::kWhole), kLoadRefused);
}

// Beside its code, every failure says in words what went wrong: the file,
// our RIFF reader's reason and libsndfile's; on both roads, one by one and
// in a batch. A FIFO named like a sound is refused at once, not waited on.
TEST_F(Loading, FailuresSayWhyInWords) {
  Write("good.wav", Good());
  Write("text.wav", "not a sound\r\n");
  Write("nodata.wav", Riff(Chunk("fmt ", FmtBody(1, 1, 44100, 16))));
  ASSERT_EQ(::mkfifo((dir_.path() + "pipe.wav").c_str(), 0644), 0);
  struct Case {
    const char* name;
    int code;
    const char* reason;      // on the default road
    const char* wavLoadWhy;  // on the WAVLOAD road (whose code is always 0)
  } cases[] = {
      {"good.wav", kLoadOk, "", ""},
      {"missing.wav", kLoadCannotOpen, "no such file (nor one of that name ending in .wav .ogg .flac .mp3)",
       "no such file"},
      {"text.wav", kLoadNotWave, "not a RIFF WAVE file, and libsndfile says: Format not recognised.",
       "our RIFF reader finds no sound it plays in it, and libsndfile says: Format not recognised."},
      {"nodata.wav", kLoadNoData, "a WAVE file without a \"data\" chunk, and libsndfile ",
       "our RIFF reader finds no sound it plays in it, and libsndfile "},
      {"pipe.wav", kLoadCannotOpen, "pipe.wav is a FIFO (named pipe), not a file that can be read",
       "pipe.wav is a FIFO (named pipe), not a file that can be read"},
  };
  std::vector<SampleLoad> batch;
  for (const Case& c : cases) {
    // `why` starts non-empty, so the check below proves a successful load clears it.
    std::string why = "stale";
    EXPECT_EQ(LoadSample(1, c.name, SampleRoad::kWhole, {}, &why), c.code) << c.name;
    // rfind with position 0 is a prefix test. Only the opening words are fixed, since libsndfile's
    // own text follows.
    EXPECT_EQ(why.rfind(c.reason, 0), 0u) << c.name << ": " << why;
    EXPECT_EQ(why.empty(), c.code == kLoadOk) << c.name;
    // Slot 1 is loaded again on the buffered road, which returns kLoadOk even when it fails but
    // still fills `why`. An empty wavLoadWhy marks the one case that succeeds.
    EXPECT_EQ(LoadSample(1, c.name, SampleRoad::kBuffered, {}, &why), kLoadOk) << c.name;  // WAVLOAD 1
    EXPECT_EQ(why.rfind(c.wavLoadWhy, 0), 0u) << c.name << ": " << why;
    EXPECT_EQ(why.empty(), c.wavLoadWhy[0] == 0) << c.name;
    // Each case gets its own slot from 2 upward, so the batch entries do not replace one another.
    batch.push_back(SampleLoad{static_cast<int>(batch.size()) + 2, c.name});
  }
  std::vector<int> results(batch.size());
  std::vector<std::string> reasons(batch.size());
  // results and reasons are filled in parallel with the batch, one entry per request. Each must
  // equal what a single load into slot 1 gives.
  LoadSamples(batch.data(), static_cast<int>(batch.size()), results.data(), SampleRoad::kWhole, {}, reasons.data());
  for (size_t i = 0; i < batch.size(); ++i) {
    std::string one;
    EXPECT_EQ(results[i], LoadSample(1, batch[i].fileName, SampleRoad::kWhole, {}, &one)) << batch[i].fileName;
    EXPECT_EQ(reasons[i], one) << batch[i].fileName;
  }
  std::string message;
  // ConvertSound wraps the loader's reason as "cannot load <name>: <reason> (failure code
  // <code>)".
  EXPECT_EQ(ConvertSound("text.wav", "out.wav", &message), kLoadNotWave);
  EXPECT_EQ(message, "cannot load text.wav: not a RIFF WAVE file, and libsndfile says: Format not recognised. "
                     "(failure code 2)");
}

TEST_F(Loading, AFileTooLargeToHoldIsCode999) {
  // A sparse file: no disk is used, but its size is past what we read.
  std::string path = dir_.path() + "huge.wav";
  int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // ftruncate extends the file without writing data. One byte past kMaxSoundFileBytes is enough to
  // be refused with kLoadNoFileMemory before reading.
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxSoundFileBytes + 1)), 0);
  ::close(fd);
  EXPECT_EQ(LoadSample(2, "huge.wav", SampleRoad::kWhole), kLoadNoFileMemory);
  EXPECT_EQ(IsSampleLoaded(2), 0);
}

TEST_F(Loading, NamesGoThroughTheResolver) {
  Write("Sub/Kick.WAV", Good(111));
  Write("snare.wav", Good(222));
  Write("tom.flac", "");  // found by the fallback but not readable: the next
  Write("hat.wav", Good(333));
  struct Case {
    const char* name;
    int code;
    int16_t value;
  };
  const Case cases[] = {
      {"sub\\kick.wav", kLoadOk, 111},
      {"SUB/KICK.wav", kLoadOk, 111},
      {"snare.ogg", kLoadOk, 222},  // named .ogg, only the .wav exists
      {"SNARE", kLoadOk, 222},
      {"hat.wav.", kLoadOk, 333},  // Windows drops a trailing dot
      {"tom.wav", kLoadNotWave, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadSample(3, c.name, SampleRoad::kWhole), c.code) << c.name;
    const SampleBuffer* s = SlotSample(3);
    if (c.code == kLoadOk) {
      ASSERT_NE(s, nullptr) << c.name;
      int16_t v;
      // The first two data bytes are the first 16-bit frame, which is the constant Good wrote, so
      // it shows which file was found. memcpy avoids reading through a misaligned pointer.
      std::memcpy(&v, s->data.data(), 2);
      EXPECT_EQ(v, c.value) << c.name;
    }
  }
}

TEST_F(Loading, ChartNamingWavLoadsTheOggBeside) {
  const char* bell = "/usr/share/sounds/freedesktop/stereo/bell.oga";
  if (!plat::IsRegularFile(bell)) GTEST_SKIP() << "sound-theme-freedesktop is not installed";
  std::filesystem::copy_file(bell, dir_.path() + "Kick.ogg");
  // The request differs from the copied file in case and in extension, yet still finds it. The Ogg
  // data is decoded to 16-bit stereo.
  ASSERT_EQ(LoadSample(4, "kick.wav", SampleRoad::kWhole), kLoadOk);
  const SampleBuffer* s = SlotSample(4);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->encoding, SampleEncoding::kS16);
  EXPECT_EQ(s->channels, 2);
  EXPECT_EQ(s->rate, 44100u);
  EXPECT_EQ(s->frames, 6151u);  // what soxi reports for bell.oga
}

TEST_F(Loading, RealWavFromAlsaUtils) {
  const char* wav = "/usr/share/sounds/alsa/Front_Center.wav";
  if (!plat::IsRegularFile(wav)) GTEST_SKIP() << "alsa-utils is not installed";
  // An absolute path is used as it stands. 48000 Hz is inside the frequency range, so the slot's
  // frequency equals the file's rate.
  ASSERT_EQ(LoadSample(5, wav, SampleRoad::kWhole), kLoadOk);
  const SampleBuffer* s = SlotSample(5);
  EXPECT_EQ(s->encoding, SampleEncoding::kS16);
  EXPECT_EQ(s->channels, 1);
  EXPECT_EQ(s->rate, 48000u);
  EXPECT_EQ(s->frames, 68545u);
  EXPECT_EQ(SampleFrequency(5), 48000u);
}

// Files made by sox in every format the game meets: our reader keeps the PCM
// formats as they are; libsndfile decodes the rest.
TEST_F(Loading, FormatsMadeByOtherPrograms) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  struct Case {
    const char* file;
    const char* options;  // sox output options
    SampleEncoding encoding;
    int channels;
    uint32_t rate;
    uint32_t frames;  // 0: only roughly (codecs pad)
  };
  const Case cases[] = {
      {"u8.wav", "-r 11025 -c 1 -b 8 -e unsigned-integer", SampleEncoding::kU8, 1, 11025, 5512},
      {"s16.wav", "-r 22050 -c 2 -b 16", SampleEncoding::kS16, 2, 22050, 11025},
      {"s24.wav", "-r 48000 -c 1 -b 24", SampleEncoding::kS24, 1, 48000, 24000},
      {"s32.wav", "-r 96000 -c 2 -b 32", SampleEncoding::kS32, 2, 96000, 48000},
      {"f32.wav", "-r 44100 -c 1 -e floating-point -b 32", SampleEncoding::kF32, 1, 44100, 22050},
      {"ima.wav", "-r 22050 -c 1 -e ima-adpcm", SampleEncoding::kS16, 1, 22050, 0},
      {"ms.wav", "-r 44100 -c 2 -e ms-adpcm", SampleEncoding::kS16, 2, 44100, 0},
      {"gsm.wav", "-r 8000 -c 1 -e gsm-full-rate", SampleEncoding::kS16, 1, 8000, 0},
      {"tone.ogg", "-r 44100 -c 2", SampleEncoding::kS16, 2, 44100, 0},
      {"tone.flac", "-r 44100 -c 1 -b 16", SampleEncoding::kS16, 1, 44100, 22050},
      {"tone24.flac", "-r 48000 -c 2 -b 24", SampleEncoding::kF32, 2, 48000, 24000},
      {"tone.mp3", "-r 44100 -c 2", SampleEncoding::kS16, 2, 44100, 0},
  };
  for (const Case& c : cases) {
    std::string out = dir_.path() + c.file;
    // sox writes 0.5 s of a 440 Hz sine at half volume into the named format, so exact counts are
    // rate / 2, for example 11025 / 2 truncated to 5512.
    ASSERT_TRUE(Sox(std::string("-n ") + c.options + " " + out + " synth 0.5 sine 440 vol 0.5")) << c.file;
    ASSERT_EQ(LoadSample(6, c.file, SampleRoad::kWhole), kLoadOk) << c.file;
    const SampleBuffer* s = SlotSample(6);
    ASSERT_NE(s, nullptr) << c.file;
    // Plain PCM WAVs keep their own encoding. ADPCM, GSM, Ogg, MP3 and 16-bit FLAC arrive as kS16,
    // while 24-bit FLAC arrives as kF32.
    EXPECT_EQ(s->encoding, c.encoding) << c.file;
    EXPECT_EQ(s->channels, c.channels) << c.file;
    EXPECT_EQ(s->rate, c.rate) << c.file;
    if (c.frames != 0) {
      EXPECT_EQ(s->frames, c.frames) << c.file;
    } else {
      // Lossy codecs pad, so their frame count is only held to within a tenth of a second of half
      // the rate.
      EXPECT_NEAR(static_cast<double>(s->frames), c.rate / 2.0, c.rate / 10.0) << c.file;
    }
  }
}

TEST_F(Loading, ANameSayingOneFormatForBytesOfAnother) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  ASSERT_TRUE(Sox("-n -r 22050 -c 1 " + dir_.path() + "real.ogg synth 0.2 sine 300"));
  std::filesystem::rename(dir_.path() + "real.ogg", dir_.path() + "looks.wav");
  // Ogg bytes under a .wav name still decode at their own 22050 Hz: the contents decide, not the
  // extension.
  EXPECT_EQ(LoadSample(7, "looks.wav", SampleRoad::kWhole), kLoadOk);
  EXPECT_EQ(SlotSample(7)->rate, 22050u);
  // An 8-bit WAV named .mp3 stays 8-bit: our reader takes it as it is.
  Write("looks.mp3", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8)) + Chunk("data", "\x80\x90\xA0\xB0")));
  EXPECT_EQ(LoadSample(7, "looks.mp3", SampleRoad::kWhole), kLoadOk);
  EXPECT_EQ(SlotSample(7)->encoding, SampleEncoding::kU8);
  EXPECT_EQ(SlotSample(7)->frames, 4u);
}

TEST_F(Loading, SilenceSlotGetsTheBuiltInSecondWhateverTheName) {
  const char* names[] = {"", "whatever.wav", nullptr};
  for (const char* name : names) {
    // Emptying the slot first makes each name's load start from the same state.
    ReleaseSample(kSilenceSlot);
    EXPECT_EQ(LoadSample(kSilenceSlot, name, SampleRoad::kWhole), kLoadOk);
    const SampleBuffer* s = SlotSample(kSilenceSlot);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->encoding, SampleEncoding::kU8);
    EXPECT_EQ(s->rate, 11025u);
    EXPECT_EQ(s->frames, 11025u);
    // One second at 11025 Hz of unsigned 8-bit 128, which is the zero level of that encoding.
    EXPECT_EQ(s->data, std::vector<uint8_t>(11025, 128));
  }
}

TEST_F(Loading, LoadingIntoALoadedSlotReplacesIt) {
  Write("a.wav", Good(10));
  Write("b.wav", Good(20, 50));
  ASSERT_EQ(LoadSample(8, "a.wav", SampleRoad::kWhole), kLoadOk);
  // The 2× scale must not carry over to the replacing sample.
  ScaleSampleRate(8, 2.0f);
  ASSERT_EQ(LoadSample(8, "b.wav", SampleRoad::kWhole), kLoadOk);
  EXPECT_EQ(SlotSample(8)->frames, 50u);
  EXPECT_EQ(SampleFrequency(8), 44100u);  // the new sample's own rate
}

TEST_F(Loading, WavLoadRoadReportsNothingAndKeepsTheSlotOnFailure) {
  const SampleRoad road = SampleRoad::kBuffered;  // WAVLOAD 1
  Write("good.wav", Good(42));
  Write("bad.wav", "nothing here");
  // The data chunk states 100 bytes, which is 50 frames, but holds two frames.
  Write("cut.wav", Riff(Chunk("fmt ", FmtBody(1, 1, 44100, 16)) + ChunkStated("data", 100, Pcm16({1, 2}))));
  // A LIST chunk between fmt and data must be skipped. The single value 9 is stored little-endian
  // as the bytes 9, 0.
  Write("list.wav", Riff(Chunk("fmt ", FmtBody(1, 1, 44100, 16)) + Chunk("LIST", "INFOdata") + Chunk("data", Pcm16({9}))));
  ASSERT_EQ(LoadSample(9, "good.wav", road), kLoadOk);
  ASSERT_EQ(IsSampleLoaded(9), 1);
  EXPECT_EQ(SlotSample(9)->frames, 100u);
  const char* failing[] = {"bad.wav", "missing.wav", ""};
  for (const char* name : failing) {
    // On this road a failed load still returns kLoadOk and leaves the slot's previous sample in
    // place.
    EXPECT_EQ(LoadSample(9, name, road), kLoadOk) << name;
    ASSERT_EQ(IsSampleLoaded(9), 1) << name;
    EXPECT_EQ(SlotSample(9)->frames, 100u) << name;  // as it was
  }
  // A data chunk longer than the file loads what the file holds, as on the default road.
  ASSERT_EQ(LoadSample(9, "cut.wav", road), kLoadOk);
  EXPECT_EQ(SlotSample(9)->frames, 2u);
  // totalFrames keeps the stated length (100 bytes / 2), while frames counts only what was read.
  EXPECT_EQ(SlotSample(9)->totalFrames, 50u);
  ASSERT_EQ(LoadSample(9, "list.wav", road), kLoadOk);
  EXPECT_EQ(SlotSample(9)->data, std::vector<uint8_t>({9, 0}));
  EXPECT_TRUE(LoadWaveDirect(10, "good.wav"));
  // LoadWaveDirect reports failure as false, and like the buffered road it keeps the slot filled.
  EXPECT_FALSE(LoadWaveDirect(10, "bad.wav"));
  EXPECT_EQ(IsSampleLoaded(10), 1);
}

// The batch gives exactly what one-by-one loading gives: the same codes and
// the same slot contents, a later request for a slot winning.
TEST_F(Loading, BatchLoadingMatchesOneByOne) {
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    std::string name = "s" + std::to_string(i) + ".wav";
    Write(name, Good(static_cast<int16_t>(i * 10), 100 + i));
    names.push_back(name);
  }
  Write("broken.wav", Riff(Chunk("fmt ", FmtBody(1, 1, 44100, 16))));
  std::vector<SampleLoad> loads;
  // The slots are the chart slots of numbers 0, 31, ... 1209. The one for number 31 is slot 31,
  // which broken.wav later overwrites.
  for (int i = 0; i < 40; ++i) loads.push_back({ChartSampleSlot(i * 31), names[static_cast<size_t>(i)].c_str()});
  loads.push_back({5, "missing.wav"});
  // s3.wav has 100 + 3 = 103 frames, which the check on slot 5 below relies on.
  loads.push_back({5, "s3.wav"});       // the same slot again: this one wins
  loads.push_back({31, "broken.wav"});  // a failure after a success empties the slot
  loads.push_back({kSilenceSlot, "anything"});
  // A negative slot is refused and must change no slot.
  loads.push_back({-4, "s1.wav"});
  // The name differs from s7.wav only in case.
  loads.push_back({ChartSampleSlot(1295), "S7.WAV"});

  std::vector<int> batch(loads.size());
  LoadSamples(loads.data(), static_cast<int>(loads.size()), batch.data(), SampleRoad::kWhole);
  // Every slot's state after the batch is kept so the same requests can be replayed one by one on
  // an empty set of slots.
  std::vector<std::vector<uint8_t>> batchData(kSoundSlots);
  std::vector<int> batchLoaded(kSoundSlots);
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    batchLoaded[static_cast<size_t>(slot)] = IsSampleLoaded(slot);
    if (SlotSample(slot) != nullptr) batchData[static_cast<size_t>(slot)] = SlotSample(slot)->data;
  }

  ResetSound();
  for (size_t i = 0; i < loads.size(); ++i) {
    EXPECT_EQ(batch[i], LoadSample(loads[i].slot, loads[i].fileName, SampleRoad::kWhole)) << i;
  }
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    ASSERT_EQ(batchLoaded[static_cast<size_t>(slot)], IsSampleLoaded(slot)) << slot;
    if (SlotSample(slot) != nullptr) {
      EXPECT_EQ(batchData[static_cast<size_t>(slot)], SlotSample(slot)->data) << slot;
    }
  }
  // Entries 40 to 42 are the missing file, s3.wav, and broken.wav, in the order they were pushed.
  EXPECT_EQ(batch[40], kLoadCannotOpen);
  EXPECT_EQ(batch[41], kLoadOk);
  EXPECT_EQ(batch[42], kLoadNoData);
  EXPECT_EQ(IsSampleLoaded(31), 0);
  EXPECT_EQ(SlotSample(5)->frames, 103u);
  EXPECT_EQ(IsSampleLoaded(kSilenceSlot), 1);
  EXPECT_EQ(IsSampleLoaded(ChartSampleSlot(1295)), 1);
}

}  // namespace
