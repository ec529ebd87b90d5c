#include "app/game.h"

#include <cstdio>
#include <ctime>

#include "app/setting_overrides.h"
#include "app/single_play.h"
#include "app/system_sounds.h"
#include "base/random.h"
#include "base/sound_slots.h"
#include "base/surface_slots.h"
#include "config/settings.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "gfx/game_window.h"
#include "gfx/image_loader.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "play/run_state.h"
#include "screens/waiting_screen.h"
#include "sound/sound.h"

namespace {

constexpr const char* kFontPicture = "font.pic";

}  // namespace

int RunGame(const CommandLine& commandLine) {
  std::string dir = commandLine.dir.empty() ? plat::ExecutableDirectory() : commandLine.dir;
  if (dir.empty() || !plat::ChangeDirectory(dir)) {
    std::fprintf(stderr, "pulsoria: cannot enter the program folder '%s'\n", dir.c_str());
    return 1;
  }
  if (dir.back() != '/') dir.push_back('/');
  g_run.programDirectory = dir;
  std::string settingsProblem;
  if (!ReadSettings(&settingsProblem) && !settingsProblem.empty()) {
    std::fprintf(stderr, "pulsoria: %s; starting with the default settings\n", settingsProblem.c_str());
  }
  std::string error;
  if (!ApplySettingOverrides(commandLine.sets, &error)) {
    std::fprintf(stderr, "pulsoria: %s\n", error.c_str());
    return 2;
  }
  SeedRandom(commandLine.hasSeed ? commandLine.seed : static_cast<uint32_t>(std::time(nullptr)));

  RegisterImagePlugins();
  BuildFontLayouts();

  if (!CreateGameWindow()) return 1;
  if (!InitSound(g_settings.SOUND44K)) {
    plat::Current().ShowMessage("DirectSound error!!");
    DestroyGameWindow();
    return 1;
  }
  SetActivationHandler(&RestoreSurfaces);
  SetDisplayOptions(g_settings.WAIT, g_settings.BUFFERS3, g_settings.USESYSMEM, g_settings.FLIP, g_settings.KOREAN);
  if (!InitDisplay(g_settings.COLOR256, g_settings.WINDOW == 1 || commandLine.windowed ? 1 : 0)) {
    plat::Current().ShowMessage("DirectX error!!");
    ReleaseDisplay();
    ShutdownSound();
    DestroyGameWindow();
    return 1;
  }
  for (int slot : kStartupSurfaceSlots) {
    if (!CreateSlotSurface(slot, kScreenW, kScreenH, 0)) {
      plat::Current().ShowMessage("Offscr error!!");
      ReleaseDisplay();
      ShutdownSound();
      DestroyGameWindow();
      return 1;
    }
  }
  LoadSystemSounds();
  // The skin's first bitmap font, for the text of every screen.
  LoadImageToSlot(kFontSheetSlot, kFontPicture, 0);
  FrameClockStart(g_settings.MAXFPS);
  StartMsTimer();

  int status = 0;
  bool writeSettings = true;
  if (!commandLine.renderChart.empty()) {
    status = RunRender(commandLine.renderChart, commandLine.renderOut);
    writeSettings = false;  // a tool run: the player's settings stay as they are
  } else if (!commandLine.play.empty()) {
    bool quit = false;
    status = RunSinglePlay(commandLine.play, commandLine.result, &quit);
  } else {
    // The waiting screen stands where the title will be: the title music plays.
    PlaySample(kTitleMusicSlot);
    RunWaitingScreen();
    StopSample(kTitleMusicSlot);
  }

  KillMsTimer();
  if (writeSettings) {
    UndoSettingOverrides();
    if (!WriteSettings(&settingsProblem)) {
      plat::Current().ShowMessage(("The settings could not be saved: " + settingsProblem).c_str());
    }
  }
  ShutdownSound();
  ReleaseDisplay();
  DestroyGameWindow();
  return status;
}
