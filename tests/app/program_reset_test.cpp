// Every module goes back to its start state, whatever ran before.
#include "app/program_reset.h"

#include <gtest/gtest.h>

#include "base/random.h"
#include "chart/chart.h"
#include "chart/options.h"
#include "config/settings.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "library/ranking.h"
#include "library/song_table.h"
#include "play/chart_load.h"
#include "play/play_flags.h"
#include "play/run_state.h"
#include "render/layout.h"

namespace {

// The reset runs first so that firstDraw is the generator's start value, whatever earlier tests
// left behind.
TEST(ProgramReset, EveryModuleBackToItsStart) {
  ResetProgramState();
  const int firstDraw = Random();
  Settings defaults;
  // ResetSettings fills defaults, the reference the reset settings are compared against through
  // FormatSettings.
  ResetSettings(defaults);

  // Dirty a little of everything a play and the menus touch.
  g_settings.SPEED = 9;
  g_settings.PATH[0] = "x";
  g_chart.lanes[3].count = 7;
  g_chart.total = 300;
  g_laneOptions.playStyle = 3;
  g_ranking[0].score = 123456;
  g_puzzleCleared[1][2] = 1;
  SetText(g_songTable[4].title, "title");
  g_chartCount = 12;
  g_run.courseFlag = 1;
  g_run.playEndCode = kPlayLeave;
  g_playFlags.jet = 1;
  g_replayCounts.pressCount[5] = 4;
  g_chartErrors.push_back("WAVE ERROR !  LINE:1  NAME:x.wav");
  // Derived tables and a slot surface are built as well, so the reset has to clear layouts and
  // free the surface, not only plain fields.
  BuildFontLayouts();
  LoadPlaySkinLayout(0);
  ASSERT_TRUE(CreateSlotSurface(kFontSheetSlot, 64, 64, 0));
  // Reseeding moves the generator away from its start; after the reset, Random must return
  // firstDraw again.
  SeedRandom(99);

  ResetProgramState();
  EXPECT_EQ(FormatSettings(g_settings), FormatSettings(defaults));
  EXPECT_EQ(g_chart.lanes[3].count, 0);
  EXPECT_EQ(g_chart.total, 0);
  EXPECT_EQ(g_laneOptions.playStyle, 0);
  EXPECT_EQ(g_ranking[0].score, 0);
  EXPECT_EQ(g_puzzleCleared[1][2], 0);
  EXPECT_TRUE(g_songTable[4].title.empty());
  EXPECT_EQ(g_chartCount, 0);
  EXPECT_EQ(g_run.courseFlag, 0);
  EXPECT_EQ(g_run.playEndCode, kPlaying);
  EXPECT_EQ(g_playFlags.jet, 0);
  EXPECT_EQ(g_replayCounts.pressCount[5], 0);
  EXPECT_TRUE(g_chartErrors.empty());
  // Entry 109 of the font rectangles, filled by BuildFontLayouts, reads 0 once it is cleared.
  EXPECT_EQ(g_fontSheetRects[109].right, 0);
  EXPECT_EQ(g_playSkinRects[0].right, 0);
  EXPECT_EQ(SlotSurface(kFontSheetSlot), nullptr);
  EXPECT_EQ(Random(), firstDraw);  // the generator starts where it started before
}

}  // namespace
