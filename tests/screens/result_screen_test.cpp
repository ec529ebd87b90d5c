#include "screens/result_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/program_reset.h"
#include "base/random.h"
#include "base/surface_slots.h"
#include "chart/chart.h"
#include "chart/options.h"
#include "config/settings.h"
#include "config/skin.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "gfx/image_loader.h"
#include "library/ranking.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/script.h"
#include "platform/keys.h"
#include "platform/png.h"
#include "play/run_state.h"
#include "play/score.h"
#include "test_support.h"

namespace {

using testing_support::TempDir;

class ResultScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    SeedRandom(3);
  }
  void TearDown() override { ResetProgramState(); }

  // A play of `notes` notes by player 1 (and player 2 on a two-player
  // chart), counted as the play engine counts, with the gauge at `gauge`.
  void Played(int notes, int cool, int great, int good, int bad, int miss, float gauge, bool twoPlayers = false) {
    g_chart.lanesInUse = twoPlayers ? 18 : 9;
    g_chart.doublePlay = 0;
    g_chart.noteTotal[0] = g_chart.noteTotal[1] = notes;
    StartPlayerValues(false, false);
    const int counts[5] = {cool, great, good, bad, miss};
    const Judgement kinds[5] = {kJudgeCool, kJudgeGreat, kJudgeGood, kJudgeBad, kJudgeMiss};
    for (int player = 0; player < (twoPlayers ? 2 : 1); ++player) {
      for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < counts[k]; ++i) CountPress(player, kinds[k]);
      }
      g_play.players[player].gauge = gauge;
    }
  }

  // The chart's record folder and an entry for song.bms in it, its record
  // decoded into the working table.
  void Chart(const std::string& name = "song.bms") {
    folder_ = dir_.path().substr(0, dir_.path().size() - 1);
    SetText(entry_.folder, folder_.c_str());
    SetText(entry_.fileName, name.c_str());
    entry_.checksum = kChecksum;
    std::memset(entry_.ranking, 0xFF, sizeof entry_.ranking);
    DecodeSongBlock(entry_.ranking, kChecksum);
  }

  // A record already holding these scores.
  void Recorded(const std::vector<int32_t>& scores) {
    for (size_t i = 0; i < scores.size(); ++i) {
      RankEntry& e = g_ranking[i];
      e = RankEntry{};
      std::memcpy(e.name, "OLD ", 4);
      e.score = scores[i];
    }
    EncodeSongBlock(entry_.ranking, kChecksum);
    ASSERT_TRUE(WriteRecordFile(RecordPath(), entry_.ranking));
    old_ = testing_support::ReadFile(dir_.path() + "song.QZR");
  }
  std::string RecordPath() const { return folder_ + "\\song.QZR"; }

  // Runs the screen against a headless script (a quit at 60 s keeps a
  // broken screen from running for ever).
  int Run(const std::string& script, ResultKind kind = kResultFreePlay) {
    std::vector<plat::ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(plat::ParseScript(script + "60000 quit\n", "", &events, &error)) << error;
    testing_support::HeadlessScope scope(events);
    EXPECT_TRUE(InitDisplay(0, 1));
    FrameClockStart(g_settings.MAXFPS);
    StartMsTimer();
    const int end = RunSongResult(kind, entry_);
    const Surface* background = SlotSurface(kBackgroundSlot);
    backgroundPixel_ = background != nullptr && background->width > 0 ? background->pixels[0] : 0;
    KillMsTimer();
    ReleaseDisplay();
    return end;
  }

  // The record file as the next scan would decode it.
  void DecodeRecordFile() {
    const std::string bytes = testing_support::ReadFile(dir_.path() + "song.QZR");
    ASSERT_EQ(bytes.size(), 160u);
    uint8_t block[kRankingBlockSize];
    std::memcpy(block, bytes.data(), sizeof block);
    DecodeSongBlock(block, kChecksum);
  }

  std::vector<std::string> FolderFiles() const {
    std::vector<plat::DirEntry> entries;
    plat::ListDir(folder_ + "/*", &entries);
    std::vector<std::string> names;
    for (const plat::DirEntry& e : entries) names.push_back(e.name);
    return names;
  }

  static constexpr uint8_t kChecksum = 0x5C;

 public:  // for the cases' set-up functions
  TempDir dir_;
  std::string folder_;
  SongEntry entry_;
  std::string old_;
  uint16_t backgroundPixel_ = 0;  // the background slot's first pixel as the screen ended
};

TEST_F(ResultScreenTest, GradeTable) {
  struct Case {
    int notes, cool, great, score;
    bool failed, ignoreCool;
    int grade;
  } cases[] = {
      {500, 300, 200, 1, false, false, kGradeS},  // every note COOL or GREAT, whatever the score
      {500, 300, 200, 1, true, false, kGradeFailed},
      {500, 0, 0, 170000, false, false, 2},
      {500, 0, 0, 170001, false, false, 1},
      {500, 0, 0, 85001, false, true, 1},  // IGNORECOOL doubles the score
      {500, 0, 0, 85000, false, true, 2},
      {500, 0, 0, 150001, false, false, 2},
      {500, 0, 0, 150000, false, false, 3},
      {500, 0, 0, 130001, false, false, 3},
      {500, 0, 0, 110001, false, false, 4},
      {500, 0, 0, 110000, false, false, 5},
      {500, 0, 0, 0, false, false, 5},
  };
  for (const Case& c : cases) {
    PlayerState p{};
    p.notes = c.notes;
    p.cool = c.cool;
    p.great = c.great;
    p.score = c.score;
    EXPECT_EQ(SongGrade(p, c.failed, c.ignoreCool), c.grade) << c.score << " " << c.ignoreCool;
  }
}

// Failing by each gauge: GROOVE below 70, SURVIVAL empty, HISCORE empty or
// short of its aim.
TEST_F(ResultScreenTest, FailedByTheGauge) {
  struct Case {
    int gauge;  // GAUGE
    float value;
    int32_t target;
    bool failed;
  } cases[] = {
      {0, 69.9f, 0, true}, {0, 70.0f, 0, false}, {1, 0.0f, 0, true}, {1, 0.5f, 0, false},
      {2, 50.0f, 199999, false}, {2, 50.0f, 200001, true}, {2, 0.0f, 0, true},
  };
  for (const Case& c : cases) {
    Played(10, 10, 0, 0, 0, 0, c.value);
    g_settings.GAUGE = static_cast<int8_t>(c.gauge);
    g_chart.hiscoreTarget = c.target;
    EXPECT_EQ(PlayerGrade(0), c.failed ? kGradeFailed : kGradeS) << c.gauge << " " << c.value;
  }
}

// The skin's RESULT picture behind a cleared play, RESULT2 behind a play
// player 1 failed; the second font from the skin's FONT2.
TEST_F(ResultScreenTest, TheBackgroundFollowsTheSkinAndPlayer1sClear) {
  const uint16_t kCleared = 0x07E0, kFailed = 0xF800;
  for (auto [name, colour] : {std::pair{"cleared.png", kCleared}, std::pair{"failed.png", kFailed}}) {
    const std::vector<uint16_t> pixels(640 * 480, colour);
    ASSERT_TRUE(plat::WritePngRgb565(dir_.path() + name, pixels.data(), 640, 480, 640));
  }
  testing_support::InDirectory in(dir_.path());
  ASSERT_TRUE(in.entered());
  RegisterImagePlugins();
  Chart();
  for (bool failed : {false, true}) {
    ResetSkin(g_skin);
    g_skin.pictures[kSkinResult] = "cleared.png";
    g_skin.pictures[kSkinResult2] = "failed.png";
    Played(10, 10, 0, 0, 0, 0, failed ? 10.0f : 100.0f);
    Run("");
    EXPECT_EQ(backgroundPixel_, failed ? kFailed : kCleared) << (failed ? "failed" : "cleared");
  }
}

TEST_F(ResultScreenTest, SettingsThatForbidARanking) {
  struct Case {
    const char* what;
    void (*set)();
    bool allowed;
  } cases[] = {
      {"defaults", [] {}, true},
      {"IGNOREMISS", [] { g_settings.IGNOREMISS = 1; }, false},
      {"IGNORECOOL", [] { g_settings.IGNORECOOL = 1; }, false},
      {"automatic scratch", [] { g_laneOptions.autoScratchMark = 2; }, false},
      {"RANKING 0", [] { g_settings.RANKING = 0; }, false},
      {"RANKING 2", [] { g_settings.RANKING = 2; }, true},
      {"OBJECT 5", [] { g_settings.OBJECT = 5; }, false},
      {"OBJECT 11", [] { g_settings.OBJECT = 11; }, false},
      {"OBJECT 4", [] { g_settings.OBJECT = 4; }, true},
      {"TEMPO 3", [] { g_settings.TEMPO = 3; }, false},
      {"2PLAY 2", [] { g_settings.PLAY2 = 2; }, true},
      {"2PLAY 3", [] { g_settings.PLAY2 = 3; }, false},
      {"2PLAY 4", [] { g_settings.PLAY2 = 4; }, false},
      {"GAUGELEVEL 1", [] { g_settings.GAUGELEVEL = 1; }, false},
      {"BATTLE", [] { g_settings.BATTLE = 1; }, false},
  };
  for (const Case& c : cases) {
    ResetSettings(g_settings);
    ResetLaneOptions();
    c.set();
    EXPECT_EQ(RankingSettingsAllow(), c.allowed) << c.what;
  }
}

// The ranking decision: the place among the recorded scores, and every
// reason a good play still does not rank.
TEST_F(ResultScreenTest, RankingDecision) {
  Chart();
  Recorded({190000, 150000, 120000, 100000, 80000});
  struct Case {
    const char* what;
    int cool, bad;  // of 10 notes, the rest GREAT
    void (*set)(ResultScreenTest&);
    int position;
  } cases[] = {
      {"best", 10, 0, [](ResultScreenTest&) {}, 0},
      {"equal to the second: below it", 5, 0, [](ResultScreenTest&) {}, 2},
      {"equal to the fifth", 0, 6, [](ResultScreenTest&) {}, kNotRanked},  // 4 x 100000/10 + 6 x 25000/10 = 55000
      {"failed", 10, 0, [](ResultScreenTest&) { g_play.players[0].gauge = 10.0f; }, kNotRanked},
      {"tampered", 10, 0, [](ResultScreenTest&) { g_play.hacked = 1; }, kNotRanked},
      {"a setting", 10, 0, [](ResultScreenTest&) { g_settings.BATTLE = 1; }, kNotRanked},
      {"no record name", 10, 0, [](ResultScreenTest& t) { SetText(t.entry_.fileName, "song.txt"); }, kNotRanked},
      {"no folder", 10, 0, [](ResultScreenTest& t) { SetText(t.entry_.folder, (t.folder_ + "/gone").c_str()); },
       kNotRanked},
  };
  for (const Case& c : cases) {
    ResetSettings(g_settings);
    g_play.hacked = 0;
    SetText(entry_.fileName, "song.bms");
    SetText(entry_.folder, folder_.c_str());
    DecodeSongBlock(entry_.ranking, kChecksum);
    g_ranking[4].score = 55000;  // the fifth, for the equal case
    Played(10, c.cool, 10 - c.cool - c.bad, 0, c.bad, 0, 100.0f);
    c.set(*this);
    BeginSongResult(kResultFreePlay);
    DecideRanking(entry_);
    EXPECT_EQ(g_songResult.position, c.position) << c.what;
    EXPECT_EQ(g_songResult.state, c.position < kNotRanked ? 1 : 2) << c.what;
  }
  EXPECT_EQ(testing_support::ReadFile(dir_.path() + "song.QZR"), old_);  // deciding writes nothing
  EXPECT_EQ(FolderFiles(), std::vector<std::string>{"song.QZR"});

  // A course stage never ranks.
  Played(10, 10, 0, 0, 0, 0, 100.0f);
  BeginSongResult(kResultCourseStage);
  DecideRanking(entry_);
  EXPECT_EQ(g_songResult.position, kNotRanked);
}

TEST_F(ResultScreenTest, NameFromDefname) {
  struct Case {
    const char* defname;
    const char* name;
    int cursor;
  } cases[] = {
      {"AB*D", "AB  ", 2}, {"*ABC", "    ", 0}, {"....", "    ", 0}, {"ZZ9Z", "ZZ9Z", 4},
      {"ab12", "    ", 0}, {"A1 B", "A1  ", 2},
  };
  for (const Case& c : cases) {
    const NameEntry e = InitialName(c.defname);
    EXPECT_EQ(std::string(e.name, 4), c.name) << c.defname;
    EXPECT_EQ(e.cursor, c.cursor) << c.defname;
  }
}

TEST_F(ResultScreenTest, NameEntryKeys) {
  using namespace plat;
  struct Case {
    const char* start;  // DEFNAME
    std::vector<int> keys;
    const char* name;
    int cursor;
    bool done;
  } cases[] = {
      {"....", {VK_RETURN}, "    ", 0, false},  // an empty name is not taken
      {"....", {'P', 'U', 'L', '5', 'X'}, "PUL5", 4, false},  // a fifth character is refused
      {"....", {'P', 'U', 'L', '5', 'X', VK_RETURN}, "PUL5", 4, true},
      {"AB..", {VK_BACK, VK_BACK, VK_BACK, 'Z'}, "Z   ", 1, false},
      {"AB..", {VK_LEFT, VK_SPACE, 'C'}, "A C ", 3, false},
      {"....", {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, 'Q'}, "    ", 4, false},
      {"....", {VK_SPACE, VK_RETURN}, "    ", 1, true},  // a name of spaces after the cursor moved
      {"....", {VK_F1, VK_ESCAPE, VK_TAB, VK_NUMPAD0, VK_OEM_COMMA}, "    ", 0, false},
  };
  for (const Case& c : cases) {
    NameEntry e = InitialName(c.start);
    bool done = false;
    for (int vk : c.keys) done = NameEntryKey(e, vk) || done;
    EXPECT_EQ(std::string(e.name, 4), c.name) << c.start << " " << c.keys.size();
    EXPECT_EQ(e.cursor, c.cursor) << c.name;
    EXPECT_EQ(done, c.done) << c.name;
  }
}

// Space or Enter: the rows to their places, then the score and grade, then
// the end; Esc (or Tab) ends at once with everything in place.
TEST_F(ResultScreenTest, KeysOfTheDisplay) {
  Chart();
  Played(10, 10, 0, 0, 0, 0, 100.0f, true);
  g_settings.RANKING = 0;
  BeginSongResult(kResultFreePlay);
  const ResultBoard& p1 = g_songResult.boards[0];
  const ResultBoard& p2 = g_songResult.boards[1];
  EXPECT_TRUE(p2.shown);
  EXPECT_EQ(p1.labelY[7], 750);
  EXPECT_EQ(p1.numberX[7], 1050);
  EXPECT_EQ(p2.numberX[7], -350);
  SongResultStep(entry_);
  EXPECT_EQ(p1.labelY[0], 394);
  EXPECT_EQ(p1.numberX[0], 692);
  EXPECT_EQ(p2.numberX[1], -42);
  EXPECT_NE(p1.slide, 0);

  SongResultKey(entry_, plat::VK_RETURN);
  EXPECT_EQ(p1.labelY[7], 300);
  EXPECT_EQ(p2.numberX[7], 520);
  EXPECT_NE(p2.slide, 0);
  SongResultKey(entry_, plat::VK_SPACE);
  EXPECT_EQ(p1.slide, 0);
  EXPECT_EQ(p2.slide, 0);
  EXPECT_EQ(g_songResult.state, 0);
  SongResultKey(entry_, plat::VK_RETURN);
  EXPECT_EQ(g_songResult.state, 2);

  BeginSongResult(kResultFreePlay);
  SongResultKey(entry_, plat::VK_ESCAPE);
  EXPECT_EQ(g_songResult.state, 2);
  EXPECT_EQ(p1.labelY[7], 300);
  EXPECT_EQ(p1.slide, 0);

  // Left alone, everything arrives: the rows, then the score and grade.
  BeginSongResult(kResultFreePlay);
  int steps = 0;
  while (!g_songResult.settled && steps < 1000) {
    SongResultStep(entry_);
    ++steps;
  }
  EXPECT_EQ(steps, 109 + 75);  // player 2's last number travels 870 pixels, then the score 600
  EXPECT_EQ(g_songResult.state, 0);  // the display waits for a key
}

// Where the pictures land: counts right-aligned in four cells (five above
// 9999), the rows gone during the name entry while the score stays.
TEST_F(ResultScreenTest, DrawnPlaces) {
  Chart();
  Played(12345, 12345, 0, 0, 0, 0, 100.0f);
  BuildFontLayouts();
  ASSERT_TRUE(CreateSlotSurface(kBackgroundSlot, kScreenW, kScreenH, 0));
  ASSERT_TRUE(CreateSlotSurface(kFont2Slot, kScreenW, kScreenH, 0));
  ASSERT_TRUE(CreateSlotSurface(kFontSheetSlot, kScreenW, kScreenH, 0));
  // Each picture of the second sheet a colour of its own.
  for (int i = 0; i < kFont2SheetEntries; ++i) {
    FillRect(SlotSurface(kFont2Slot), &g_font2SheetRects[i], static_cast<uint16_t>(1000 + i));
  }
  auto pixel = [](int x, int y) { return BackBuffer()->pixels[y * BackBuffer()->pitch + x]; };
  BeginSongResult(kResultFreePlay);
  SongResultKey(entry_, plat::VK_RETURN);
  SongResultKey(entry_, plat::VK_RETURN);
  DrawSongResult();
  EXPECT_EQ(pixel(90 + 1, 80 + 1), 1000 + 66);          // PLAYER 1
  EXPECT_EQ(pixel(48 + 1, 110 + 1), 1000 + 30);         // TOTAL NOTES
  EXPECT_EQ(pixel(200 + 1, 110 + 1), 1000 + 39 + 1);    // 12345 from x 200 on
  EXPECT_EQ(pixel(200 + 64 + 1, 110 + 1), 1000 + 39 + 5);
  EXPECT_EQ(pixel(200 + 48 + 1, 188 + 1), 1000 + 39);   // GOOD 0 in the fourth cell
  EXPECT_EQ(pixel(200 + 32 + 1, 188 + 1), 0);           // no leading zeros
  EXPECT_EQ(pixel(48 + 76 + 1, 370 + 1), 1000 + 49 + 2);  // score 200000
  EXPECT_EQ(pixel(48 + 164 + 1, 420 + 1), 1000 + 59);   // grade S
  EXPECT_EQ(pixel(368 + 1, 110 + 1), 0);                // no second player

  g_songResult.state = 1;
  g_songResult.position = 0;
  DrawSongResult();
  EXPECT_EQ(pixel(200 + 1, 110 + 1), 0);
  EXPECT_EQ(pixel(48 + 76 + 1, 370 + 1), 1000 + 49 + 2);
  EXPECT_EQ(pixel(340 + 1, 200 + 1), 0);  // an empty name
}

// A ranked result: the name typed, the record written whole once Enter is
// pressed, DEFNAME taken from it; the entry's block is the new record.
TEST_F(ResultScreenTest, NameEntryWritesTheRecord) {
  Chart();
  Recorded({190000, 50000});
  Played(10, 6, 4, 0, 0, 0, 100.0f);  // 160000
  g_run.playStyle = 3;
  g_settings.SPEED = 7;
  g_settings.VIEW = 2;
  EXPECT_EQ(Run("3000 press ENTER\n3200 press X\n3300 press 7\n3400 press ENTER\n"), kResultDone);
  EXPECT_EQ(std::string(g_settings.DEFNAME, 4), "X7  ");
  DecodeRecordFile();
  EXPECT_EQ(std::string(g_ranking[0].name, 4), "OLD ");
  EXPECT_EQ(std::string(g_ranking[1].name, 4), "X7  ");
  EXPECT_EQ(g_ranking[1].score, 160000);
  EXPECT_EQ(g_ranking[1].exScore, 16);
  EXPECT_EQ(g_ranking[1].cool, 6);
  EXPECT_EQ(g_ranking[1].great, 4);
  EXPECT_EQ(g_ranking[1].grade, kGradeS);
  EXPECT_EQ(g_ranking[1].style, 3);
  EXPECT_EQ(g_ranking[1].speed, 7);
  EXPECT_EQ(g_ranking[1].view, 2);
  EXPECT_EQ(g_ranking[2].score, 50000);
  EXPECT_EQ(testing_support::ReadFile(dir_.path() + "song.QZR"),
            std::string(reinterpret_cast<const char*>(entry_.ranking), 160));
  EXPECT_EQ(FolderFiles(), std::vector<std::string>{"song.QZR"});
  EXPECT_EQ(g_run.stageCleared, 1);

  // A DEFNAME that begins with "*" is never replaced.
  std::memcpy(g_settings.DEFNAME, "*ABC", 4);
  DecodeSongBlock(entry_.ranking, kChecksum);
  Played(10, 10, 0, 0, 0, 0, 100.0f);
  EXPECT_EQ(Run("3000 press ENTER\n3200 press Q\n3400 press ENTER\n"), kResultDone);
  EXPECT_EQ(std::string(g_settings.DEFNAME, 4), "*ABC");
  DecodeRecordFile();
  EXPECT_EQ(std::string(g_ranking[0].name, 4), "Q   ");
}

// The quit message during the name entry: the screen ends at once and the
// record keeps every byte; a result that does not rank writes nothing.
TEST_F(ResultScreenTest, NothingWrittenUnlessTheNameIsEntered) {
  Chart();
  Recorded({190000, 50000});
  Played(10, 10, 0, 0, 0, 0, 100.0f);
  EXPECT_EQ(Run("3000 press ENTER\n3200 press A\n3300 quit\n"), kResultQuit);
  EXPECT_EQ(testing_support::ReadFile(dir_.path() + "song.QZR"), old_);
  EXPECT_EQ(std::string(g_settings.DEFNAME, 4), "....");

  struct Case {
    const char* what;
    int cool, miss;
    float gauge;
  } cases[] = {{"below the five", 0, 10, 100.0f}, {"failed", 10, 0, 20.0f}};
  for (const Case& c : cases) {
    Played(10, c.cool, 0, 0, 0, c.miss, c.gauge);
    DecodeSongBlock(entry_.ranking, kChecksum);
    g_ranking[4].score = 190000;
    EXPECT_EQ(Run("3000 press ENTER\n3200 press A\n3400 press ENTER\n"), kResultDone) << c.what;
    EXPECT_EQ(testing_support::ReadFile(dir_.path() + "song.QZR"), old_) << c.what;
  }
  EXPECT_EQ(FolderFiles(), std::vector<std::string>{"song.QZR"});
}

// A score changed behind the play engine's back (the score check fails as
// the entry is about to be written): nothing is written, then or for the
// rest of the run.
TEST_F(ResultScreenTest, ATamperedScoreLocksTheRecords) {
  Chart();
  Recorded({190000});
  Played(10, 10, 0, 0, 0, 0, 100.0f);
  BeginSongResult(kResultFreePlay);
  DecideRanking(entry_);
  ASSERT_EQ(g_songResult.state, 1);
  g_play.players[0].score += 1;
  g_songResult.state = 2;
  RecordSongResult(entry_);
  EXPECT_EQ(g_play.hacked, 1);
  EXPECT_EQ(g_recordsLocked, 1);
  EXPECT_EQ(testing_support::ReadFile(dir_.path() + "song.QZR"), old_);

  Played(10, 10, 0, 0, 0, 0, 100.0f);  // a clean play later in the run
  g_play.hacked = 0;
  BeginSongResult(kResultFreePlay);
  DecideRanking(entry_);
  EXPECT_EQ(g_songResult.position, kNotRanked);
}

// Tab: a press that ends a result without a name to enter, or Tab held as
// the screen ends, plays the chart again. Not after a course stage.
TEST_F(ResultScreenTest, TabPlaysAgain) {
  Chart();
  Played(10, 10, 0, 0, 0, 0, 100.0f);
  g_settings.RANKING = 0;
  struct Case {
    const char* script;
    ResultKind kind;
    int end;
  } cases[] = {
      {"3000 press ENTER\n", kResultFreePlay, kResultDone},
      {"3000 press TAB\n", kResultFreePlay, kResultPlayAgain},
      {"500 press TAB\n", kResultFreePlay, kResultPlayAgain},  // in the middle of the fly-in
      {"3000 press ESC\n", kResultFreePlay, kResultDone},
      {"3000 press TAB\n", kResultCourseStage, kResultDone},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.script, c.kind), c.end) << c.script;

  // Held while the name is entered, Tab plays again after the record is written.
  g_settings.RANKING = 1;
  EXPECT_EQ(Run("3000 press ENTER\n3200 press A\n3300 down TAB\n3400 press ENTER\n"), kResultPlayAgain);
  DecodeRecordFile();
  EXPECT_EQ(std::string(g_ranking[0].name, 4), "A   ");
}

}  // namespace
