// The song list: jukeboxes found in the program folder and the PATH folders,
// the scan of one jukebox into the song table, the visible list by FILTER,
// FILTER2 and SORT with its pseudo-entry, RANDOM SELECT, and single-chart mode.
#include "library/song_list.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/text.h"
#include "library/ranking.h"
#include "test_support.h"

namespace {

using testing_support::TempDir;

const RecordPlace kBeside{1, "/nowhere/"};

// A chart with a title (and whatever header lines are given).
std::string Chart(const std::string& title, const std::string& more = "") {
  return "#TITLE " + title + "\r\n" + more + "#00111:01\r\n";
}

void ResetTables() {
  ResetSongTable();
  ResetSongList();
}

std::vector<std::string> JukeboxNames() {
  std::vector<std::string> names;
  for (int i = 0; i < g_jukeboxCount; ++i) names.push_back(g_jukeboxes[i].name);
  return names;
}

std::vector<std::string> ScannedFiles() {
  std::vector<std::string> files;
  for (int i = 0; i < g_chartCount; ++i) files.push_back(g_songTable[i].fileName);
  return files;
}

// The folder without its trailing "/".
std::string Bare(const std::string& dir) { return dir.substr(0, dir.size() - 1); }

TEST(SongList, JukeboxDefaultNames) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"D:\\bms\\", "bms"},      {"D:\\bms", "bms"},   {"/srv/BMS packs/", "BMS packs"}, {"/srv/bms", "bms"},
      {"songs", "songs"},        {"C:\\a/b\\c", "c"},  {"x//\\", "x"},                   {"/", "."},
      {"", "."},                 {"\\\\", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(JukeboxDefaultName(c.path), c.name) << c.path;
}

TEST(SongList, JukeboxNamesInCapitals) {
  const struct {
    const char* folder;
    const char* name;
  } cases[] = {
      {"Extra Stage", "EXTRA STAGE"},
      {"-default-", "-DEFAULT-"},
      {"caf\xc3\xa9 mix", "CAF\xc3\xa9 MIX"},                  // UTF-8: only the ASCII letters
      {"\x83\x61\x83\x62 pack", "\x83\x61\x83\x62 PACK"},  // Shift-JIS: the second bytes stay
      {"\xb0\x61x", "\xb0\x61X"},                            // the Korean code page alike
  };
  for (const auto& c : cases) EXPECT_EQ(JukeboxName(c.folder), c.name) << c.folder;
}

TEST(SongList, NamesFromTheWild) {
  ResetTables();
  TempDir program;
  // A jukebox and a chart named in Shift-JIS on disk, a chart in mixed case,
  // a title in Shift-JIS.
  program.Write("\x93\xfa\x96\x7b/Song ONE/MiXeD.BmS", Chart("\x8b\xc8 \x82\xa0"));
  program.Write("\x93\xfa\x96\x7b/\x83\x61/x.BME", Chart("seven"));
  ASSERT_TRUE(BuildJukeboxList(program.path(), {}));
  ASSERT_EQ(JukeboxNames(), (std::vector<std::string>{"\x93\xfa\x96\x7b"}));
  ASSERT_EQ(ScanJukebox(0, kBeside, 0, 0, 0), 1);
  ASSERT_EQ(ScannedFiles(), (std::vector<std::string>{"MiXeD.BmS", "x.BME"}));
  EXPECT_EQ(std::string(g_songTable[0].title), "\x8b\xc8 \x82\xa0");
  EXPECT_EQ(std::string(g_songTable[1].folder), program.path() + "\x93\xfa\x96\x7b/\x83\x61");
}

TEST(SongList, FolderHoldsSongsNeedsASongFolderWithCharts) {
  TempDir dir;
  dir.Write("upper/song/A.BMS", Chart("a"));
  dir.Write("bme/song/a.bme", Chart("a"));
  dir.Write("loose/a.bms", Chart("a"));           // a chart right in it: no song folder
  dir.Write("hidden/.git/a.bms", Chart("a"));     // folders beginning with '.' do not count
  dir.Write("text/song/readme.txt", "no chart");
  dir.Write("deep/song/inner/a.bms", Chart("a"));  // too deep
  const struct {
    const char* sub;
    bool holds;
  } cases[] = {{"upper", true},  {"bme", true},   {"loose", false}, {"hidden", false},
               {"text", false},  {"deep", false}, {"missing", false}};
  for (const auto& c : cases) EXPECT_EQ(FolderHoldsSongs(Bare(dir.path()), c.sub), c.holds) << c.sub;
}

TEST(SongList, JukeboxesOfTheProgramFolderAndThePaths) {
  ResetTables();
  TempDir program, other;
  program.Write("songs1/x.bms", Chart("x"));             // the program folder is a jukebox itself
  program.Write("Extra/pack/y.bms", Chart("y"));         // a jukebox below it
  program.Write("zeta/pack/z.bme", Chart("z"));
  other.Write("Packs/alpha/one/a.bms", Chart("a"));      // PATH root with two jukeboxes
  other.Write("Packs/Beta/two/b.bms", Chart("b"));
  other.Write("Loose/song/c.bms", Chart("c"));           // PATH root that is a jukebox itself
  other.Write("Empty/nothing.txt", "");
  const std::string packs = other.path() + "Packs";
  // Both separators, a trailing one, a path of another letter case.
  const std::vector<std::string> paths = {packs + "\\", other.path() + "LOOSE/", other.path() + "Empty",
                                          other.path() + "missing"};
  ASSERT_TRUE(BuildJukeboxList(program.path(), paths));
  EXPECT_EQ(JukeboxNames(), (std::vector<std::string>{"-DEFAULT-", "ALPHA", "BETA", "EXTRA", "LOOSE", "ZETA"}));
  EXPECT_EQ(std::string(g_jukeboxes[0].path), Bare(program.path()));
  EXPECT_EQ(std::string(g_jukeboxes[3].path), program.path() + "Extra");
  EXPECT_EQ(std::string(g_jukeboxes[1].path), packs + "/alpha");
  // The PATH setting itself is left as it was written.
  EXPECT_EQ(paths[0], packs + "\\");
}

TEST(SongList, JukeboxSortKeepsTheDefaultFirst) {
  const struct {
    std::vector<std::string> folders;  // subfolders of the program folder, each a jukebox
    bool programHasSongs;
    std::vector<std::string> sorted;
  } cases[] = {
      {{"zeta", "alpha"}, true, {"-DEFAULT-", "ALPHA", "ZETA"}},
      // A name below "-DEFAULT-" in byte order still comes after it.
      {{"-aaa", "b"}, true, {"-DEFAULT-", "-AAA", "B"}},
      // Without a default jukebox the whole list is sorted by bytes.
      {{"zeta", "_under", "Alpha", "-aaa"}, false, {"-AAA", "ALPHA", "ZETA", "_UNDER"}},
  };
  for (const auto& c : cases) {
    ResetTables();
    TempDir program;
    if (c.programHasSongs) program.Write("own/a.bms", Chart("a"));
    for (const std::string& f : c.folders) program.Write(f + "/song/a.bms", Chart("a"));
    ASSERT_TRUE(BuildJukeboxList(program.path(), {}));
    EXPECT_EQ(JukeboxNames(), c.sorted);
  }
}

TEST(SongList, NoChartAnywhereGivesNoJukebox) {
  ResetTables();
  TempDir program;
  program.Write("notes/readme.txt", "");
  EXPECT_FALSE(BuildJukeboxList(program.path(), {program.path() + "notes", "/nowhere/at/all"}));
  EXPECT_EQ(g_jukeboxCount, 0);
}

TEST(SongList, AtMost256Jukeboxes) {
  ResetTables();
  TempDir program, other;
  for (int i = 0; i < 250; ++i) program.Write("box" + std::to_string(1000 + i) + "/s/a.bms", Chart("a"));
  for (int i = 0; i < 10; ++i) other.Write("more" + std::to_string(i) + "/s/a.bms", Chart("a"));
  other.Write("own/a.bms", Chart("a"));  // the PATH root is a jukebox too
  ASSERT_TRUE(BuildJukeboxList(program.path(), {other.path(), other.path()}));
  EXPECT_EQ(g_jukeboxCount, kMaxJukeboxes);
  // After the 250 of the program folder: the PATH root's own jukebox and the
  // first five of its subfolders; the second PATH adds nothing.
  const std::vector<std::string> names = JukeboxNames();
  std::string root = JukeboxDefaultName(other.path());
  ToUpperAscii(root.data());
  EXPECT_EQ(std::count(names.begin(), names.end(), root), 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(std::count(names.begin(), names.end(), "MORE" + std::to_string(i)), i < 5) << i;
  EXPECT_EQ(std::count(names.begin(), names.end(), "BOX1249"), 1);
}

TEST(SongList, ScanOrderBmsBeforeBmeInEachFolder) {
  ResetTables();
  TempDir program;
  program.Write("box/b_song/a.bme", Chart("a.bme"));
  program.Write("box/b_song/b.bms", Chart("b.bms"));
  program.Write("box/b_song/C.BMS", Chart("C.BMS"));
  program.Write("box/A_song/z.BME", Chart("z"));
  program.Write("box/A_song/notes.txt", "");
  // Right in the jukebox: not one of its charts (box is a song folder of the
  // program folder's own jukebox for it).
  program.Write("box/loose.bms", Chart("loose"));
  ASSERT_TRUE(BuildJukeboxList(program.path(), {}));
  ASSERT_EQ(JukeboxNames(), (std::vector<std::string>{"-DEFAULT-", "BOX"}));
  ASSERT_EQ(ScanJukebox(1, kBeside, 0, 0, 0), 1);
  EXPECT_EQ(ScannedFiles(), (std::vector<std::string>{"z.BME", "b.bms", "C.BMS", "a.bme"}));
  EXPECT_EQ(g_loadedJukebox, 1);
  EXPECT_EQ(std::string(g_songTable[1].title), "b.bms");
  EXPECT_EQ(std::string(g_songTable[1].folder), program.path() + "box/b_song");
  ASSERT_EQ(ScanJukebox(0, kBeside, 0, 0, 0), 1);
  EXPECT_EQ(ScannedFiles(), (std::vector<std::string>{"loose.bms"}));
}

TEST(SongList, AtMost512Charts) {
  ResetTables();
  TempDir program;
  for (int folder = 0; folder < 6; ++folder) {
    for (int k = 0; k < 90; ++k) {
      program.Write("box/f" + std::to_string(folder) + "/c" + std::to_string(100 + k) + ".bms", Chart("c"));
    }
  }
  ASSERT_TRUE(BuildJukeboxList(program.path(), {}));
  int reports = 0, last = 0;
  ASSERT_EQ(ScanJukebox(0, kBeside, 0, 0, 0,
                        [&](int scanned, const std::string&) {
                          ++reports;
                          last = scanned;
                          return true;
                        }),
            1);
  EXPECT_EQ(g_chartCount, kMaxSongs);
  EXPECT_EQ(reports, kMaxSongs);
  EXPECT_EQ(last, kMaxSongs);
  EXPECT_EQ(g_visibleCount, kMaxSongs);
  EXPECT_EQ(g_visible[kMaxSongs], kMaxSongs);
  EXPECT_EQ(std::string(g_songTable[kMaxSongs].title), kRandomSelectTitle);
  EXPECT_EQ(std::string(g_songTable[kMaxSongs - 1].fileName), "c161.bms");  // 5 x 90 + 62 = 512
}

TEST(SongList, ProgressCanStopTheScan) {
  ResetTables();
  TempDir program;
  for (int k = 0; k < 10; ++k) program.Write("box/s/c" + std::to_string(k) + ".bms", Chart("c"));
  ASSERT_TRUE(BuildJukeboxList(program.path(), {}));
  ScanJukebox(0, kBeside, 0, 0, 0, [](int scanned, const std::string&) { return scanned < 3; });
  EXPECT_EQ(g_chartCount, 3);
}

TEST(SongList, AnUnreadableChartKeepsItsSlotWithItsOwnName) {
  ResetTables();
  TempDir program;
  program.Write("old/s/first.bms", Chart("Old Title", "#GENRE Old\r\n#ARTIST Someone\r\n"));
  program.Write("new/s/placeholder.txt", "");
  // A link to nothing: listed as a chart, but it cannot be read.
  ASSERT_EQ(::symlink("/nowhere/at/all.bms", (program.path() + "new/s/broken.bms").c_str()), 0);
  program.Write("new/s/good.bms", Chart("Good"));
  ASSERT_TRUE(BuildJukeboxList(program.path(), {}));
  ASSERT_EQ(JukeboxNames(), (std::vector<std::string>{"NEW", "OLD"}));
  ScanJukebox(1, kBeside, 0, 0, 0);
  ASSERT_EQ(std::string(g_songTable[0].title), "Old Title");
  ScanJukebox(0, kBeside, 0, 0, 0);
  ASSERT_EQ(g_chartCount, 2);
  const SongEntry& e = g_songTable[0];
  EXPECT_EQ(std::string(e.fileName), "broken.bms");
  EXPECT_EQ(std::string(e.folder), program.path() + "new/s");
  EXPECT_EQ(std::string(e.title), "");
  EXPECT_EQ(std::string(e.genre), "");
  EXPECT_EQ(std::string(e.artist), "");
  EXPECT_EQ(e.playLevel, 3);
  EXPECT_EQ(e.ranking[0], 0xFF);
  EXPECT_EQ(std::string(g_songTable[1].title), "Good");
}

// A song table made in memory: player, sevenKey, title, level, artist, tempo, genre.
struct Song {
  int8_t player;
  uint8_t sevenKey;
  const char* title;
  int8_t level;
  const char* artist;
  float bpm;
  const char* genre;
};

void Fill(const std::vector<Song>& songs) {
  ResetTables();
  for (size_t i = 0; i < songs.size(); ++i) {
    SongEntry& e = g_songTable[i];
    e.player = songs[i].player;
    e.sevenKey = songs[i].sevenKey;
    SetText(e.title, songs[i].title);
    e.playLevel = songs[i].level;
    SetText(e.artist, songs[i].artist);
    e.bpm = songs[i].bpm;
    SetText(e.genre, songs[i].genre);
    SetText(e.fileName, (std::string(songs[i].title) + ".bms").c_str());
  }
  g_chartCount = static_cast<int32_t>(songs.size());
}

std::vector<std::string> VisibleTitles() {
  std::vector<std::string> titles;
  for (int i = 0; i <= g_visibleCount; ++i) titles.push_back(g_songTable[g_visible[i]].title);
  return titles;
}

const std::vector<Song> kSongs = {
    {1, 0, "Echo", 5, "Kai", 150.0f, "Trance"},     {3, 1, "alpha", 12, "bea", -120.0f, "Pop"},
    {2, 0, "Delta", 0, "Ann", 90.5f, "House"},      {1, 1, "Bravo", -1, "Zed", 90.0f, "Techno"},
    {1, 0, "\x82\xa0kana", 5, "Kai", 200.0f, "J-Pop"},
};

TEST(SongList, EveryFilter) {
  const struct {
    int filter, filter2;
    std::vector<std::string> visible;
  } cases[] = {
      {0, 0, {"Echo", "alpha", "Delta", "Bravo", "\x82\xa0kana", "RANDOM SELECT"}},
      {1, 0, {"Echo", "Bravo", "\x82\xa0kana", "RANDOM SELECT"}},  // player above 1 hidden
      {2, 0, {"alpha", "Delta", "RANDOM SELECT"}},                 // player 1 hidden, 2 and 3 shown
      {0, 1, {"Echo", "Delta", "\x82\xa0kana", "RANDOM SELECT"}},  // five keys only
      {0, 2, {"alpha", "Bravo", "RANDOM SELECT"}},                 // seven keys only
      {1, 1, {"Echo", "\x82\xa0kana", "RANDOM SELECT"}},
      {1, 2, {"Bravo", "RANDOM SELECT"}},
      {2, 1, {"Delta", "RANDOM SELECT"}},
      {2, 2, {"alpha", "RANDOM SELECT"}},
  };
  for (const auto& c : cases) {
    Fill(kSongs);
    RefreshVisibleList(c.filter, c.filter2, kSortNone);
    EXPECT_EQ(VisibleTitles(), c.visible) << c.filter << " " << c.filter2;
  }
}

TEST(SongList, EverySort) {
  const struct {
    int sort;
    std::vector<std::string> order;
  } cases[] = {
      {kSortNone, {"Echo", "alpha", "Delta", "Bravo", "\x82\xa0kana"}},
      // Bytes: capitals before small letters, Shift-JIS bytes last.
      {kSortName, {"Bravo", "Delta", "Echo", "alpha", "\x82\xa0kana"}},
      // Signed levels.
      {kSortLevel, {"Bravo", "Delta", "Echo", "\x82\xa0kana", "alpha"}},
      {kSortArtist, {"Delta", "Echo", "\x82\xa0kana", "Bravo", "alpha"}},
      // The tempo's magnitude, cut to a whole number: 90.5 and 90 are equal.
      {kSortTempo, {"Delta", "Bravo", "alpha", "Echo", "\x82\xa0kana"}},
      {kSortGenre, {"House", "J-Pop", "Pop", "Techno", "Trance"}},
  };
  for (const auto& c : cases) {
    Fill(kSongs);
    RefreshVisibleList(kFilterAll, kKeysAll, c.sort);
    std::vector<std::string> got;
    for (int i = 0; i < g_visibleCount; ++i) {
      const SongEntry& e = g_songTable[g_visible[i]];
      got.push_back(c.sort == kSortGenre ? e.genre : e.title);
    }
    EXPECT_EQ(got, c.order) << "SORT " << c.sort;
    EXPECT_EQ(g_visible[g_visibleCount], g_chartCount) << "the pseudo-entry stays last";
  }
}

TEST(SongList, TempoSortOfTheDescription) {
  Fill({{1, 0, "a", 1, "", 150.0f, ""}, {1, 0, "b", 1, "", -120.0f, ""}, {1, 0, "c", 1, "", 90.0f, ""}});
  RefreshVisibleList(0, 0, kSortTempo);
  EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{"c", "b", "a", "RANDOM SELECT"}));
}

TEST(SongList, EqualKeysFollowTheExchangeProcedure) {
  // Levels 2, 1, 2, 1 (a, b, c, d): position 0 takes b (b a c d), position 1
  // takes d (b d c a), and c and a, equal, stay: c now before a. Equal levels
  // are never exchanged, yet their order is what the exchanges leave.
  Fill({{1, 0, "a", 2, "", 1, ""}, {1, 0, "b", 1, "", 1, ""}, {1, 0, "c", 2, "", 1, ""}, {1, 0, "d", 1, "", 1, ""}});
  RefreshVisibleList(0, 0, kSortLevel);
  EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{"b", "d", "c", "a", "RANDOM SELECT"}));
}

TEST(SongList, NoMusicWhenNothingIsVisible) {
  Fill({{3, 1, "double", 1, "", 130.0f, ""}});
  // What the pseudo-entry's slot held before is cleared.
  SongEntry& pseudo = g_songTable[1];
  SetText(pseudo.folder, "left/over");
  SetText(pseudo.fileName, "left.bms");
  SetText(pseudo.artist, "left over");
  SetText(pseudo.genre, "left over");
  pseudo.bpm = 140.0f;
  pseudo.player = 1;
  RefreshVisibleList(kFilterOnePlayer, kKeysAll, kSortNone);
  EXPECT_EQ(g_visibleCount, 0);
  EXPECT_EQ(g_visible[0], 1);
  EXPECT_EQ(std::string(pseudo.title), kNoMusicTitle);
  EXPECT_EQ(pseudo.player, -1);
  EXPECT_EQ(pseudo.bpm, 0.0f);
  for (const HeapText* t : {&pseudo.folder, &pseudo.fileName, &pseudo.artist, &pseudo.genre}) EXPECT_EQ(*t, "");
  EXPECT_EQ(RandomVisibleSong(12345), -1);
  // The same table without the filter: the chart and RANDOM SELECT.
  RefreshVisibleList(kFilterTwoPlayers, kKeysAll, kSortNone);
  EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{"double", "RANDOM SELECT"}));
}

TEST(SongList, RandomSelectTakesTheVisibleChartAtTheDrawModuloTheCount) {
  Fill(kSongs);
  RefreshVisibleList(kFilterAll, kKeysAll, kSortName);  // Bravo Delta Echo alpha kana
  const struct {
    int draw;
    const char* title;
  } cases[] = {{0, "Bravo"}, {4, "\x82\xa0kana"}, {5, "Bravo"}, {32767, "Echo"}, {11, "Delta"}};
  for (const auto& c : cases) {
    const int index = RandomVisibleSong(c.draw);
    ASSERT_GE(index, 0);
    EXPECT_EQ(std::string(g_songTable[index].title), c.title) << c.draw;
  }
}

TEST(SongList, SingleChartModeFromTheCommandLine) {
  TempDir dir;
  dir.Write("songs/x/a.bms", Chart("Alone"));
  const std::string bare = Bare(dir.path());
  const struct {
    std::string path;
    bool read;
    std::string folder;
  } cases[] = {
      {"\"" + dir.path() + "songs/x/a.bms\"", true, dir.path() + "songs/x"},
      {dir.path() + "songs/x/a.bms", true, dir.path() + "songs/x"},
      {"\"" + bare + "\\songs\\x\\a.bms\"", true, bare + "\\songs\\x"},
      {"\"" + dir.path() + "songs/x/missing.bms\"", false, ""},
      {"\"\"", false, ""},
  };
  for (const auto& c : cases) {
    ResetTables();
    EXPECT_EQ(SetUpSingleChart(c.path, dir.path(), kBeside), c.read) << c.path;
    if (!c.read) {
      EXPECT_EQ(g_singleChartMode, 0);
      EXPECT_EQ(g_jukeboxCount, 0);
      EXPECT_EQ(g_chartCount, 0);
      continue;
    }
    EXPECT_EQ(g_singleChartMode, 1);
    ASSERT_EQ(JukeboxNames(), (std::vector<std::string>{"-SINGLE-"}));
    EXPECT_EQ(std::string(g_jukeboxes[0].path), dir.path());
    EXPECT_EQ(g_chartCount, 1);
    EXPECT_EQ(std::string(g_songTable[0].folder), c.folder);
    EXPECT_EQ(std::string(g_songTable[0].fileName), "a.bms");
    EXPECT_EQ(std::string(g_songTable[0].title), "Alone");
    // A jukebox scan does nothing in single-chart mode.
    EXPECT_EQ(ScanJukebox(0, kBeside, 0, 0, 0), 0);
    RefreshVisibleList(0, 0, 0);
    EXPECT_EQ(VisibleTitles(), (std::vector<std::string>{"Alone", "RANDOM SELECT"}));
  }
  // A bare name is found in the current folder.
  testing_support::InDirectory in(dir.path() + "songs/x");
  ResetTables();
  EXPECT_TRUE(SetUpSingleChart("a.bms", dir.path(), kBeside));
  EXPECT_EQ(std::string(g_songTable[0].folder), ".");
}

TEST(SongList, RankedScoreFromTheRecordHeader) {
  SongEntry e;
  e.checksum = 0x5A;
  ResetRanking();
  g_ranking[0].score = 150000;
  std::memcpy(g_ranking[0].name, "ABCD", 4);
  EncodeSongBlock(e.ranking, e.checksum);
  EXPECT_TRUE(HasRankedScore(e));
  e.checksum = 0x5B;  // another chart's record
  EXPECT_FALSE(HasRankedScore(e));
  e.checksum = 0x5A;
  ResetRanking();
  EncodeSongBlock(e.ranking, e.checksum);  // no score
  EXPECT_FALSE(HasRankedScore(e));
  std::memset(e.ranking, 0xFF, sizeof e.ranking);  // no record file
  EXPECT_FALSE(HasRankedScore(e));
}

}  // namespace
