// The sound tool: a file loaded as the game loads it, written as the PCM it plays.
#include <gtest/gtest.h>

#include <string>

#include "app/convert_sound.h"
#include "platform/files.h"
#include "sound/sample_load.h"
#include "sound/sound.h"
#include "sound/sound_folder.h"
#include "sound/wav_maker.h"
#include "test_support.h"

namespace {

using namespace wav_maker;

class ConvertSoundTest : public SoundFolderTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) { return dir_.Write(name, bytes); }
};

TEST_F(ConvertSoundTest, ConvertWritesThePcmTheSlotPlays) {
  // A data chunk longer than its file: the converted file holds the silent rest.
  Write("in.wav", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8)) + ChunkStated("data", 6, "\x10\x20\x30")));
  std::string message;
  ASSERT_EQ(ConvertSound("in.wav", "out.wav", &message), 0) << message;
  std::string out = testing_support::ReadFile(dir_.path() + "out.wav");
  EXPECT_EQ(out, Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8)) + Chunk("data", std::string("\x10\x20\x30\x80\x80\x80", 6))));
  EXPECT_EQ(IsSampleLoaded(0), 0);
  EXPECT_EQ(ConvertSound("nothing.wav", "out2.wav", &message), kLoadCannotOpen);
  EXPECT_NE(message.find("failure code 1"), std::string::npos) << message;
  EXPECT_FALSE(plat::IsRegularFile(dir_.path() + "out2.wav"));
}

}  // namespace
