/*
 * Tests ParseCommandLine through a helper that puts the program name first. It covers options,
 * flags and the one chart path gathered into a CommandLine, the timing-offset range, the tool
 * screens, the help and version exits, and the message each bad argument gives.
 */
#include "app/cmdline.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/files.h"

namespace {

// args is taken by value, so inserting the program name as argv[0] leaves the caller's list as it
// was.
CommandLineAction Parse(std::vector<const char*> args, CommandLine* out, std::string* message) {
  args.insert(args.begin(), "pulsoria");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), out, message);
}

TEST(CommandLine, OptionsAndChart) {
  CommandLine c;
  std::string m;
  ASSERT_EQ(Parse({"--headless", "--seed", "42", "--dir=/games/pz", "songs/a.bms", "--windowed"}, &c, &m),
            CommandLineAction::kRun);
  EXPECT_TRUE(c.headless);
  EXPECT_TRUE(c.windowed);
  EXPECT_TRUE(c.hasSeed);
  EXPECT_EQ(c.seed, 42u);
  // The folder gains a trailing slash, and the relative chart path is made absolute against the
  // current directory; --windowed after the chart still counts.
  EXPECT_EQ(c.dir, "/games/pz/");
  EXPECT_EQ(c.chart, plat::CurrentDirectory() + "songs/a.bms");

  // The same CommandLine is reused here, so hasSeed coming back false shows that each parse starts
  // from a fresh state rather than keeping the 42 from before.
  ASSERT_EQ(Parse({"--script", "/tmp/s.txt"}, &c, &m), CommandLineAction::kRun);
  EXPECT_TRUE(c.headless);  // a script means a headless run
  EXPECT_EQ(c.script, "/tmp/s.txt");
  EXPECT_FALSE(c.hasSeed);

  // After "--", an argument beginning with dashes, even one with a space, is taken as the chart
  // name.
  ASSERT_EQ(Parse({"--", "--odd name.bms"}, &c, &m), CommandLineAction::kRun);
  EXPECT_EQ(c.chart, plat::CurrentDirectory() + "--odd name.bms");
}

TEST(CommandLine, TimingOffsetAndScreen) {
  const struct {
    const char* value;
    int32_t ms;
  } offsets[] = {{"0", 0}, {"20", 20}, {"-7", -7}, {"+12", 12}, {"99", 99}, {"-99", -99}};
  for (const auto& o : offsets) {
    CommandLine c;
    std::string m;
    ASSERT_EQ(Parse({"--timing-offset", o.value}, &c, &m), CommandLineAction::kRun) << o.value << ": " << m;
    EXPECT_TRUE(c.hasTimingOffset);
    EXPECT_EQ(c.timingOffsetMs, o.ms);
  }
  CommandLine c;
  std::string m;
  ASSERT_EQ(Parse({"--headless"}, &c, &m), CommandLineAction::kRun);
  EXPECT_FALSE(c.hasTimingOffset);
  EXPECT_TRUE(c.screen.empty());
  // Each name in kToolScreens must be accepted and stored as given, with c reused from one parse
  // to the next.
  for (const char* screen : kToolScreens) {
    ASSERT_EQ(Parse({"--screen", screen}, &c, &m), CommandLineAction::kRun) << m;
    EXPECT_EQ(c.screen, screen);
  }
  // A tool for tests: not offered to players.
  ASSERT_EQ(Parse({"--help"}, &c, &m), CommandLineAction::kExit);
  // The help text lists --timing-offset but leaves --screen out.
  EXPECT_NE(m.find("--timing-offset"), std::string::npos);
  EXPECT_EQ(m.find("--screen"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionExit) {
  CommandLine c;
  std::string m;
  EXPECT_EQ(Parse({"--version"}, &c, &m), CommandLineAction::kExit);
  // The version text is compared whole, including its trailing newline.
  EXPECT_EQ(m, "Pulsoria Ver 1.6 final\n");
  EXPECT_EQ(Parse({"--help"}, &c, &m), CommandLineAction::kExit);
  EXPECT_NE(m.find("--headless"), std::string::npos);
}

TEST(CommandLine, Errors) {
  struct Case {
    std::vector<const char*> args;
    const char* says;
  } cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--seed"}, "needs a value"},
      {{"--seed", "-1"}, "--seed needs a number"},
      {{"--seed", "4294967296"}, "--seed needs a number"},
      {{"--seed", "12ab"}, "--seed needs a number"},
      {{"--dir="}, "--dir needs a folder"},
      {{"a.bms", "b.bms"}, "only one chart"},
      {{"--timing-offset"}, "--timing-offset needs a number of milliseconds from -99 to 99"},
      {{"--timing-offset", "100"}, "from -99 to 99, not '100'"},
      {{"--timing-offset", "-100"}, "not '-100'"},
      {{"--timing-offset", "1.5"}, "not '1.5'"},
      {{"--timing-offset", "+"}, "not '+'"},
      {{"--screen"}, "--screen needs one of options, system, keys, joypad, calibrate"},
      {{"--screen", "title"}, "not 'title'"},
  };
  // Each case must end in kError, and its message must contain the expected fragment. "4294967296"
  // is one past the 32-bit range, so --seed refuses it just as it refuses "-1".
  for (const Case& c : cases) {
    CommandLine out;
    std::string m;
    EXPECT_EQ(Parse(c.args, &out, &m), CommandLineAction::kError) << c.says;
    EXPECT_NE(m.find(c.says), std::string::npos) << m;
  }
}

}  // namespace
