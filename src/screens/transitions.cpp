/*
 * Draws the short screens between the others. RunBlind drives the shared blind over a line
 * callback, which either copies one line of the background slot or blacks it. The loading screen
 * and the notice build their picture in the background slot and sweep it in. The wipe, the notice
 * and the load-failure message end with a key wait and a wipe. ScanProgressScreen limits its
 * drawing by chart count and elapsed time.
 */
#include "screens/transitions.h"

#include <cstdio>

#include "base/surface_slots.h"
#include "config/settings.h"
#include "config/skin.h"
#include "gfx/display.h"
#include "gfx/image_loader.h"
#include "gfx/text.h"
#include "library/song_table.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "screens/menu_draw.h"
#include "screens/menu_input.h"

namespace {

// The loading screen sweeps on until its last line is this far above the top.
constexpr int kLoadingBlindEnd = -50;

constexpr int kLoadFailureTextHeight = 12;

// Runs the blind until its last line passes `limit`, presenting every pass.
template <typename Line>
int RunBlind(int limit, Line line) {
  Blind blind;
  StartBlind(blind);
  SetMenuClock(0);
  while (!BlindDone(blind, limit)) {
    if (!MenuPump()) return 0;
    // Stops inside the catch-up loop too, so no step runs past the limit.
    while (MenuClock() > 0 && !BlindDone(blind, limit)) {
      AddMenuClock(-kMenuTickMs);
      BlindStep(blind, line);
    }
    PresentFrame();
  }
  return 1;
}

// One line of a slot copied onto the back buffer.
void CopyLine(int slot, int y) { DrawSlot(0, y, Rect{0, y, kScreenW, y + 1}, slot); }

void BlackLine(int y) {
  const Rect line{0, y, kScreenW, y + 1};
  FillRect(BackBuffer(), &line, 0);
}

// Waits for a key of the "any key" kind; 0 on the quit message.
int WaitForAnyKey() {
  for (;;) {
    if (!MenuPump()) return 0;
    if (MenuAnyKeyDown()) return 1;
    PresentFrame();
  }
}

}  // namespace

void StartBlind(Blind& blind) {
  for (int k = 0; k < kBlindLines; ++k) blind.y[k] = 479 + 23 * k;
  blind.flag = false;
}

int RunSongLoading(int songIndex) {
  // A negative index skips the screen and returns 1.
  if (songIndex < 0 || songIndex > kMaxSongs) return 1;
  const SongEntry& e = g_songTable[songIndex];
  bool stage = false;
  if (!e.stageFile.empty()) {
    FillRect(SlotSurface(kBackgroundSlot), nullptr, 0);
    stage = LoadImageToSlot(kBackgroundSlot, e.stageFile.c_str(), 0, e.folder) == kLoaded;
  }
  // The texts are drawn into the slot itself, so the blind copies them along with the picture.
  if (!stage) {
    LoadSkinPicture(kBackgroundSlot, kSkinLoad);
    const char* face = g_settings.LFONT;
    DrawFittedText(80, 70, 480, e.genre.c_str(), 30, kWhiteText, face, 1, kBackgroundSlot);
    DrawFittedText(80, 200, 480, e.title.c_str(), 60, kWhiteText, face, 1, kBackgroundSlot);
    DrawFittedText(80, 370, 480, e.artist.c_str(), 30, kWhiteText, face, 1, kBackgroundSlot);
  }
  // Lines the blind has not reached yet stay black.
  FillRect(BackBuffer(), nullptr, 0);
  if (g_settings.SCREENSKIP == 1) {
    DrawFullSlot(kBackgroundSlot);
    if (!MenuPump()) return 0;
    PresentFrame();
    return 1;
  }
  // With the limit at -50 the last position, 1008 at the start, needs 45 sweeps instead of 43.
  return RunBlind(kLoadingBlindEnd, [](int y) { CopyLine(kBackgroundSlot, y); });
}

int RunWipe() {
  // The back buffer still holds the screen on show: its lines go black.
  if (g_settings.SCREENSKIP == 1) {
    FillRect(BackBuffer(), nullptr, 0);
    if (!MenuPump()) return 0;
    PresentFrame();
    return 1;
  }
  return RunBlind(0, BlackLine);
}

int RunNotice() {
  LoadBuiltInPicture(kBackgroundSlot, "NOTICE");
  FillRect(BackBuffer(), nullptr, 0);
  if (!RunBlind(0, [](int y) { CopyLine(kBackgroundSlot, y); })) return 0;
  if (!WaitForAnyKey()) return 0;
  return RunWipe();
}

int RunLoadFailure(const std::vector<std::string>& texts) {
  FillRect(BackBuffer(), nullptr, 0);
  int y = 0;
  for (const std::string& text : texts) {
    DrawClippedText(0, y, kScreenW, text.c_str(), kLoadFailureTextHeight, kWhiteText, g_settings.SFONT);
    y += kLoadFailureTextHeight;
  }
  DrawClippedText(0, y, kScreenW, "PUSH ANY KEY TO CONTINUE...", kLoadFailureTextHeight, kWhiteText,
                  g_settings.SFONT);
  // The key that chose the chart must be let go first.
  for (;;) {
    if (!MenuPump()) return 0;
    if (!MenuAnyKeyDown()) break;
    PresentFrame();
  }
  if (!WaitForAnyKey()) return 0;
  return RunWipe();
}

ScanProgressScreen::ScanProgressScreen(std::string jukeboxName)
    : name_(std::move(jukeboxName)), startUs_(plat::MicroTime()) {}

bool ScanProgressScreen::Report(int scanned, const std::string& folder) {
  if (!MenuPump()) {
    quit_ = true;
    return false;
  }
  constexpr int kChartsPerDraw = 32;
  constexpr uint64_t kFirstDrawUs = 100000, kDrawEveryUs = 33000;
  const uint64_t now = plat::MicroTime();
  // Draws after 32 charts since the last draw, or, once 100 ms have passed since construction,
  // after 33 ms since the last draw. As lastDrawUs_ starts at 0, the time rule first fires at 100
  // ms: 10 charts in 50 ms draw nothing, and a report at 120 ms draws.
  const bool byCount = scanned - lastDrawn_ >= kChartsPerDraw;
  const bool byTime = now - startUs_ >= kFirstDrawUs && now - lastDrawUs_ >= kDrawEveryUs;
  if (byCount || byTime) {
    Draw(scanned, folder);
    lastDrawn_ = scanned;
    // Taken after Draw, so the drawing time counts toward the next 33 ms.
    lastDrawUs_ = plat::MicroTime();
  }
  return true;
}

void ScanProgressScreen::Draw(int scanned, const std::string& folder) {
  // The LOAD picture is loaded only on the first draw and reused afterwards.
  if (!shown_) LoadSkinPicture(kBackgroundSlot, kSkinLoad);
  shown_ = true;
  DrawFullSlot(kBackgroundSlot);
  char count[48];
  std::snprintf(count, sizeof count, "%d CHART%s", scanned, scanned == 1 ? "" : "S");
  // The song folder's own name: the last part of its path.
  size_t cut = folder.find_last_of("/\\");
  const std::string songFolder = cut == std::string::npos ? folder : folder.substr(cut + 1);
  const char* face = g_settings.LFONT;
  DrawFittedText(80, 70, 480, "READING JUKEBOX", 30, kWhiteText, face, 1, -1);
  DrawFittedText(80, 200, 480, name_.c_str(), 60, kWhiteText, face, 1, -1);
  DrawFittedText(80, 300, 480, count, 30, kWhiteText, face, 1, -1);
  DrawFittedText(80, 370, 480, songFolder.c_str(), 24, kWhiteText, face, 1, -1);
  PresentFrame();
}
