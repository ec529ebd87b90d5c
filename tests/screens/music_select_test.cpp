// The music select: cursor keys with their wrap, pages and auto-repeat, the
// results of its keys, RANDOM SELECT and NO MUSIC, the jukebox list, every
// option hotkey, and one key press acting on one screen only.
#include "screens/music_select.h"

#include <unistd.h>

#include "base/game_modes.h"
#include "base/random.h"
#include "config/settings.h"
#include "platform/keys.h"
#include "play/play_flags.h"
#include "play/run_state.h"
#include "screens/screen_fixture.h"

namespace {

class MusicSelectTest : public ScreenFixture {
 protected:
  // The select over `count` charts named s0, s1, ..., run with the script.
  MusicSelectResult Run(int count, const std::string& script, int mode = kSelectFree, int cursor = 0) {
    // The titles s0, s1, ... follow load order, so a cursor index is the same as the chart's
    // number.
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i) titles.push_back("s" + std::to_string(i));
    StartWithSongs(script, titles);
    // The cursor is set after StartWithSongs has loaded the list, so the screen starts at
    // `cursor`.
    g_select.songCursor = cursor;
    return RunMusicSelect(mode, "FREE PLAY");
  }
};


// The list holds `count` charts followed by RANDOM SELECT at index `count`. A page is eight
// entries: 3 → 11, while 15 → 20 stops at the pseudo-entry.
TEST_F(MusicSelectTest, CursorMoves) {
  const struct {
    const char* what;
    int count, from;
    const char* keys;
    int to;
  } cases[] = {
      {"down to RANDOM SELECT", 3, 2, "1000 press DOWN", 3},
      {"down from RANDOM SELECT wraps", 3, 3, "1000 press DOWN", 0},
      {"up from the first wraps", 3, 0, "1000 press UP", 3},
      {"left is up, right is down", 3, 1, "1000 press LEFT\n1100 press RIGHT\n1200 press RIGHT", 2},
      {"page down stops on the pseudo-entry", 20, 15, "1000 press PGDN", 20},
      {"page down", 20, 3, "1000 press PGDN", 11},
      {"page up stops on the first", 20, 5, "1000 press PGUP", 0},
      {"home", 20, 12, "1000 press HOME", 0},
      {"end", 20, 2, "1000 press END", 20},
      // Held: one move at once, then one about every 100 ms (a 60 Hz frame
      // each 16.7 ms: every seventh frame) while the key is down.
      {"held down for a second", 30, 0, "1000 down DOWN\n2000 up DOWN", 9},
      // A key held from the screen before does nothing until it is let go.
      {"held from before", 30, 0, "0 down DOWN\n1000 up DOWN\n1100 press DOWN", 1},
  };
  for (const auto& c : cases) {
    // Every script ends with Esc at 3000 ms, so each run returns kSelectBack and songCursor holds
    // wherever the keys left it.
    EXPECT_EQ(Run(c.count, std::string(c.keys) + "\n3000 press ESC", kSelectFree, c.from), kSelectBack) << c.what;
    EXPECT_EQ(g_select.songCursor, c.to) << c.what;
  }
}

// F1 and F2 lead out only in free mode. While a stage is being chosen they are ignored, so the
// later Esc decides the result.
TEST_F(MusicSelectTest, Results) {
  const struct {
    const char* what;
    int mode;
    const char* keys;
    MusicSelectResult result;
  } cases[] = {
      {"Esc", kSelectFree, "1000 press ESC", kSelectBack},
      {"F1", kSelectFree, "1000 press F1", kSelectOptions},
      {"F2", kSelectFree, "1000 press F2", kSelectSystem},
      {"F1 choosing a stage", kSelectStage, "1000 press F1\n1200 press ESC", kSelectBack},
      {"F2 choosing a stage", kSelectStage, "1000 press F2\n1200 press ESC", kSelectBack},
      {"Enter", kSelectFree, "1000 press ENTER", kSelectChosen},
      {"Space", kSelectStage, "1000 press SPACE", kSelectChosen},
      {"Enter held from the title", kSelectFree, "0 down ENTER\n500 up ENTER\n600 press ESC", kSelectBack},
      {"the quit message", kSelectFree, "1000 quit", kSelectQuit},
      {"the quit message on the loading screen", kSelectFree, "1000 press ENTER\n1500 quit", kSelectQuit},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(3, c.keys, c.mode), c.result) << c.what;
    // Seconds() under five shows that each result comes from its own key, not from the run going
    // on past the script.
    EXPECT_LT(Seconds(), 5.0) << c.what;
  }
}

TEST_F(MusicSelectTest, AChosenChartIsTheCurrentSong) {
  StartWithSongs("1000 press DOWN\n1200 press ENTER", {"c", "a", "b"});
  // Sorting by title gives the visible order a, b, c. Down from 0 lands on "b", which was loaded
  // third and so is chart 2.
  RefreshVisibleList(0, 0, 1);  // by title: a b c
  ASSERT_EQ(RunMusicSelect(kSelectFree, "FREE PLAY"), kSelectChosen);
  EXPECT_EQ(g_run.selectedSong, 2);  // b
  // The loading screen swept in before the screen returned.
  EXPECT_GT(Seconds(), 2.2);
}

TEST_F(MusicSelectTest, RandomSelectDrawsAVisibleChart) {
  // Random is seeded and drawn once to learn the value, then reseeded so the screen's own draw
  // gives the same number. Up from the first entry wraps to RANDOM SELECT.
  for (uint32_t seed : {1u, 2u, 77u, 1000u}) {
    SeedRandom(seed);
    const int draw = Random();
    StartWithSongs("1000 press UP\n1200 press ENTER", {"a", "b", "c", "d", "e"});
    SeedRandom(seed);
    ASSERT_EQ(RunMusicSelect(kSelectFree, "FREE PLAY"), kSelectChosen);
    EXPECT_EQ(g_run.selectedSong, g_visible[draw % 5]) << seed;
  }
}

TEST_F(MusicSelectTest, NoMusicCannotBeChosen) {
  // With no charts the table's one entry is NO MUSIC. Enter and Space choose nothing, so only the
  // Esc ends the screen.
  EXPECT_EQ(Run(0, "1000 press ENTER\n1200 press SPACE\n1400 press ESC"), kSelectBack);
  EXPECT_EQ(std::string(g_songTable[0].title), "NO MUSIC");
}

TEST_F(MusicSelectTest, JukeboxListAndItsScan) {
  testing_support::TempDir program;
  // The screen's pictures are linked into the temporary program folder. That folder holds two
  // jukeboxes, alpha with one chart and beta with two.
  for (const char* f : {"select.pic", "font2.pic", "loading.pic"}) {
    ASSERT_EQ(::symlink((std::string(PULSORIA_GAME_DIR) + "/" + f).c_str(), (program.path() + f).c_str()), 0);
  }
  program.Write("alpha/song/one.bms", "#TITLE one\r\n");
  program.Write("beta/song/two.bms", "#TITLE two\r\n");
  program.Write("beta/song/three.bme", "#TITLE three\r\n");
  // Tab cannot leave the jukebox list before a jukebox is loaded; Enter on
  // BETA scans it and shows its charts; Tab goes back and forth then.
  Start("1000 press TAB\n1100 press DOWN\n1200 press ENTER\n1300 press DOWN\n1400 press TAB\n1500 press TAB\n"
        "1600 press ENTER\n60000 quit",
        program.path());
  ASSERT_TRUE(BuildJukeboxList(program.path(), {}));
  // Before the run no jukebox is loaded and the screen is picking one, which is why the first Tab
  // can do nothing.
  ASSERT_EQ(g_loadedJukebox, kNoJukebox);
  ASSERT_EQ(g_select.pickingJukebox, 1);
  ASSERT_EQ(RunMusicSelect(kSelectFree, "FREE PLAY"), kSelectChosen);
  // Beta is jukebox 1, and loading it replaces the table with its two charts.
  EXPECT_EQ(g_loadedJukebox, 1);
  EXPECT_EQ(g_chartCount, 2);
  EXPECT_EQ(g_select.pickingJukebox, 0);
  EXPECT_EQ(std::string(g_songTable[g_run.selectedSong].title), "three");

  // Choosing a jukebox only (mode 2): Enter on one ends the screen.
  Start("1000 press UP\n1100 press ENTER\n60000 quit", program.path());
  ASSERT_TRUE(BuildJukeboxList(program.path(), {}));
  g_select.pickingJukebox = 0;
  ASSERT_EQ(RunMusicSelect(kSelectJukebox, "COURSE PLAY   SELECT JUKEBOX"), kSelectChosen);
  EXPECT_EQ(g_loadedJukebox, 1);
  EXPECT_EQ(std::string(g_songTable[0].title), "two");
}

// ApplyOptionKey returns true for an option key and false for any other key, such as Q. SPEED
// steps through 0 to 16 and leaves out 8 and 9 in both directions. Period and comma wrap at 16 and
// 0, and Shift+O steps OBJECT backwards through 0 to 12.
TEST_F(MusicSelectTest, OptionHotkeys) {
  using namespace plat;
  const struct {
    const char* what;
    int vk;
    bool shift;
    int8_t Settings::*field;
    int before, after;
  } settings[] = {
      {"S", 'S', false, &Settings::SPEED, 0, 1},
      {"S past 7 skips 8 and 9", 'S', false, &Settings::SPEED, 7, 10},
      {"period", VK_OEM_PERIOD, false, &Settings::SPEED, 15, 16},
      {"period past 16", VK_OEM_PERIOD, false, &Settings::SPEED, 16, 0},
      {"comma back over 9 and 8", VK_OEM_COMMA, false, &Settings::SPEED, 10, 7},
      {"comma below 0", VK_OEM_COMMA, false, &Settings::SPEED, 0, 16},
      {"L", 'L', false, &Settings::NOTEFORM, 1, 0},
      {"G", 'G', false, &Settings::GAUGE, 2, 0},
      {"G", 'G', false, &Settings::GAUGE, 0, 1},
      {"O", 'O', false, &Settings::OBJECT, 12, 0},
      {"O", 'O', false, &Settings::OBJECT, 6, 7},
      {"Shift+O", 'O', true, &Settings::OBJECT, 0, 12},
      {"Shift+O", 'O', true, &Settings::OBJECT, 7, 6},
      {"V", 'V', false, &Settings::VIEW, 4, 0},
      {"A", 'A', false, &Settings::AUTOPLAY, 2, 0},
      {"A", 'A', false, &Settings::AUTOPLAY, 1, 2},
      {"T", 'T', false, &Settings::PLAY2, 4, 0},
      {"B", 'B', false, &Settings::BATTLE, 0, 1},
      {"R", 'R', false, &Settings::REPLAY, 1, 0},
  };
  for (const auto& c : settings) {
    // Each case starts from default settings, so only the field under test differs.
    ResetSettings(g_settings);
    g_settings.*c.field = static_cast<int8_t>(c.before);
    EXPECT_TRUE(ApplyOptionKey(c.vk, c.shift)) << c.what;
    EXPECT_EQ(g_settings.*c.field, c.after) << c.what;
  }
  const struct {
    int vk;
    uint8_t PlayFlags::*flag;
  } flags[] = {{'P', &PlayFlags::perfect}, {'J', &PlayFlags::jet},   {'K', &PlayFlags::shake},
               {'W', &PlayFlags::switchLanes}, {'F', &PlayFlags::focus}, {'M', &PlayFlags::misspitch}};
  for (const auto& f : flags) {
    // Each flag key toggles its flag: the first press sets it to 1 and the second clears it to 0.
    ResetPlayFlags();
    ApplyOptionKey(f.vk, false);
    EXPECT_EQ(g_playFlags.*f.flag, 1) << static_cast<char>(f.vk);
    ApplyOptionKey(f.vk, false);
    EXPECT_EQ(g_playFlags.*f.flag, 0) << static_cast<char>(f.vk);
  }
  EXPECT_FALSE(ApplyOptionKey('Q', false));

  // Del: everything back to "normal"/"off" but NOTEFORM and GAUGE.
  Settings& s = g_settings;
  // Every option is set away from zero, including the six play flags, so the check below shows
  // which ones Del clears.
  s.SPEED = 5, s.OBJECT = 3, s.VIEW = 2, s.REPLAY = 1, s.PLAY2 = 3, s.BATTLE = 1, s.AUTOPLAY = 2;
  s.NOTEFORM = 1, s.GAUGE = 2;
  g_playFlags = PlayFlags{1, 1, 1, 1, 1, 1};
  ApplyOptionKey(VK_DELETE, false);
  for (int8_t v : {s.SPEED, s.OBJECT, s.VIEW, s.REPLAY, s.PLAY2, s.BATTLE, s.AUTOPLAY}) EXPECT_EQ(v, 0);
  EXPECT_EQ(s.NOTEFORM, 1);
  EXPECT_EQ(s.GAUGE, 2);
  const PlayFlags& f = g_playFlags;
  for (uint8_t v : {f.perfect, f.jet, f.switchLanes, f.misspitch, f.shake, f.focus}) EXPECT_EQ(v, 0);
  EXPECT_STREQ(SpeedName(10), "X0.5");
  EXPECT_STREQ(SpeedName(16), "FREE");
  EXPECT_STREQ(ObjectName(12), "ROTATE");
}

// On the screen, a held S counts once and Del undoes S. The listen style and a course stage take
// no option keys at all, so SPEED stays 0.
TEST_F(MusicSelectTest, HotkeysOnTheScreen) {
  const struct {
    const char* what;
    int8_t style;
    int mode;
    const char* keys;
    int speed;
  } cases[] = {
      {"S twice", 0, kSelectFree, "1000 press S\n1100 press S", 2},
      {"Del after S", 0, kSelectFree, "1000 press S\n1100 press DEL", 0},
      {"held S counts once", 0, kSelectFree, "1000 down S\n1900 up S", 1},
      {"listen style: no option keys", kStyleListen, kSelectFree, "1000 press S", 0},
      {"a course stage: no option keys", 0, kSelectStage, "1000 press S", 0},
  };
  for (const auto& c : cases) {
    StartWithSongs(std::string(c.keys) + "\n2000 press ESC", {"a"});
    // STYLE is set after StartWithSongs, so the loaded state does not override the style under
    // test.
    g_settings.STYLE = c.style;
    EXPECT_EQ(RunMusicSelect(c.mode, "FREE PLAY"), kSelectBack) << c.what;
    EXPECT_EQ(g_settings.SPEED, c.speed) << c.what;
  }
}

// On entry the screen sets the play mode: a replay mode becomes normal and turns the REPLAY option
// back on, and the listen style forces auto play.
TEST_F(MusicSelectTest, PlayModeOnEntry) {
  const struct {
    int8_t style, modeBefore;
    int8_t modeAfter, replayAfter;
  } cases[] = {
      {0, kPlayNormal, kPlayNormal, 0},
      {0, kPlayReplay, kPlayNormal, 1},  // the replay option comes back on
      {kStyleListen, kPlayNormal, kPlayAuto, 0},
  };
  for (const auto& c : cases) {
    StartWithSongs("1000 press ESC", {"a"});
    g_settings.STYLE = c.style;
    g_run.playMode = c.modeBefore;
    RunMusicSelect(kSelectFree, "FREE PLAY");
    EXPECT_EQ(g_run.playMode, c.modeAfter);
    EXPECT_EQ(g_settings.REPLAY, c.replayAfter);
  }
}

}  // namespace
