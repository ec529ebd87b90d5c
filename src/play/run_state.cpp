/*
 * Holds the one run state of the screen flow: ResetRunState puts it back to its start values,
 * ReleaseRunTexts frees the texts it and the song table hold, and RecordPlaceFromSettings pairs
 * the RANKING setting with the program folder.
 */
#include "play/run_state.h"

#include "config/settings.h"

RunState g_run;

void ResetRunState() {
  g_run.commandLine.clear();
  g_run.chartOnCommandLine = 0;
  g_run.programDirectory.clear();
  g_run.courseFlag = 0;
  g_run.puzzleFlag = 0;
  g_run.courseStage = 0;
  for (SongEntry& e : g_run.courseStages) e = SongEntry{};
  g_run.selectedSong = 0;
  g_run.playMode = kPlayNormal;
  g_run.playStyle = 0;
  g_run.playEndCode = kPlaying;
  g_run.stageCleared = 0;
  for (auto& r : g_run.stageResults) {
    for (int32_t& v : r) v = 0;
  }
}

void ReleaseRunTexts() {
  ReleaseSongTexts();
  for (SongEntry& e : g_run.courseStages) ReleaseEntryTexts(e);
}

RecordPlace RecordPlaceFromSettings() { return RecordPlace{g_settings.RANKING, g_run.programDirectory}; }
