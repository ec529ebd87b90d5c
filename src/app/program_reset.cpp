/*
 * Puts the program's global state back to its starting values in one call. That covers clocks, the
 * random generator, settings, timing offset, skins, display, images, fonts, sound, chart, lane
 * options, ranking, song lists, run state and each screen's own state. Joypads are closed rather
 * than reset, and the chart error list is emptied directly.
 */
#include "app/program_reset.h"

#include "base/random.h"
#include "base/text.h"
#include "chart/chart.h"
#include "chart/options.h"
#include "config/settings.h"
#include "config/skin.h"
#include "config/timing_offset.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "gfx/image_loader.h"
#include "input/joypad.h"
#include "library/ranking.h"
#include "library/song_list.h"
#include "library/song_table.h"
#include "platform/clock.h"
#include "play/chart_load.h"
#include "play/play_flags.h"
#include "play/run_state.h"
#include "render/bga.h"
#include "render/layout.h"
#include "render/play_screen.h"
#include "screens/menu_input.h"
#include "screens/result_screen.h"
#include "screens/music_select.h"
#include "screens/title_screen.h"
#include "sound/sound.h"

void ResetProgramState() {
  ResetClocks();
  ResetLineBuffer();
  ResetRandom();
  ResetSettings(g_settings);
  ResetTimingOffset();
  ResetSkins();
  ResetDisplay();
  ResetImageLoader();
  ResetFontLayouts();
  ResetSound();
  CloseJoypads();
  ResetChart();
  ResetLaneOptions();
  ResetRanking();
  ResetSongTable();
  ResetSongList();
  ResetRunState();
  ResetPlayFlags();
  g_chartErrors.clear();
  ResetPlaySkinLayout();
  ResetPlayScreen();
  ResetBgaScreen();
  ResetMenuKeys();
  ResetResultScreen();
  ResetTitle();
  ResetMusicSelect();
}
