#include "app/screen_flow.h"

#include <vector>

#include "app/single_play.h"
#include "base/sound_slots.h"
#include "config/settings.h"
#include "library/song_list.h"
#include "platform/files.h"
#include "play/chart_load.h"
#include "play/game_media.h"
#include "play/run_state.h"
#include "screens/music_select.h"
#include "screens/options_screen.h"
#include "screens/title_screen.h"
#include "screens/transitions.h"
#include "sound/midi.h"
#include "sound/sound.h"

namespace {

std::string ChartName(const SongEntry& entry) {
  if (entry.folder.empty()) return entry.fileName;
  const char last = entry.folder.back();
  return entry.folder + (last == '/' || last == '\\' ? "" : "/") + entry.fileName;
}

// The path the chart is opened from, as the report names it.
std::string ChartPath(const SongEntry& entry) {
  std::string path;
  return plat::ResolvePath(ChartName(entry), plat::FileKind::kFile, &path) ? path : ChartName(entry);
}

// Why the chart could not be read, in words.
std::string LoadProblem(const SongEntry& entry) {
  const std::string name = ChartName(entry);
  std::string path, why;
  if (!plat::ResolvePath(name, plat::FileKind::kFile, &path)) return plat::NoFileReason(name, name + " is not there");
  std::vector<uint8_t> data;
  if (!plat::ReadWholeFile(path, &data, size_t{1} << 30, &why)) return why;
  return name + " could not be read";
}

void RefreshSongList() { RefreshVisibleList(g_settings.FILTER, g_settings.FILTER2, g_settings.SORT); }

}  // namespace

FlowEnd PlaySongEntry(int index, const std::string& resultPath) {
  if (index < 0 || index > kMaxSongs) return FlowEnd::kGoOn;
  SongEntry& entry = g_songTable[index];
  GameMedia media(true);
  if (!LoadChart(entry, media)) {
    CloseAllMidi();
    ReleaseChartResources();
    // The quit message during the load's wait for a key.
    if (!PumpMessages()) return FlowEnd::kQuit;
    // One broken file costs the player nothing but this message.
    const std::vector<std::string> texts = {"CHART ERROR !  NAME:" + entry.fileName, LoadProblem(entry)};
    return RunLoadFailure(texts) ? FlowEnd::kGoOn : FlowEnd::kQuit;
  }
  bool quit = false;
  const int status = PlayChartCycle(entry, ChartPath(entry), resultPath, &quit);
  if (quit) return status == 0 ? FlowEnd::kQuit : FlowEnd::kFatal;
  return FlowEnd::kGoOn;
}

FlowEnd RunScreenFlow(const std::string& resultPath) {
  bool startTitleMusic = true;
  for (;;) {
    // Title state.
    if (startTitleMusic) PlaySample(kTitleMusicSlot);
    startTitleMusic = true;
    g_run.courseFlag = 0;
    g_run.puzzleFlag = 0;
    const TitleChoice choice = RunTitle(g_run.chartOnCommandLine != 0);
    if (choice == kTitleQuit || choice == kTitleExit) {
      StopSample(kTitleMusicSlot);
      return choice == kTitleQuit ? FlowEnd::kQuit : FlowEnd::kExit;
    }
    if (choice == kTitleOption || choice == kTitleSystem) {
      // The title music plays on under the options and after them.
      if (!RunOptionsScreen(choice == kTitleOption ? kMainOptions : kSystemOptions)) return FlowEnd::kQuit;
      startTitleMusic = false;
      continue;
    }
    if (choice != kTitleFreePlay) {
      // Course and puzzle play are not there yet: the title stays, its music
      // playing on.
      startTitleMusic = false;
      continue;
    }
    StopSample(kTitleMusicSlot);
    RefreshSongList();

    // Free state.
    const char* caption = g_run.chartOnCommandLine ? "SINGLE PLAY" : "FREE PLAY";
    for (;;) {
      const MusicSelectResult result = RunMusicSelect(kSelectFree, caption);
      if (result == kSelectQuit) return FlowEnd::kQuit;
      if (result == kSelectBack) {
        if (!RunWipe()) return FlowEnd::kQuit;
        break;
      }
      if (result == kSelectOptions || result == kSelectSystem) {
        // Changed filters or order show in the list the select comes back to.
        const int mode = result == kSelectOptions ? kMainOptions : kSystemOptions;
        if (!RunOptionsFromSelect(mode, mode == kMainOptions ? &RefreshSongList : nullptr)) return FlowEnd::kQuit;
        continue;
      }
      if (result != kSelectChosen) continue;
      const FlowEnd end = PlaySongEntry(g_run.selectedSong, resultPath);
      if (end != FlowEnd::kGoOn) return end;
    }
  }
}
