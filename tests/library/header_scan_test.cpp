/*
 * Covers scanning a chart file's header into a SongEntry: text fields, flags taken from definition
 * and channel lines, tempo parsing limits, the line checksum, naming of the record file beside the
 * chart or in the program directory, loading its ranking block, and copying and releasing song
 * texts. The Scanned helper resets settings and run state, writes the chart to a fresh temporary
 * folder and scans it, so every case starts from defaults.
 */
#include "library/header_scan.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

#include "chart/chart_fixture.h"

namespace {

struct Scanned {
  testing_support::TempDir dir;
  SongEntry entry;
  int result = 0;
  explicit Scanned(const std::string& text, const std::string& name = "song.bms") {
    ResetSettings(g_settings);
    ResetRunState();
    dir.Write(name, text);
    // The folder is passed without its trailing separator, as record names are built with "\\"
    // after it.
    const std::string folder = dir.path().substr(0, dir.path().size() - 1);
    // The result is 1 on success and 0 when the chart cannot be read.
    result = ScanChartHeaderInto(entry, folder.c_str(), name.c_str(), RecordPlaceFromSettings());
  }
};

TEST(HeaderScan, Fields) {
  Scanned s(
      "*comment line\n#GENRE  Hi-Tech Rave\n#TITLE Lilith \x82\xA0 lovers\n#ARTIST ikaruga\n"
      "#STAGEFILE Stage.PNG\n#PLAYLEVEL 7\n#RANK 3\n#PLAYER 3\n#BPM 151.5\n#midifile x.mid\n"
      "#WAV01 kick.wav\n#00111:01\n#00101:01\n#00104:02\n#00228:01\n");
  ASSERT_EQ(s.result, 1);
  const SongEntry& e = s.entry;
  EXPECT_EQ(e.fileName, "song.bms");
  EXPECT_EQ(e.genre, "Hi-Tech Rave");
  // Title bytes are stored unconverted.
  EXPECT_EQ(e.title, "Lilith \x82\xA0 lovers");  // the file's bytes
  EXPECT_EQ(e.artist, "ikaruga");
  EXPECT_EQ(e.stageFile, "Stage.PNG");
  EXPECT_EQ(e.playLevel, 7);
  EXPECT_EQ(e.judgeRank, 3);
  EXPECT_EQ(e.player, 3);
  EXPECT_FLOAT_EQ(e.bpm, 151.5f);
  // Lower-case "#midifile" still counts, so command names match in any letter case.
  EXPECT_EQ(e.hasMidi, 1);
  EXPECT_EQ(e.keySounds, 1);
  EXPECT_EQ(e.bgmSounds, 1);
  EXPECT_EQ(e.bgaKind, 1);
  EXPECT_EQ(e.sevenKey, 1);
  // Without a record file every ranking byte reads 0xFF.
  for (uint8_t b : e.ranking) ASSERT_EQ(b, 0xFF);  // no record file
}

// The default tempo is 130; a negative tempo marks a chart with tempo changes.
TEST(HeaderScan, FlagsTable) {
  struct Case {
    const char* chart;
    int keySounds, bgmSounds, bgaKind, sevenKey;
    float bpm;
  } cases[] = {
      {"#00111:01\n#WAV01 a.wav\n", 0, 0, 0, 0, 130.0f},        // #WAV after the notes
      {"#WAV01 a.wav\n#00111:02\n#00101:01\n", 0, 1, 0, 0, 130.0f},
      {"#WAVG0 a.wav\n#00121:G0\n", 1, 0, 0, 0, 130.0f},        // numbers past 575 count too
      {"#BPM 150\n#00103:78\n", 0, 0, 0, 0, -150.0f},
      {"#00203:78\n", 0, 0, 0, 0, -130.0f},
      {"#BMP01 a.bmp\n", 0, 0, 1, 0, 130.0f},
      {"#00107:01\n#00104:01\n", 0, 0, 2, 0, 130.0f},
      {"#00119:01\n", 0, 0, 0, 1, 130.0f},
      {"#00117:01\n", 0, 0, 0, 0, 130.0f},
  };
  for (const Case& c : cases) {
    Scanned s(c.chart);
    ASSERT_EQ(s.result, 1);
    EXPECT_EQ(s.entry.keySounds, c.keySounds) << c.chart;
    EXPECT_EQ(s.entry.bgmSounds, c.bgmSounds) << c.chart;
    EXPECT_EQ(s.entry.bgaKind, c.bgaKind) << c.chart;
    EXPECT_EQ(s.entry.sevenKey, c.sevenKey) << c.chart;
    EXPECT_FLOAT_EQ(s.entry.bpm, c.bpm) << c.chart;
  }
}

// A #BPM value that is no tempo a float can hold (forty digits are more than
// that, four hundred more than a double) gives the default, never infinity.
TEST(HeaderScan, TempoValuesThatAreNoTempo) {
  const std::string digits40 = "1234567890123456789012345678901234567890";
  const std::string tiny = "0." + std::string(50, '0') + "1";  // 0 in a float
  struct Case {
    std::string value;
    float bpm;
  } cases[] = {
      {digits40, 130.0f},
      {std::string(400, '9'), 130.0f},
      {tiny, 130.0f},
      {"0", 130.0f},
      {"", 130.0f},
      {"-150", 130.0f},                                      // no sign: reads as 0
      {"340282346638528859811704183484516925440", FLT_MAX},  // the largest float is a tempo
      {"151.5", 151.5f},
  };
  for (const Case& c : cases) {
    // The earlier #BPM 150 shows that a bad value gives the default instead of keeping the
    // previous tempo.
    Scanned s("#BPM 150\n#BPM " + c.value + "\n");
    EXPECT_EQ(s.entry.bpm, c.bpm) << c.value;
    Scanned changes("#BPM " + c.value + "\n#00103:78\n");
    // A tempo-change line after the same value flips only the sign.
    EXPECT_EQ(changes.entry.bpm, -c.bpm) << c.value;
  }
}

TEST(HeaderScan, ChecksumWeighsEveryCharacterOfEveryLine) {
  Scanned lf("#TITLE a\nplain text\n#00111:01\n");
  Scanned crlf("#TITLE a\r\nplain text\r\n#00111:01\r\n");
  Scanned other("#TITLE b\nplain text\n#00111:01\n");
  // CRLF and LF lines give the same checksum, so the carriage return is not weighed.
  EXPECT_EQ(lf.entry.checksum, crlf.entry.checksum);
  EXPECT_NE(lf.entry.checksum, other.entry.checksum);
  // Weights 1,2,3,4,5,1,... running on across lines; bytes count as signed.
  Scanned small("AB\n\xFF");
  // 65*1 + 66*2 + (-1)*3 = 194; the newline takes no weight, and 194 & 0xFF = 194.
  const int expected = ('A' * 1 + 'B' * 2 + (-1) * 3) & 0xFF;
  EXPECT_EQ(small.entry.checksum, expected);
}

// Settings 0 and 1 put the record beside the chart, setting 2 puts it in the program directory;
// the extension after "." is replaced with "QZR".
TEST(HeaderScan, RecordNames) {
  ResetSettings(g_settings);
  g_run.programDirectory = "/games/pz/";
  struct Case {
    int ranking;
    const char* folder;
    const char* name;
    const char* record;
  } cases[] = {
      {1, "/bms/pack", "song.bms", "/bms/pack\\song.QZR"},
      {1, "/bms/pack", "Song.BME", "/bms/pack\\Song.QZR"},
      {1, "/bms/pack", "x.bMs", "/bms/pack\\x.QZR"},
      {1, "/bms/pack", ".bms", "/bms/pack\\.QZR"},
      {2, "/bms/pack", "a.bms", "/games/pz/a.QZR"},
      {0, "/bms/pack", "a.bms", "/bms/pack\\a.QZR"},
      // Names without "." and "b" and two more characters take no record.
      {1, "/bms/pack", "song.pms", ""},
      {1, "/bms/pack", "songb12", ""},
      {1, "/bms/pack", "song.bm", ""},
      {1, "/bms/pack", "s.b", ""},
      {1, "/bms/pack", "bms", ""},
      {2, "/bms/pack", "song.txt", ""},
      {1, "/b", "x", ""},  // never reaches into the folder's name
  };
  for (const Case& c : cases) {
    // RecordPlaceFromSettings reads this setting on each call.
    g_settings.RANKING = static_cast<int8_t>(c.ranking);
    EXPECT_EQ(RecordFileName(c.folder, c.name, RecordPlaceFromSettings()), c.record) << c.name;
  }
}

TEST(HeaderScan, RankingBlockFromTheRecordFile) {
  ResetSettings(g_settings);
  testing_support::TempDir dir;
  dir.Write("song.bms", "#TITLE x\n");
  std::string block(160, '\0');
  for (int i = 0; i < 160; ++i) block[static_cast<size_t>(i)] = static_cast<char>(i);
  // The lower-case record is still found for a chart named song.bms.
  dir.Write("song.qzr", block);  // another letter case on disk
  dir.Write("short.bme", "#TITLE y\n");
  dir.Write("short.QZR", std::string(10, '\x01'));
  const std::string folder = dir.path().substr(0, dir.path().size() - 1);
  SongEntry e;
  ASSERT_EQ(ScanChartHeaderInto(e, folder.c_str(), "song.bms", RecordPlaceFromSettings()), 1);
  EXPECT_EQ(std::memcmp(e.ranking, block.data(), 160), 0);
  ASSERT_EQ(ScanChartHeaderInto(e, folder.c_str(), "short.bme", RecordPlaceFromSettings()), 1);
  EXPECT_EQ(e.ranking[9], 1);
  // Bytes beyond a 10-byte record read 0xFF.
  EXPECT_EQ(e.ranking[10], 0xFF);  // a short record: the rest reads as empty
  EXPECT_EQ(ScanChartHeaderInto(e, folder.c_str(), "none.bms", RecordPlaceFromSettings()), 0);
  // Even a failed scan resets the entry's numbers to their defaults.
  EXPECT_EQ(e.playLevel, 3);  // the numbers are back at their defaults
}

// A chart whose name takes no record is never read as its own record: its
// block stays empty however its first 160 bytes look.
TEST(HeaderScan, AChartWithoutARecordNameReadsNoRecord) {
  ResetSettings(g_settings);
  testing_support::TempDir dir;
  const std::string text = "#TITLE x\n" + std::string(200, 'A');
  dir.Write("song.txt", text);
  const std::string folder = dir.path().substr(0, dir.path().size() - 1);
  SongEntry e;
  ASSERT_EQ(ScanChartHeaderInto(e, folder.c_str(), "song.txt", RecordPlaceFromSettings()), 1);
  for (uint8_t b : e.ranking) ASSERT_EQ(b, 0xFF);
}

TEST(HeaderScan, CopyAndRelease) {
  SongEntry d;
  // The packed words are read low byte first: 0x01030207 gives 7, 2, 3, 1 for level, rank, player
  // and MIDI; 0x01020001 gives 1, 0, 2, 1 for BGM sounds, key sounds, BGA kind and seven-key.
  CopySongEntry(d, "a.bms", "dir", "genre", "title", "artist", "stage.bmp", 0x01030207u, 0x01020001u, -150.0f);
  EXPECT_EQ(d.fileName, "a.bms");
  EXPECT_EQ(d.stageFile, "stage.bmp");
  EXPECT_EQ(d.playLevel, 7);
  EXPECT_EQ(d.judgeRank, 2);
  EXPECT_EQ(d.player, 3);
  EXPECT_EQ(d.hasMidi, 1);
  EXPECT_EQ(d.bgmSounds, 1);
  EXPECT_EQ(d.keySounds, 0);
  EXPECT_EQ(d.bgaKind, 2);
  EXPECT_EQ(d.sevenKey, 1);
  EXPECT_FLOAT_EQ(d.bpm, -150.0f);
  SetText(g_songTable[3].title, "some title");
  SetText(g_jukeboxes[0].name, "PACK");
  // Clears titles in the song table and names of the jukeboxes.
  ReleaseSongTexts();
  EXPECT_TRUE(g_songTable[3].title.empty());
  EXPECT_TRUE(g_jukeboxes[0].name.empty());
}

}  // namespace
