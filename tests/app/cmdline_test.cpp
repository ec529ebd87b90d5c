#include "app/cmdline.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/files.h"

namespace {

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
  EXPECT_EQ(c.dir, "/games/pz/");
  EXPECT_EQ(c.chart, plat::CurrentDirectory() + "songs/a.bms");

  ASSERT_EQ(Parse({"--script", "/tmp/s.txt"}, &c, &m), CommandLineAction::kRun);
  EXPECT_TRUE(c.headless);  // a script means a headless run
  EXPECT_EQ(c.script, "/tmp/s.txt");
  EXPECT_FALSE(c.hasSeed);

  ASSERT_EQ(Parse({"--", "--odd name.bms"}, &c, &m), CommandLineAction::kRun);
  EXPECT_EQ(c.chart, plat::CurrentDirectory() + "--odd name.bms");
}

TEST(CommandLine, HelpAndVersionExit) {
  CommandLine c;
  std::string m;
  EXPECT_EQ(Parse({"--version"}, &c, &m), CommandLineAction::kExit);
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
  };
  for (const Case& c : cases) {
    CommandLine out;
    std::string m;
    EXPECT_EQ(Parse(c.args, &out, &m), CommandLineAction::kError) << c.says;
    EXPECT_NE(m.find(c.says), std::string::npos) << m;
  }
}

}  // namespace
