/*
 * Starts the program: it enters the program folder, reads the settings, seeds the random source,
 * then creates the window, the sound, the display and three offscreen slots. It then plays the
 * title music over the waiting screen and, afterwards, saves the settings and tears everything
 * down. Each failed setup step releases what already exists and returns 1. The waiting-screen
 * helpers here are local copies that write pixels directly.
 */
#include "shell/app.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "config/settings.h"
#include "config/sound_config.h"
#include "gfx/display.h"
#include "gfx/image_loader.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "render/layout.h"
#include "shell/clock.h"
#include "shell/random.h"
#include "shell/window.h"
#include "sound/sound.h"

namespace {

constexpr uint16_t Rgb(int r, int g, int b) {
  // Packs 5 bits of red, 6 of green and 5 of blue: Rgb(240, 240, 248) is 30 << 11 | 60 << 5 | 31.
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void FillBox(int x0, int y0, int x1, int y1, uint16_t c) {
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 > plat::kScreenWidth) x1 = plat::kScreenWidth;
  if (y1 > plat::kScreenHeight) y1 = plat::kScreenHeight;
  for (int y = y0; y < y1; ++y) {
    // Clipped above, so every index stays on the screen; each row starts at y times the pitch.
    for (int x = x0; x < x1; ++x) BackBuffer()->pixels[y * BackBuffer()->pitch + x] = c;
  }
}

// 5 x 7 letters for the name on the waiting screen.
void DrawWord(const char* word, int x, int y, int scale, uint16_t c) {
  struct Glyph {
    char ch;
    uint8_t rows[7];
  };
  static const Glyph kGlyphs[] = {
      {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}}, {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
      {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
      {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
      {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
  };
  for (; *word != 0; ++word, x += 6 * scale) {
    for (const Glyph& g : kGlyphs) {
      if (g.ch != *word) continue;
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
          if (g.rows[row] & (0x10 >> col)) {
            FillBox(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, c);
          }
        }
      }
    }
  }
}

// The screen shown until the screen flow is in place: the name, and notes
// falling on seven lanes at a speed taken from the menus' clock.
void DrawWaitingScreen(int scroll) {
  for (int y = 0; y < plat::kScreenHeight; ++y) {
    FillBox(0, y, plat::kScreenWidth, y + 1, Rgb(8 + y / 24, 10 + y / 20, 24 + y / 10));
  }
  DrawWord("PULSORIA", 320 - 24 * 6 + 3, 60, 6, Rgb(240, 240, 248));
  const int laneLeft = 180, laneWidth = 40;
  for (int lane = 0; lane < 7; ++lane) {
    int x = laneLeft + lane * laneWidth;
    FillBox(x, 150, x + 1, 440, Rgb(48, 64, 90));
    bool black = lane % 2 == 1;
    for (int k = 0; k < 3; ++k) {
      int y = 150 + (scroll + lane * 53 + k * 97) % 290;
      FillBox(x + 3, y, x + laneWidth - 2, y + 8, black ? Rgb(88, 168, 240) : Rgb(236, 236, 244));
    }
  }
  FillBox(laneLeft + 7 * laneWidth, 150, laneLeft + 7 * laneWidth + 1, 440, Rgb(48, 64, 90));
  FillBox(laneLeft, 430, laneLeft + 7 * laneWidth + 1, 434, Rgb(224, 72, 96));
}

void RunWaitingScreen() {
  int scroll = 0;
  SetMenuClock(0);
  while (Pump()) {
    if (plat::KeyDown(plat::VK_ESCAPE)) break;
    while (MenuClock() > 0) {
      AddMenuClock(-12);
      scroll += 3;
    }
    if (FrameDue()) {
      DrawWaitingScreen(scroll);
      PresentFrame();
    }
  }
}

}  // namespace

int RunGame(const CommandLine& commandLine) {
  std::string dir = commandLine.dir.empty() ? plat::ExecutableDirectory() : commandLine.dir;
  if (dir.empty() || !plat::ChangeDirectory(dir)) {
    std::fprintf(stderr, "pulsoria: cannot enter the program folder '%s'\n", dir.c_str());
    return 1;
  }
  std::string settingsProblem;
  // A failed read that gives a reason is reported; the program goes on with the defaults.
  if (ReadSettings(&settingsProblem) == 0 && !settingsProblem.empty()) {
    std::fprintf(stderr, "pulsoria: %s; starting with the default settings\n", settingsProblem.c_str());
  }
  // A seed given on the command line makes the random sequence repeatable.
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
  // Windowed when either the WINDOW setting is 1 or the command line asks for it.
  if (!InitDisplay(g_settings.COLOR256, g_settings.WINDOW == 1 || commandLine.windowed ? 1 : 0)) {
    plat::Current().ShowMessage("DirectX error!!");
    ReleaseDisplay();
    ShutdownSound();
    DestroyGameWindow();
    return 1;
  }
  // Each slot is created at the full 640 x 480 screen size; failing on any of them ends the
  // start-up.
  for (int slot : {0, 1, 3}) {
    if (!CreateSlotSurface(slot, 640, 480, 0)) {
      plat::Current().ShowMessage("Offscr error!!");
      ReleaseDisplay();
      ShutdownSound();
      DestroyGameWindow();
      return 1;
    }
  }
  LoadSystemSounds();
  FrameClockStart(g_settings.MAXFPS);
  StartMsTimer();

  // The waiting screen stands where the title will be: the title music plays.
  PlaySample(kFirstSystemSlot);
  RunWaitingScreen();
  StopSample(kFirstSystemSlot);

  KillMsTimer();
  // A failed save shows a message, but the exit code stays 0.
  if (WriteSettings(&settingsProblem) == 0) {
    plat::Current().ShowMessage(("The settings could not be saved: " + settingsProblem).c_str());
  }
  // Torn down in the reverse order of creation.
  ShutdownSound();
  ReleaseDisplay();
  DestroyGameWindow();
  return 0;
}
