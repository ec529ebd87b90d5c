#include "app/game.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/screen_flow.h"
#include "app/screen_tool.h"
#include "app/setting_overrides.h"
#include "app/single_play.h"
#include "app/system_sounds.h"
#include "base/random.h"
#include "base/sound_slots.h"
#include "base/surface_slots.h"
#include "config/settings.h"
#include "config/skin.h"
#include "config/timing_offset.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "gfx/game_window.h"
#include "gfx/image_loader.h"
#include "input/joypad.h"
#include "library/song_list.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "play/run_state.h"
#include "screens/menu_draw.h"
#include "screens/music_select.h"
#include "screens/title_screen.h"
#include "screens/transitions.h"
#include "sound/sound.h"

namespace {

// Shown when no folder holds a chart: in Korean, then in English.
constexpr const char* kNoChartsMessage =
    "BMS \xEC\x9D\x8C\xEC\x95\x85 \xED\x8C\x8C\xEC\x9D\xBC\xEC\x9D\x84 \xEC\xB0\xBE\xEC\x9D\x84 \xEC\x88\x98 "
    "\xEC\x97\x86\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4.\n"
    "\xED\x94\x84\xEB\xA1\x9C\xEA\xB7\xB8\xEB\x9E\xA8 \xED\x8F\xB4\xEB\x8D\x94 \xEC\x95\x88\xEC\x97\x90 "
    "\xED\x8F\xB4\xEB\x8D\x94\xEB\xA5\xBC \xEB\xA7\x8C\xEB\x93\xA4\xEA\xB3\xA0 BMS \xED\x8C\x8C\xEC\x9D\xBC\xEC\x9D\x84 "
    "\xEB\x84\xA3\xEC\x96\xB4 \xEC\xA3\xBC\xEC\x84\xB8\xEC\x9A\x94.\n"
    "BMS\xEC\x97\x90 \xEB\x8C\x80\xED\x95\x9C \xEC\xA0\x95\xEB\xB3\xB4\xEB\x8A\x94 \xED\x99\x88\xED\x8E\x98\xEC\x9D\xB4"
    "\xEC\xA7\x80\xEC\x97\x90 \xEC\x9E\x88\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4.\n"
    "\n"
    "BMS data not found!!\n"
    "please insert BMS in subdir of Pulsoria";

constexpr const char* kEmulatorMessage =
    "Pulsoria is NOT emulator !!!!\nPlease move out Pulsoria from emu directory !!";

// Writes the settings (the player's own values, not this run's --set ones).
void SaveSettings() {
  UndoSettingOverrides();
  std::string problem;
  if (!WriteSettings(&problem)) {
    plat::Current().ShowMessage(("The settings could not be saved: " + problem).c_str());
  }
}

// A message box before any window exists, also on the standard output for
// whoever started the game from a terminal.
void Tell(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
  plat::Current().ShowMessage(text);
}

// The song list of a run with the menus: the chart of the command line, or
// the jukeboxes of the program folder and the PATH folders. False when there
// is no chart at all.
bool FindCharts(const CommandLine& commandLine) {
  if (g_run.chartOnCommandLine &&
      !SetUpSingleChart(commandLine.chart, g_run.programDirectory, RecordPlaceFromSettings())) {
    g_run.chartOnCommandLine = 0;
  }
  if (g_run.chartOnCommandLine) return true;
  const std::vector<std::string> paths(g_settings.PATH, g_settings.PATH + g_settings.pathCount);
  return BuildJukeboxList(g_run.programDirectory, paths);
}

void MakeCourseFolder() {
  if (!plat::IsDirectory("course")) plat::MakeDirectory("course");
}

// The one jukebox there is is read at once (its progress on the loading
// screen); a single chart is its own list.
bool OpenTheOnlyJukebox() {
  if (g_run.chartOnCommandLine) {
    g_loadedJukebox = 0;
    OpenLoadedJukebox();
    return true;
  }
  if (g_jukeboxCount != 1) return true;
  ScanProgressScreen progress(g_jukeboxes[0].name);
  ScanJukebox(0, RecordPlaceFromSettings(), g_settings.FILTER, g_settings.FILTER2, g_settings.SORT,
              [&progress](int scanned, const std::string& folder) { return progress.Report(scanned, folder); });
  OpenLoadedJukebox();
  return !progress.Quit();
}

// The judgement offset's file from the program folder (a damaged one is told
// on stderr and means 0), then --timing-offset, when given, for this run only.
void SetUpTimingOffset(const CommandLine& commandLine) {
  std::string why;
  if (!ReadTimingOffset(&why) && !why.empty()) {
    std::fprintf(stderr, "pulsoria: %s; the timing offset is 0\n", why.c_str());
  }
  if (commandLine.hasTimingOffset) g_timingOffsetMs = ClampTimingOffset(commandLine.timingOffsetMs);
}

void ReleaseDevices() {
  CloseJoypads();
  ShutdownSound();
  ReleaseDisplay();
  DestroyGameWindow();
}

}  // namespace

bool InEmulatorFolder(const std::string& path) {
  for (size_t i = 0; i + 3 <= path.size(); ++i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(path[i + k]); };
    const bool emu = (at(0) | 0x20) == 'e' && (at(1) | 0x20) == 'm' && (at(2) | 0x20) == 'u';
    // The start of the word in the Korean code page.
    const bool korean = at(0) == 0xBF && (at(1) == 0xA1 || at(1) == 0xB9) && at(2) == 0xB9;
    if (emu || korean) return true;
  }
  return false;
}

int RunGame(const CommandLine& commandLine) {
  // Run state and the program folder.
  ResetRunState();
  std::string dir = commandLine.dir.empty() ? plat::ExecutableDirectory() : commandLine.dir;
  if (dir.empty() || !plat::ChangeDirectory(dir)) {
    std::fprintf(stderr, "pulsoria: cannot enter the program folder '%s'\n", dir.c_str());
    return 1;
  }
  if (dir.back() != '/') dir.push_back('/');
  g_run.programDirectory = dir;
  const bool tool = !commandLine.play.empty() || !commandLine.renderChart.empty() || !commandLine.screen.empty();
  g_run.commandLine = commandLine.chart;
  g_run.chartOnCommandLine = !tool && !commandLine.chart.empty() ? 1 : 0;

  // Settings.
  std::string settingsProblem;
  if (!ReadSettings(&settingsProblem) && !settingsProblem.empty()) {
    std::fprintf(stderr, "pulsoria: %s; starting with the default settings\n", settingsProblem.c_str());
  }
  std::string error;
  if (!ApplySettingOverrides(commandLine.sets, &error)) {
    std::fprintf(stderr, "pulsoria: %s\n", error.c_str());
    return 2;
  }
  SetUpTimingOffset(commandLine);
  SetDisplayOptions(g_settings.WAIT, g_settings.BUFFERS3, g_settings.USESYSMEM, g_settings.FLIP, g_settings.KOREAN);

  if (!tool) {
    if (!FindCharts(commandLine)) {
      SaveSettings();
      Tell(kNoChartsMessage);
      return 0;
    }
    MakeCourseFolder();
    if (InEmulatorFolder(g_run.programDirectory)) {
      Tell(kEmulatorMessage);
      return 0;
    }
  }

  RegisterImagePlugins();
  BuildFontLayouts();

  // Devices.
  if (!CreateGameWindow()) return 1;
  if (!InitSound(g_settings.SOUND44K)) {
    plat::Current().ShowMessage("DirectSound error!!");
    DestroyGameWindow();
    return 1;
  }
  SetActivationHandler(&RestoreSurfaces);
  if (!InitDisplay(g_settings.COLOR256, g_settings.WINDOW == 1 || commandLine.windowed ? 1 : 0)) {
    plat::Current().ShowMessage("DirectX error!!");
    ReleaseDevices();
    return 1;
  }
  for (int slot : kStartupSurfaceSlots) {
    if (!CreateSlotSurface(slot, kScreenW, kScreenH, 0)) {
      plat::Current().ShowMessage("Offscr error!!");
      ReleaseDevices();
      return 1;
    }
  }
  OpenJoypads(g_settings.USEJOYPAD == 1);

  // Skins, system sounds, clocks, the random seed.
  ListSkins();
  ReadSkinOfList(g_settings.CURSKIN);
  LoadSystemSounds();
  FrameClockStart(g_settings.MAXFPS);
  StartMsTimer();
  SeedRandom(commandLine.hasSeed ? commandLine.seed : static_cast<uint32_t>(std::time(nullptr)));

  // The skin's first bitmap font, for the text of every screen.
  LoadSkinPicture(kFontSheetSlot, kSkinFont);
  int status = 0;
  bool writeSettings = true;
  if (!commandLine.renderChart.empty()) {
    status = RunRender(commandLine.renderChart, commandLine.renderOut);
    writeSettings = false;  // a tool run: the player's settings stay as they are
  } else if (!commandLine.screen.empty()) {
    status = RunScreenTool(commandLine.screen);
  } else if (!commandLine.play.empty()) {
    bool quit = false;
    status = RunSinglePlay(commandLine.play, commandLine.result, &quit);
  } else {
    SetMenuClock(0);
    FlowEnd end = FlowEnd::kQuit;
    if (RunNotice() && OpenTheOnlyJukebox()) end = RunScreenFlow(commandLine.result);
    // A failed play screen ends the run as a fatal error: the settings stay
    // as they were.
    if (end == FlowEnd::kFatal) {
      status = 1;
      writeSettings = false;
    }
  }

  KillMsTimer();
  if (writeSettings) SaveSettings();
  StopSample(kTitleMusicSlot);
  ReleaseDevices();
  return status;
}
