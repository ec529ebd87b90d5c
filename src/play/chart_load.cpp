/*
 * Connects the player's settings and run state to the chart parser. ChartLoadOptionsFromSettings
 * copies the settings, run flags, play flags and top ranking score into one options struct.
 * LoadChart parses with those options. On success it resets the replay counts, copies the play
 * mode and style into the run, draws the parser's texts, and may wait for a key.
 */
#include "play/chart_load.h"

#include "chart/parser.h"
#include "config/settings.h"
#include "library/ranking.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "play/play_flags.h"
#include "play/run_state.h"

std::vector<std::string> g_chartErrors;

namespace {

constexpr int kTextLineHeight = 12;

}  // namespace

int PumpMessages() { return Pump(g_settings.SLEEP == 1); }

SampleRoad SampleRoadOfSettings() { return g_settings.WAVLOAD != 0 ? SampleRoad::kBuffered : SampleRoad::kWhole; }

ChartLoadOptions ChartLoadOptionsFromSettings() {
  const Settings& s = g_settings;
  ChartLoadOptions o{};
  o.STYLE = s.STYLE;
  o.NOTEFORM = s.NOTEFORM;
  o.AUTOPLAY = s.AUTOPLAY;
  o.PLAY2 = s.PLAY2;
  o.BGA = s.BGA;
  o.BATTLE = s.BATTLE;
  o.OBJECT = s.OBJECT;
  o.TEMPO = s.TEMPO;
  o.SPDCHANGE = s.SPDCHANGE;
  o.SPEED = s.SPEED;
  o.GAUGE = s.GAUGE;
  o.GAUGELEVEL = s.GAUGELEVEL;
  o.IGNORECOOL = s.IGNORECOOL;
  o.course = g_run.courseFlag;
  o.puzzle = g_run.puzzleFlag;
  o.switchLanes = g_playFlags.switchLanes;
  // The aim is the score of the first ranking entry.
  o.bestScore = g_ranking[0].score;
  return o;
}

bool LoadChart(const SongEntry& entry, ChartMedia& media, int option) {
  g_chartErrors.clear();
  const ChartLoadResult result = ParseChart(entry, ChartLoadOptionsFromSettings(), media, option);
  if (!result.loaded) return false;
  // The replay counts and play mode change only after a successful parse. A failed load leaves
  // them as they were.
  for (int16_t& c : g_replayCounts.pressCount) c = 0;
  g_run.playMode = g_laneOptions.playMode;
  g_run.playStyle = g_laneOptions.playStyle;
  g_chartErrors = result.texts;

  int row = 0;
  // Texts go down in 12-pixel rows, so the third text is drawn at y 24 and the prompt follows the
  // last one.
  for (const std::string& text : result.texts) {
    media.DrawText(row, text.c_str());
    row += kTextLineHeight;
  }
  if ((!result.texts.empty() || g_settings.TITLESKIP == 0) && !g_run.courseFlag && media.Interactive()) {
    media.DrawText(row, "PUSH ANY KEY TO CONTINUE...");
    media.Present();
    for (;;) {
      // A quit during the wait reports failure even though the chart was parsed.
      if (!PumpMessages()) return false;
      if (plat::FirstScannedKeyDown() >= 0) break;
    }
  }
  return true;
}
