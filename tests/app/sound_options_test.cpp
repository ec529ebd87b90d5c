// The command-line options of the sound: --audio-out and --convert-sound.
#include <gtest/gtest.h>

#include <vector>

#include "platform/files.h"
#include "app/cmdline.h"

namespace {

CommandLineAction Parse(std::vector<const char*> args, CommandLine* out, std::string* message) {
  // argv[0] is the program name, so it is prepended to make the options start at index 1; args is
  // taken by value, so the caller's list stays as it was.
  args.insert(args.begin(), "pulsoria");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), out, message);
}

TEST(SoundOptions, AudioOutMeansAHeadlessRun) {
  CommandLine c;
  std::string m;
  ASSERT_EQ(Parse({"--audio-out", "out/run.wav"}, &c, &m), CommandLineAction::kRun);
  EXPECT_TRUE(c.headless);
  // A relative path comes back joined to the current directory; the expected value is plain
  // concatenation, so CurrentDirectory() must end in its own separator.
  EXPECT_EQ(c.audioOut, plat::CurrentDirectory() + "out/run.wav");
  ASSERT_EQ(Parse({"--audio-out=/tmp/a.wav", "--script", "/tmp/s.txt"}, &c, &m), CommandLineAction::kRun);
  EXPECT_EQ(c.audioOut, "/tmp/a.wav");
  // A missing value and an empty value after "=" are both errors, and the message from the last
  // one must name the option.
  EXPECT_EQ(Parse({"--audio-out"}, &c, &m), CommandLineAction::kError);
  EXPECT_EQ(Parse({"--audio-out="}, &c, &m), CommandLineAction::kError);
  EXPECT_NE(m.find("--audio-out"), std::string::npos) << m;
}

TEST(SoundOptions, ConvertSoundTakesTwoFiles) {
  CommandLine c;
  std::string m;
  ASSERT_EQ(Parse({"--convert-sound", "in.ogg", "out.wav"}, &c, &m), CommandLineAction::kRun);
  EXPECT_EQ(c.soundIn, "in.ogg");
  EXPECT_EQ(c.soundOut, "out.wav");
  EXPECT_TRUE(c.chart.empty());
  EXPECT_EQ(Parse({"--convert-sound", "in.ogg"}, &c, &m), CommandLineAction::kError);
  EXPECT_NE(m.find("IN OUT.wav"), std::string::npos) << m;
  // The "=" form is rejected because the option takes two files.
  EXPECT_EQ(Parse({"--convert-sound=in.ogg", "out.wav"}, &c, &m), CommandLineAction::kError);
  // --help exits with the usage text in the message, which must show both options with their
  // arguments.
  EXPECT_EQ(Parse({"--help"}, &c, &m), CommandLineAction::kExit);
  EXPECT_NE(m.find("--convert-sound IN OUT.wav"), std::string::npos);
  EXPECT_NE(m.find("--audio-out FILE.wav"), std::string::npos);
}

}  // namespace
