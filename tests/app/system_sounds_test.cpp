// "QZSOUND.CFG": the template on first start, keys, names and the silence slot.
#include <gtest/gtest.h>

#include <cstring>

#include "config/settings.h"
#include "app/system_sounds.h"
#include "config/sound_config.h"
#include "platform/files.h"
#include "sound/sound.h"
#include "sound/sound_folder.h"
#include "sound/wav_maker.h"
#include "test_support.h"

namespace {

using namespace wav_maker;

class SoundConfig : public SoundFolderTest {
 protected:
  // A one-frame sound whose only sample tells the files apart.
  void Sound(const std::string& name, int16_t mark) { dir_.Write(name, Wav16(1, 22050, {mark})); }
  int16_t Mark(int slot) {
    const SampleBuffer* s = SlotSample(slot);
    if (s == nullptr) return 0;
    int16_t v;
    std::memcpy(&v, s->data.data(), 2);
    return v;
  }
  bool NoSystemSound() {
    for (int slot = kFirstSystemSlot; slot < kFirstSystemSlot + kSystemSlots; ++slot) {
      if (IsSampleLoaded(slot)) return false;
    }
    return true;
  }
};

TEST_F(SoundConfig, FirstStartWritesTheTemplateAndLoadsNothing) {
  LoadSystemSounds();
  EXPECT_EQ(testing_support::ReadFile(dir_.path() + "QZSOUND.CFG"),
            "- pulsoria ver 1.6 sound config file -\r\n\r\nTITLEMUSIC\r\nTITLECURSOR\r\nTITLECHECK\r\n"
            "SELECTMUSIC\r\nSELECTCURSOR\r\nSELECTMODE\r\nSELECTCHECK\r\nRESULTMUSIC\r\nRESULTSOUND\r\n"
            "RESULTCHECK\r\n");
  EXPECT_TRUE(NoSystemSound());
  EXPECT_EQ(IsSampleLoaded(kSilenceSlot), 0);  // only a file that was read builds the silence
  // The next start reads the template: every key without a name, no sound,
  // the silence built.
  LoadSystemSounds();
  EXPECT_TRUE(NoSystemSound());
  EXPECT_EQ(IsSampleLoaded(kSilenceSlot), 1);
  EXPECT_EQ(SlotSample(kSilenceSlot)->frames, 11025u);
}

TEST_F(SoundConfig, KeysGoToTheirSlots) {
  for (int key = 0; key < kSystemSlots; ++key) Sound("sys" + std::to_string(key) + ".wav", static_cast<int16_t>(100 + key));
  std::string text = "- my sounds -\n";
  for (int key = 0; key < kSystemSlots; ++key) {
    text += std::string(kSystemSoundKeys[key]) + " sys" + std::to_string(key) + ".wav\n";
  }
  dir_.Write("QZSOUND.CFG", text);
  LoadSystemSounds();
  for (int key = 0; key < kSystemSlots; ++key) EXPECT_EQ(Mark(kFirstSystemSlot + key), 100 + key) << key;
  EXPECT_EQ(IsSampleLoaded(kFirstSystemSlot - 1), 0);  // the unused slots around them
  EXPECT_EQ(IsSampleLoaded(kSilenceSlot + 1), 0);
}

TEST_F(SoundConfig, LinesAsPlayersWriteThem) {
  Sound("title music.wav", 1);
  Sound("Sounds/Cursor.wav", 2);
  Sound("first.wav", 3);
  Sound("second.wav", 4);
  Sound("check.wav", 5);
  dir_.Write("QZSOUND.CFG",
             "  titlemusic   title music.wav\r\n"    // lower case, blanks around, blanks inside the name
             "TitleCursor sounds\\cursor.WAV\r\n"     // a Windows path in any case
             "SELECTMUSIC first.wav\r\n"
             "SELECTMUSIC second.wav\r\n"             // given twice: the second wins
             "RESULTMUSIC missing.wav\r\n"            // cannot be loaded: empty, nothing said
             "RESULTSOUND\r\n"                        // no name: empty
             "TITLEMUSICX first.wav\r\n"              // not a key
             "# SELECTCURSOR first.wav\r\n"           // not a key either
             "RESULTCHECK check.wav");                // the last line has no line feed
  LoadSystemSounds();
  EXPECT_EQ(Mark(kTitleMusicSlot), 1);
  EXPECT_EQ(Mark(kTitleCursorSlot), 2);
  EXPECT_EQ(Mark(kSelectMusicSlot), 4);
  EXPECT_EQ(IsSampleLoaded(kSelectCursorSlot), 0);
  EXPECT_EQ(IsSampleLoaded(kResultMusicSlot), 0);
  EXPECT_EQ(IsSampleLoaded(kResultSoundSlot), 0);
  EXPECT_EQ(Mark(kResultCheckSlot), 5);
  EXPECT_EQ(IsSampleLoaded(kSilenceSlot), 1);
}

TEST_F(SoundConfig, SystemSoundsOutliveTheChart) {
  Sound("t.wav", 9);
  dir_.Write("QZSOUND.CFG", "TITLEMUSIC t.wav\n");
  LoadSystemSounds();
  ReleaseChartSamples();
  EXPECT_EQ(Mark(kTitleMusicSlot), 9);
  EXPECT_EQ(IsSampleLoaded(kSilenceSlot), 1);
}

}  // namespace
