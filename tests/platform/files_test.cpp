/*
 * Tests the file layer that lets Windows-style names work on a case-sensitive disk, along with
 * whole-file input and output and text encodings. ResolvePath and ListDir match each part of a
 * name without regard to case, take either separator, and for sound and image names fall back to
 * other extensions. WriteWholeFile replaces a file through a temporary at path + ".new", and reads
 * and writes refuse anything that is not a regular file. ResolverTest enters a temporary song
 * folder so that the relative names in its cases resolve against it.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/encoding.h"
#include "test_support.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

// A song folder as archives unpacked on Linux leave them: mixed case, one name
// converted to UTF-8, one left in Shift-JIS bytes, a folder named like a sound.
class ResolverTest : public ::testing::Test {
 protected:
  // The names cover mixed case, a UTF-8 name, a name left in raw bytes and a Korean name, so the
  // resolver has to convert the requested name's encoding before it compares.
  void SetUp() override {
    dir_.Write("Songs/Pack One/Kick.OGG", "k");
    dir_.Write("Songs/Pack One/snare.wav", "s");
    dir_.Write("Songs/Pack One/BGA.PNG", "p");
    dir_.Write("Songs/Pack One/\xE9\x9F\xB3.wav", "utf8 name");         // 音.wav
    dir_.Write("Songs/Pack One/\x8B\xC8.wav", "sjis name");             // 曲.wav in CP932 bytes
    dir_.Write("Songs/Pack One/\xEC\xB4\x88\xEC\xBD\x9C.ogg", "korean");  // 초콜.ogg
    dir_.Write("Songs/Pack One/readme.txt", "r");
    ::mkdir((dir_.path() + "Songs/Pack One/hat.wav").c_str(), 0755);
    dir_.Write("Songs/Pack One/hat.flac", "h");
    // The ASSERT in SetUp stops the test body from running if the folder could not be entered,
    // because every relative name below depends on it.
    in_.emplace(dir_.path());
    ASSERT_TRUE(in_->entered());
  }
  // Leaving the folder here happens before dir_ removes it.
  void TearDown() override { in_.reset(); }

  TempDir dir_;
  std::optional<testing_support::InDirectory> in_;
};

TEST_F(ResolverTest, WindowsNamesFindTheirFiles) {
  // Extension fallback depends on the kind. A missing kick.wav finds Kick.OGG as a sound but
  // nothing as a plain file, and bga.bmp finds BGA.PNG only as an image.
  struct Case {
    const char* name;
    plat::FileKind kind;
    const char* found;  // nullptr: nothing
  } cases[] = {
      {"Songs/Pack One/snare.wav", plat::FileKind::kSound, "Songs/Pack One/snare.wav"},
      {"SONGS\\PACK ONE\\SNARE.WAV", plat::FileKind::kFile, "Songs/Pack One/snare.wav"},
      {".\\songs\\pack one\\..\\Pack One\\snare.wav", plat::FileKind::kFile, "Songs/Pack One/snare.wav"},
      {"songs\\pack one\\kick.wav", plat::FileKind::kSound, "Songs/Pack One/Kick.OGG"},
      {"songs\\pack one\\kick", plat::FileKind::kSound, "Songs/Pack One/Kick.OGG"},
      {"songs\\pack one\\kick.wav", plat::FileKind::kFile, nullptr},  // no fallback for plain files
      {"songs\\pack one\\bga.bmp", plat::FileKind::kImage, "Songs/Pack One/BGA.PNG"},
      {"songs\\pack one\\bga.bmp", plat::FileKind::kSound, nullptr},
      {"songs\\pack one\\\x89\xB9.wav", plat::FileKind::kSound, "Songs/Pack One/\xE9\x9F\xB3.wav"},
      {"songs\\pack one\\\xE6\x9B\xB2.WAV", plat::FileKind::kSound, "Songs/Pack One/\x8B\xC8.wav"},
      {"songs\\pack one\\\xC3\xCA\xC4\xDD.wav", plat::FileKind::kSound,
       "Songs/Pack One/\xEC\xB4\x88\xEC\xBD\x9C.ogg"},
      // A folder named like a sound is no sound: the next extension is taken.
      {"songs\\pack one\\hat.wav", plat::FileKind::kSound, "Songs/Pack One/hat.flac"},
      {"songs\\pack one\\hat.wav", plat::FileKind::kAny, "Songs/Pack One/hat.wav"},
      {"songs\\pack one", plat::FileKind::kAny, "Songs/Pack One"},
      {"songs\\pack one\\missing.wav", plat::FileKind::kSound, nullptr},
      {"nowhere\\snare.wav", plat::FileKind::kSound, nullptr},
      {"", plat::FileKind::kSound, nullptr},
  };
  // When a case expects nothing, the path ResolvePath wrote is printed, so a failure shows which
  // file it matched.
  for (const Case& c : cases) {
    std::string path;
    bool ok = plat::ResolvePath(c.name, c.kind, &path);
    if (c.found == nullptr) {
      EXPECT_FALSE(ok) << c.name << " gave " << path;
    } else {
      EXPECT_TRUE(ok) << c.name;
      EXPECT_EQ(path, c.found) << c.name;
    }
  }
  std::string path;
  // With an absolute name, the result has each part below the root in its on-disk case, Snare.Wav
  // becoming snare.wav.
  ASSERT_TRUE(plat::ResolvePath(dir_.path() + "songs/PACK ONE/Snare.Wav", plat::FileKind::kSound, &path));
  EXPECT_EQ(path, dir_.path() + "Songs/Pack One/snare.wav");
}

TEST_F(ResolverTest, ListingsMatchWithoutRegardToCase) {
  std::vector<plat::DirEntry> entries;
  // The expected names follow byte order. The folder hat.wav is listed and marked as a directory,
  // and Kick.OGG and BGA.PNG are left out by the pattern.
  ASSERT_TRUE(plat::ListDir("songs\\PACK ONE\\*.WAV", &entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name + (e.isDir ? "/" : ""));
  EXPECT_EQ(names, (std::vector<std::string>{"hat.wav/", "snare.wav", "\x8B\xC8.wav", "\xE9\x9F\xB3.wav"}));

  // "*.*" also matches names without a dot, so the folder Pack One is the only entry under Songs.
  ASSERT_TRUE(plat::ListDir("Songs\\*.*", &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "Pack One");
  EXPECT_TRUE(entries[0].isDir);

  // A failed listing leaves the vector empty even though it still held the last call's entries.
  EXPECT_FALSE(plat::ListDir("nowhere\\*.bms", &entries));
  EXPECT_TRUE(entries.empty());
}

TEST(Wildcard, Table) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.bms", "song.BMS", true},   {"*.bms", "song.bme", false}, {"*.bms", "a.bms.bak", false},
      {"*.*", "noextension", true},  {"*", "x", true},             {"?.qsk", "a.QSK", true},
      {"?.qsk", "ab.qsk", false},    {"s*g*.b?s", "SONG.BMS", true}, {"*a*a*", "banana", true},
      {"*.bme", ".bme", true},       {"abc", "ABD", false},
  };
  // Matching ignores ASCII case. '?' takes exactly one character, '*' takes any run including an
  // empty one, and "*.*" accepts a name with no dot.
  for (const Case& c : cases) EXPECT_EQ(plat::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// The second write must fully replace the first, and its ".new" temporary must be gone afterwards.
// A 2-byte limit against the 3-byte file fails, and so does reading a folder.
TEST(WholeFiles, WriteReplacesAndLeavesNoTemporary) {
  TempDir dir;
  std::string path = dir.path() + "record.bin";
  ASSERT_TRUE(plat::WriteWholeFile(path, "first", 5));
  ASSERT_TRUE(plat::WriteWholeFile(path, "2nd", 3));
  EXPECT_EQ(ReadFile(path), "2nd");
  EXPECT_FALSE(plat::IsRegularFile(path + ".new"));
  std::vector<uint8_t> data;
  ASSERT_TRUE(plat::ReadWholeFile(path, &data));
  EXPECT_EQ(std::string(data.begin(), data.end()), "2nd");
  EXPECT_FALSE(plat::ReadWholeFile(path, &data, 2));  // over the limit
  EXPECT_FALSE(plat::ReadWholeFile(dir.path(), &data));  // a folder
  EXPECT_FALSE(plat::WriteWholeFile(dir.path() + "no/such/folder/x", "x", 1));
}

// A write killed at any moment leaves the old file or the new one whole, and
// the temporary a killed write leaves behind does not stop the next one.
TEST(WholeFiles, AKilledWriteLeavesAWholeFile) {
  TempDir dir;
  const std::string path = dir.path() + "QZ.CFG";
  const std::string a(64 * 1024, 'a'), b(96 * 1024, 'b');
  ASSERT_TRUE(plat::WriteWholeFile(path, a.data(), a.size()));
  // Each round's child alternates 96 KiB and 64 KiB writes forever and is killed after 300 + 700 x
  // round microseconds, from 300 us up to 8000 us in round 11. The file must then equal one of the
  // two contents exactly.
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves its loop only through SIGKILL, so it never returns into the test framework.
    if (child == 0) {
      for (;;) {
        plat::WriteWholeFile(path, b.data(), b.size());
        plat::WriteWholeFile(path, a.data(), a.size());
      }
    }
    ::usleep(static_cast<useconds_t>(300 + 700 * round));  // killed at other moments each round
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string now = ReadFile(path);
    EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
  }
  // A killed round may leave a stale ".new" behind. The next write must still succeed and take it
  // away.
  ASSERT_TRUE(plat::WriteWholeFile(path, "done", 4));
  EXPECT_EQ(ReadFile(path), "done");
  EXPECT_FALSE(plat::PathExists(path + ".new"));
}

// What a killed run may leave at the temporary name is taken over (a stale
// file, a link pointing elsewhere), never written through; a replaced file
// keeps its permissions.
TEST(WholeFiles, TheTemporaryNameIsTakenOverNotFollowed) {
  TempDir dir;
  const std::string path = dir.Write("rec.bin", "old");
  // Mode 0600 differs from a usual default, so the check below shows the permissions carried over
  // to the replacement.
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  dir.Write("rec.bin.new", "half-written by a killed run");
  ASSERT_TRUE(plat::WriteWholeFile(path, "new", 3));
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_FALSE(plat::PathExists(path + ".new"));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const std::string victim = dir.Write("victim.txt", "untouched");
  // If ".new" is a link to victim.txt, writing through it would change that file. The expected
  // result is that the link is replaced and victim.txt keeps its text.
  ASSERT_EQ(::symlink(victim.c_str(), (path + ".new").c_str()), 0);
  ASSERT_TRUE(plat::WriteWholeFile(path, "newer", 5));
  EXPECT_EQ(ReadFile(path), "newer");
  EXPECT_EQ(ReadFile(victim), "untouched");
}

TEST(WholeFiles, CanReplaceFileMakesNothing) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir.path() + "folder").c_str(), 0755), 0);
  struct Case {
    std::string path;
    bool can;
  } cases[] = {
      {dir.path() + "new.bin", true},
      {dir.Write("old.bin", "x"), true},
      {dir.path() + "folder", false},
      {dir.path() + "missing/new.bin", false},
  };
  // The reason string is empty exactly when CanReplaceFile returns true. The checks after the loop
  // show it neither created new.bin nor touched old.bin.
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(plat::CanReplaceFile(c.path, &why), c.can) << c.path;
    EXPECT_EQ(why.empty(), c.can) << c.path << ": " << why;
  }
  EXPECT_FALSE(plat::PathExists(dir.path() + "new.bin"));
  EXPECT_EQ(ReadFile(dir.path() + "old.bin"), "x");
}

// An existing file resolves to its on-disk spelling, while a new last part keeps the given case. A
// missing folder or a name ending in ".." gives no place.
TEST(WholeFiles, WritePathFollowsTheFileOnDisk) {
  TempDir dir;
  dir.Write("Songs/Pack/A.qzr", "x");
  const std::string root = dir.path().substr(0, dir.path().size() - 1);
  struct Case {
    std::string name;
    std::string path;  // "" : no place
  } cases[] = {
      {root + "\\songs\\pack\\a.QZR", dir.path() + "Songs/Pack/A.qzr"},  // the existing file
      {root + "\\songs\\pack\\b.QZR", dir.path() + "Songs/Pack/b.QZR"},  // a new one, as written
      {root + "\\none\\b.QZR", ""},
      {root + "\\songs\\..", ""},
  };
  for (const Case& c : cases) {
    std::string path;
    EXPECT_EQ(plat::ResolveWritePath(c.name, &path), !c.path.empty()) << c.name;
    if (!c.path.empty()) {
      EXPECT_EQ(path, c.path) << c.name;
    }
  }
}

// Names that are no regular file: each refused at once (a FIFO with no
// writer would block a plain open for good), with the reason in words.
TEST(WholeFiles, OnlyRegularFilesAreReadOrReplaced) {
  TempDir dir;
  const std::string fifo = dir.path() + "pipe.cfg", folder = dir.path() + "folder.cfg";
  // Nothing ever opens this FIFO for writing, so a plain open for reading would wait for good.
  // That is why the type must be checked without opening it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  struct Case {
    std::string path;
    std::string readReason;
    const char* writeReason;  // null: not tried
  } cases[] = {
      {fifo, "pipe.cfg is a FIFO (named pipe), not a file that can be read",
       "pipe.cfg is a FIFO (named pipe), not a file that can be written"},
      {folder, "folder.cfg is a folder, not a file that can be read",
       "folder.cfg is a folder, not a file that can be written"},
      {"/dev/null", "/dev/null is a device, not a file that can be read", nullptr},  // never written to
      {dir.path() + "missing.cfg", "cannot open " + dir.path() + "missing.cfg: No such file or directory", nullptr},
  };
  for (const Case& c : cases) {
    std::string why;
    // data starts with one byte, so the test can see that a refused read clears it.
    std::vector<uint8_t> data{1};
    EXPECT_FALSE(plat::ReadWholeFile(c.path, &data, 1 << 20, &why)) << c.path;
    EXPECT_TRUE(data.empty());
    EXPECT_NE(why.find(c.readReason), std::string::npos) << why;
    // The descriptor and stream openers refuse the same names, returning -1 and nullptr.
    EXPECT_EQ(plat::OpenRegularFile(c.path), -1) << c.path;
    EXPECT_EQ(plat::OpenRegularFileStream(c.path), nullptr) << c.path;
    if (c.writeReason == nullptr) continue;
    why.clear();
    EXPECT_FALSE(plat::WriteWholeFile(c.path, "x", 1, &why)) << c.path;
    EXPECT_NE(why.find(c.writeReason), std::string::npos) << why;
  }
  // After the refused writes the FIFO is still a FIFO and the folder still a folder, so no rename
  // put a regular file in their place.
  struct stat st;
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
  EXPECT_TRUE(plat::IsDirectory(folder));
  EXPECT_FALSE(plat::PathExists(fifo + ".new"));
  EXPECT_TRUE(plat::PathExists(fifo));
  EXPECT_FALSE(plat::PathExists(dir.path() + "missing.cfg"));

  // A regular file reads through every road; the size limit says so.
  const std::string file = dir.Write("real.cfg", "abc");
  std::string why;
  std::vector<uint8_t> data;
  // A 2-byte limit against a 3-byte file fails, and the reason names the limit.
  EXPECT_FALSE(plat::ReadWholeFile(file, &data, 2, &why));
  EXPECT_NE(why.find("is larger than 2 bytes"), std::string::npos) << why;
  int fd = plat::OpenRegularFile(file);
  ASSERT_GE(fd, 0);
  ::close(fd);
  std::FILE* f = plat::OpenRegularFileStream(file);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), 'a');
  std::fclose(f);
}

// The test is skipped when no shared data folder is set. The flag passed to TextToUtf8 is true for
// the Korean file and false for the Japanese ones. The BOM file must convert to text that starts
// like the plain UTF-8 file, so the mark is dropped.
TEST(Encoding, RealTextsInTheirEncodings) {
  std::string data = testing_support::TestDataDir();
  if (data.empty()) GTEST_SKIP() << "no shared test data on this machine";
  std::string sjis = ReadFile(data + "encoding/jp.sjis");
  EXPECT_FALSE(IsValidUtf8(sjis));
  EXPECT_NE(TextToUtf8(sjis, false).find("色は匂へど"), std::string::npos);
  std::string utf8 = ReadFile(data + "encoding/jp.utf8");
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(TextToUtf8(utf8, false), utf8);
  EXPECT_EQ(TextToUtf8(ReadFile(data + "encoding/jp.utf8bom"), false).substr(0, 3), utf8.substr(0, 3));
  std::string korean = ReadFile(data + "encoding/kr.euc-kr");
  EXPECT_NE(TextToUtf8(korean, true).find("초콜릿"), std::string::npos);
  EXPECT_EQ(TextToUtf8("abc", true), "abc");
}

// Truncated, overlong and surrogate sequences are rejected. When converting, a byte that cannot be
// decoded becomes U+FFFD (EF BF BD) and its neighbours are kept.
TEST(Encoding, Utf8Validation) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("\xE3\x81\x82"));
  EXPECT_FALSE(IsValidUtf8("\xE3\x81"));          // cut short
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\x82\xA0"));          // Shift-JIS
  // Undecodable bytes still give a drawable text.
  EXPECT_EQ(TextToUtf8("a\xFF" "b", false), "a\xEF\xBF\xBD" "b");
}

}  // namespace
