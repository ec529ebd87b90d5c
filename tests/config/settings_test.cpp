#include "config/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/files.h"
#include "test_support.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

Settings Defaults() {
  Settings s;
  ResetSettings(s);
  return s;
}

Settings Read(const std::string& text) {
  Settings s = Defaults();
  ApplySettingsText(s, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return s;
}

std::string Crlf(const std::string& lf) {
  std::string out;
  for (char c : lf) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(Settings, DefaultFileIsWrittenExactly) {
  const std::string expected = Crlf(
      "- pulsoria ver 1.6 config file -\n"
      "\n"
      "STYLE 0\n256COLOR X\nWINDOW X\nSOUND44K 0\nCOMBO 0\nFILTER 0\nFILTER2 0\nSORT 0\n"
      "GAUGE 0\nBGA 1\nIGNOREMISS X\nIGNORECOOL X\nBLACKSCR X\nRANKING 1\nBACKGROUND 0\n"
      "TEMPO 0\nJUDGEMSG 0\nEFFECTPOS 0\nGUIDE 1\nGAUGELEVEL 0\nTITLESKIP 1\nCURSKIN 0\n"
      "NOTEFORM 0\nSPEED 0\nOBJECT 0\nVIEW 0\nAUTOPLAY 0\nREPLAY 0\n2PLAY 0\nBATTLE 0\n"
      "NONSTOP 0\nFREESPD 10\n"
      "KEYCODE 16 90 83 88 68 67 70 86 32 13 78 74 77 75 188 76 46 37\n"
      "JOYCODE 999 999 999 999 999 999 999 999 999 999 999 999 999 999 999 999 0 0\n"
      "SLEEP 0\nSCREENSKIP 0\n3BUFFERS 1\nUSESYSMEM 0\nFLIP 1\nWAIT 1\nWAVLOAD 0\n"
      "MAXFPS 500\nUSEJOYPAD 1\nDEFNAME ....\nSPDCHANGE 50\nKOREAN 0\n"
      "LFONT Times New Roman\nSFONT Small Fonts\n");
  EXPECT_EQ(FormatSettings(Defaults()), expected);
}

TEST(Settings, WrittenThenReadBackReproducesTheRecord) {
  Settings s = Defaults();
  s.STYLE = 7;
  s.COLOR256 = 1;
  s.WINDOW = 1;
  s.IGNORECOOL = 1;
  s.CURSKIN = -3;
  s.SPEED = 16;
  s.FREESPD = 37;
  s.MAXFPS = 144;
  s.SPDCHANGE = 0;
  s.KOREAN = 1;
  const uint8_t keys[kKeySlots] = {1, 9, 10, 99, 100, 255, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 200};
  std::memcpy(s.KEYCODE, keys, sizeof keys);
  const int32_t joys[kKeySlots] = {0, 5, 9, 10, 31, 99, 100, 255, 256, 262, 287, 999, 999, 999, 999, 999, 1, 2};
  std::memcpy(s.JOYCODE, joys, sizeof joys);
  std::memcpy(s.DEFNAME, "AB*D", 4);
  std::strcpy(s.LFONT, "MS UI Gothic");
  std::strcpy(s.SFONT, "Noto Sans CJK JP ");
  for (int i = 0; i < kMaxPaths; ++i) {
    s.PATH[i] = "/home/player/BMS packs/pack " + std::to_string(i);
  }
  s.pathCount = kMaxPaths;

  std::string text = FormatSettings(s);
  Settings back = Read(text);
  // Every key is in the text, so equal texts are equal records.
  EXPECT_EQ(FormatSettings(back), text);
  EXPECT_EQ(back.STYLE, s.STYLE);
  EXPECT_EQ(std::memcmp(back.KEYCODE, s.KEYCODE, sizeof s.KEYCODE), 0);
  EXPECT_EQ(std::memcmp(back.JOYCODE, s.JOYCODE, sizeof s.JOYCODE), 0);
  ASSERT_EQ(back.pathCount, s.pathCount);
  for (int i = 0; i < kMaxPaths; ++i) EXPECT_EQ(back.PATH[i], s.PATH[i]) << i;
}

TEST(Settings, ReaderRules) {
  // key line -> the field's value afterwards
  const struct {
    const char* text;
    int8_t Settings::*field;
    int expected;
  } byteCases[] = {
      {"style 2", &Settings::STYLE, 2},
      {"  STYLE   5", &Settings::STYLE, 5},
      {"StYlE 259", &Settings::STYLE, 3},    // cut to 8 bits first
      {"STYLE 300", &Settings::STYLE, 0},    // 44: out of range
      {"STYLE -1", &Settings::STYLE, 0},
      {"STYLE 2x", &Settings::STYLE, 2},
      {"STYLE x2", &Settings::STYLE, 0},
      {"STYLE 1\nSTYLE 4", &Settings::STYLE, 4},  // the last one wins
      {"STYLES 4", &Settings::STYLE, 0},          // not the key
      {"GAUGE 3", &Settings::GAUGE, 0},
      {"RANKING 3", &Settings::RANKING, 1},
      {"GUIDE 5", &Settings::GUIDE, 1},
      {"BGA 9", &Settings::BGA, 0},
      {"3BUFFERS 2", &Settings::BUFFERS3, 0},
      {"3buffers 0", &Settings::BUFFERS3, 0},
      {"2PLAY 4", &Settings::PLAY2, 4},
      {"CURSKIN -5", &Settings::CURSKIN, -5},       // no range
      {"CURSKIN 200", &Settings::CURSKIN, -56},     // but still a byte
      {"USEJOYPAD 0", &Settings::USEJOYPAD, 0},
      {"IGNOREMISS ON", &Settings::IGNOREMISS, 1},
      {"IGNOREMISS O", &Settings::IGNOREMISS, 1},
      {"IGNOREMISS OFF", &Settings::IGNOREMISS, 1},
      {"IGNOREMISS o", &Settings::IGNOREMISS, 1},
      {"IGNOREMISS 1", &Settings::IGNOREMISS, 0},
      {"IGNOREMISS X", &Settings::IGNOREMISS, 0},
      {"IGNOREMISS ON\nIGNOREMISS yes", &Settings::IGNOREMISS, 0},
      {"WINDOW    O", &Settings::WINDOW, 1},
      {"256color O", &Settings::COLOR256, 1},
  };
  for (const auto& c : byteCases) {
    Settings s = Read(c.text);
    EXPECT_EQ(s.*(c.field), c.expected) << c.text;
  }
  const struct {
    const char* text;
    int32_t Settings::*field;
    int32_t expected;
  } intCases[] = {
      {"FREESPD 4", &Settings::FREESPD, 10},    {"FREESPD 5", &Settings::FREESPD, 5},
      {"FREESPD 99999", &Settings::FREESPD, 99999}, {"SPDCHANGE 101", &Settings::SPDCHANGE, 50},
      {"SPDCHANGE 0", &Settings::SPDCHANGE, 0}, {"SPDCHANGE -1", &Settings::SPDCHANGE, 50},
      {"MAXFPS 0", &Settings::MAXFPS, 0},       {"MAXFPS -40", &Settings::MAXFPS, -40},
      {"MAXFPS 1234567", &Settings::MAXFPS, 12345},
  };
  for (const auto& c : intCases) {
    Settings s = Read(c.text);
    EXPECT_EQ(s.*(c.field), c.expected) << c.text;
  }
}

TEST(Settings, TextValues) {
  Settings s = Read("LFONT   MS  Gothic \nsfont Small Fonts\n");
  EXPECT_STREQ(s.LFONT, "MS  Gothic ");
  EXPECT_STREQ(s.SFONT, "Small Fonts");
  // Face names longer than the field are cut, never overrun.
  s = Read("LFONT " + std::string(500, 'F'));
  EXPECT_EQ(std::strlen(s.LFONT), kFaceNameSize - 1);

  s = Read("DEFNAME ABCDEFG");
  EXPECT_EQ(std::string(s.DEFNAME, 4), "ABCD");
  s = Read("DEFNAME   XY Z");
  EXPECT_EQ(std::string(s.DEFNAME, 4), "XY  ");
  s = Read("DEFNAME AB*D");
  EXPECT_EQ(std::string(s.DEFNAME, 4), "AB*D");
}

TEST(Settings, PathList) {
  std::string text = "PATH   D:\\BMS\\My Songs \npath /srv/bms\n";
  Settings s = Read(text);
  ASSERT_EQ(s.pathCount, 2);
  EXPECT_EQ(s.PATH[0], "D:\\BMS\\My Songs ");
  EXPECT_EQ(s.PATH[1], "/srv/bms");

  // Lines past the capacity are ignored.
  std::string many;
  for (int i = 0; i < 60; ++i) many += "PATH /p" + std::to_string(i) + "\n";
  s = Read(many);
  ASSERT_EQ(s.pathCount, kMaxPaths);
  EXPECT_EQ(s.PATH[0], "/p0");
  EXPECT_EQ(s.PATH[kMaxPaths - 1], "/p55");
}

TEST(Settings, LongPathsAreKeptAndWrittenBackWhole) {
  // Paths around the old 160-byte room and past the shared line buffer, with
  // both separators, blanks and bytes of another code page: each is read and
  // written back byte for byte, in its place in the list.
  const std::string deep = "/home/player/" + std::string(150, 'd') + "/packs/";
  const std::string paths[] = {
      "/" + std::string(158, 'x'),
      "/" + std::string(159, 'y'),
      deep + "\\Windows\\side\\",
      "/srv/" + std::string(3000, 'z') + "/\x93\xfa\x96\x7b \x8b\xc8",
      "relative/one",
  };
  std::string text;
  for (const std::string& p : paths) text += "PATH " + p + "\r\n";
  Settings s = Read(text);
  ASSERT_EQ(s.pathCount, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.PATH[i], paths[i]) << i;
  const std::string written = FormatSettings(s);
  for (const std::string& p : paths) EXPECT_NE(written.find("\r\nPATH " + p + "\r\n"), std::string::npos);
  Settings back = Read(written);
  ASSERT_EQ(back.pathCount, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(back.PATH[i], paths[i]) << i;
}

TEST(Settings, KeyAndJoypadCodes) {
  Settings s = Read("KEYCODE 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 300");
  for (int i = 0; i < 17; ++i) EXPECT_EQ(s.KEYCODE[i], i + 1);
  EXPECT_EQ(s.KEYCODE[17], 300 & 0xFF);

  // Fewer than 18 numbers: the rest read past the line and become 0.
  s = Read("JOYCODE 999 256 3");
  EXPECT_EQ(s.JOYCODE[0], 999);
  EXPECT_EQ(s.JOYCODE[1], 256);
  EXPECT_EQ(s.JOYCODE[2], 3);
  for (int i = 3; i < kKeySlots; ++i) EXPECT_EQ(s.JOYCODE[i], 0) << i;

  // The numbers are read at fixed steps, as the writer spaces them: an extra
  // blank shifts the reading.
  s = Read("KEYCODE  16 90");
  EXPECT_EQ(s.KEYCODE[0], 16);
  EXPECT_EQ(s.KEYCODE[1], 6);
}

TEST(Settings, KeyWithoutValueKeepsItsValue) {
  Settings s = Read("STYLE 3\nSTYLE\nFREESPD   \nLFONT\nDEFNAME\nPATH\nKEYCODE\nWINDOW O\nWINDOW");
  EXPECT_EQ(s.STYLE, 3);
  EXPECT_EQ(s.FREESPD, 10);
  EXPECT_STREQ(s.LFONT, "Times New Roman");
  EXPECT_EQ(std::string(s.DEFNAME, 4), "....");
  EXPECT_EQ(s.pathCount, 0);
  EXPECT_EQ(s.KEYCODE[0], 16);
  EXPECT_EQ(s.WINDOW, 1);
}

TEST(Settings, BadInputEndsAtDefinedValues) {
  // Binary garbage, a 100 KB line, a missing final line feed, CR-only line
  // ends, NUL bytes: every field stays at a defined value.
  std::string garbage;
  uint32_t x = 12345;
  for (int i = 0; i < 200000; ++i) {
    x = x * 1103515245u + 12345u;
    garbage.push_back(static_cast<char>(x >> 24));
  }
  Settings s = Read(garbage);
  EXPECT_GE(s.STYLE, 0);
  EXPECT_LE(s.STYLE, 7);
  EXPECT_LE(s.pathCount, kMaxPaths);
  EXPECT_LT(std::strlen(s.LFONT), kFaceNameSize);

  s = Read(std::string(100000, 'S') + "\nSTYLE 2");
  EXPECT_EQ(s.STYLE, 2);
  s = Read("STYLE " + std::string(100000, '9') + "\nBGA 3\n");
  EXPECT_EQ(s.STYLE, 0);  // 99999 cut to 8 bits is 159: out of range
  EXPECT_EQ(s.BGA, 3);

  // A CR-only file is one line that ends at its first CR.
  s = Read("STYLE 2\rWINDOW O\rBGA 5\r");
  EXPECT_EQ(s.STYLE, 2);
  EXPECT_EQ(s.WINDOW, 0);
  EXPECT_EQ(s.BGA, 1);

  s = Read(std::string("STYLE 4\0junk\nBGA 2", 18));
  EXPECT_EQ(s.STYLE, 4);
  EXPECT_EQ(s.BGA, 2);
}

TEST(SettingsFile, MissingFileGivesDefaultsAndWriteCreatesIt) {
  TempDir dir;
  std::string here = plat::CurrentDirectory();
  ASSERT_TRUE(plat::ChangeDirectory(dir.path()));
  // Whatever the record held before, a missing file leaves the defaults.
  g_settings.STYLE = 5;
  g_settings.MAXFPS = 0x55555555;
  std::memset(g_settings.KEYCODE, 0x55, sizeof g_settings.KEYCODE);
  std::strcpy(g_settings.LFONT, "UUUU");
  g_settings.PATH[0] = "/old";
  g_settings.pathCount = 1;
  EXPECT_EQ(ReadSettings(), 0);
  EXPECT_EQ(FormatSettings(g_settings), FormatSettings(Defaults()));
  g_settings.SPEED = 9;
  EXPECT_EQ(WriteSettings(), 1);
  EXPECT_EQ(ReadSettings(), 1);
  EXPECT_EQ(g_settings.SPEED, 9);
  EXPECT_EQ(ReadFile(dir.path() + "QZ.CFG"), FormatSettings(g_settings));
  ASSERT_TRUE(plat::ChangeDirectory(here));
}

// A settings file that is no regular file: the read gives the defaults at
// once (a FIFO would block a plain open) and says why, and so does the write,
// which leaves the thing in the way as it was. No file at all is no fault.
TEST(SettingsFile, NoRegularFileIsReportedNotWaitedOn) {
  std::string here = plat::CurrentDirectory();
  struct Case {
    const char* name;
    int (*make)(const char* path);
    const char* what;
  } cases[] = {
      {"fifo", [](const char* p) { return ::mkfifo(p, 0644); }, "QZ.CFG is a FIFO (named pipe), not a file that can "},
      {"folder", [](const char* p) { return ::mkdir(p, 0755); }, "QZ.CFG is a folder, not a file that can "},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ASSERT_EQ(c.make((dir.path() + "QZ.CFG").c_str()), 0);
    ASSERT_TRUE(plat::ChangeDirectory(dir.path()));
    std::string why;
    g_settings.STYLE = 5;
    EXPECT_EQ(ReadSettings(&why), 0) << c.name;
    EXPECT_EQ(g_settings.STYLE, Defaults().STYLE);
    EXPECT_EQ(why, std::string(c.what) + "be read");
    EXPECT_EQ(WriteSettings(&why), 0) << c.name;
    EXPECT_EQ(why, std::string(c.what) + "be written");
    EXPECT_FALSE(plat::IsRegularFile(dir.path() + "QZ.CFG")) << c.name;
    ASSERT_TRUE(plat::ChangeDirectory(here));
  }
  TempDir empty;
  ASSERT_TRUE(plat::ChangeDirectory(empty.path()));
  std::string why = "stale";
  EXPECT_EQ(ReadSettings(&why), 0);
  EXPECT_EQ(why, "");
  ASSERT_TRUE(plat::ChangeDirectory(here));
}

TEST(SettingsFile, UnwritableFolderWritesNothing) {
  std::string here = plat::CurrentDirectory();
  // Works for root too: a folder in the way of the file.
  TempDir blocked;
  ::mkdir((blocked.path() + "QZ.CFG").c_str(), 0755);
  ASSERT_TRUE(plat::ChangeDirectory(blocked.path()));
  EXPECT_EQ(ReadSettings(), 0);
  EXPECT_EQ(WriteSettings(), 0);
  EXPECT_TRUE(plat::IsDirectory(blocked.path() + "QZ.CFG"));

  if (::geteuid() != 0) {  // root writes into read-only folders
    TempDir dir;
    dir.Write("QZ.CFG", "STYLE 2\n");
    ::chmod(dir.path().c_str(), 0555);
    ASSERT_TRUE(plat::ChangeDirectory(dir.path()));
    EXPECT_EQ(ReadSettings(), 1);
    g_settings.STYLE = 4;
    EXPECT_EQ(WriteSettings(), 0);
    EXPECT_EQ(ReadFile(dir.path() + "QZ.CFG"), "STYLE 2\n");
  }
  ASSERT_TRUE(plat::ChangeDirectory(here));
}

}  // namespace
