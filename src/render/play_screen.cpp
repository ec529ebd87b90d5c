#include "render/play_screen.h"

#include <algorithm>
#include <cmath>

#include "base/game_modes.h"
#include "base/surface_slots.h"
#include "chart/options.h"
#include "config/settings.h"
#include "config/skin.h"
#include "gfx/display.h"
#include "gfx/image_loader.h"
#include "gfx/text.h"
#include "platform/platform.h"
#include "play/play_flags.h"
#include "play/play_state.h"
#include "play/run_state.h"
#include "render/bga.h"
#include "render/layout.h"

PlayScreenState g_playScreen;

namespace {

constexpr Rect kWholeScreen{0, 0, kScreenW, kScreenH};
constexpr int kBlackWorkSide = 384;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kTitleShadow = 0x101010;
constexpr int kLastTouchedSlot = 254;
// The title caption: the chart's title in a 281-pixel box at (27, 381), its
// shadow one pixel lower right.
constexpr int kCaptionX = 26, kCaptionY = 380;
constexpr int kCaptionTextWidth = 281;
constexpr int kCaptionWidth = 284, kCaptionHeight = 40;
constexpr Rect kCaptionRect{0, 0, kCaptionWidth, kCaptionHeight};

// The play logo drawn on the sheet with the jet flag: name and place by sheet.
struct JetLogo {
  const char* name;
  int x, y;
};
constexpr JetLogo kJetLogos[3] = {{"JET_1", 64, 212}, {"JET_2", 64, 169}, {"JET_3", 57, 71}};

// Every other row of a scan lane background black (rows 1, 3 ... 455), from
// the black line under it on the sheet.
void StripeScanLanes() {
  const Rect& lanes = g_playSkinRects[15];
  const Rect blackLine{lanes.left, 458, lanes.right, 459};
  for (int y = 1; y <= 455; y += 2) CopySlot(lanes.left, y, blackLine, kSheetSlot, kSheetSlot);
}

bool ScanStyle(int playStyle) { return playStyle == 4 || playStyle == 5; }

// The play background of a chart without pictures: its stage picture
// (BACKGROUND 2) or the skin's background.
bool LoadPlayBackground(const SongEntry& entry) {
  const Settings& s = g_settings;
  if (s.BACKGROUND == 0 || entry.bgaKind != 0 || s.BGA == 8) return false;
  if (s.BACKGROUND == 2 && !entry.stageFile.empty() &&
      LoadImageToSlot(kBackgroundSlot, entry.stageFile.c_str(), 0, entry.folder) == kLoaded) {
    return true;
  }
  return LoadImageToSlot(kBackgroundSlot, g_skin.pictures[kSkinBackgr].c_str(), 0) == kLoaded;
}

// Every chart picture drawn once where the BGA goes, then covered with
// black: each is touched before the play starts.
void TouchChartPictures(int playStyle) {
  const int32_t* s = g_laneOptions.bgaSource;
  const Rect source{s[0], s[1], s[2], s[3]};
  const int x = playStyle == 1 ? 208 : 192, y = playStyle == 1 ? 0 : 64;
  for (int slot = kFirstBgaSlot; slot <= kLastTouchedSlot; ++slot) DrawSlot(x, y, source, slot);
  DrawSlot(x, y, source, kBlackWorkSlot);
}

}  // namespace

void ResetPlayScreen() { g_playScreen = PlayScreenState{}; }

bool LoadPlaySkin(int playStyle) {
  if (playStyle >= 0 && playStyle <= 5 &&
      LoadImageToSlot(kSheetSlot, g_skin.pictures[kSkinBStyle + playStyle / 2].c_str(), 0) != kLoaded) {
    return false;
  }
  if (LoadImageToSlot(kFontSheetSlot, g_skin.pictures[kSkinFont].c_str(), 0) != kLoaded) return false;
  if (ScanStyle(playStyle) && g_laneOptions.bgaFull != 0 && g_settings.BLACKSCR == 0) StripeScanLanes();
  return true;
}

bool PlayScreen::Prepare(const SongEntry& entry) {
  const int style = g_run.playStyle;
  ResetPlayScreen();
  ResetBgaScreen();
  ReleaseSlotSurface(kTitleCaptionSlot);
  LoadPlaySkinLayout(style);
  if (!CreateSlotSurface(kBlackWorkSlot, kBlackWorkSide, kBlackWorkSide, 0) ||
      !CreateSlotSurface(kBgaCompositionSlot, kBgaImageSide, kBgaImageSide, 0)) {
    plat::Current().ShowMessage("Offscr error!!");
    return false;
  }
  if (!LoadPlaySkin(style)) {
    plat::Current().ShowMessage("Bmp load error!!");
    return false;
  }
  if (g_playFlags.jet && style >= 0 && style <= 5) {
    const JetLogo& jet = kJetLogos[style / 2];
    LoadResourceBitmap(kSheetSlot, jet.name, jet.x, jet.y);
  }
  Surface* back = BackBuffer();
  FillRect(back, nullptr, 0);
  PresentFrameNow();
  FillRect(back, nullptr, 0);
  DrawSlot(0, 0, kWholeScreen, kBackgroundSlot);
  g_bgaScreen.backgroundLoaded = LoadPlayBackground(entry) ? 1 : 0;
  const bool listenPicture = (g_settings.BGA == 7 || style == kPlayStyleListen) &&
                             LoadImageToSlot(kBackgroundSlot, g_skin.pictures[kSkinLStyle].c_str(), 0) == kLoaded;
  if (g_settings.BGA != 0) TouchChartPictures(style);
  // The listen screen stands on its picture from the start.
  if (listenPicture && style == kPlayStyleListen) DrawSlot(0, 0, kWholeScreen, kBackgroundSlot);
  return true;
}

void PlayScreen::TitleCard(const SongEntry& entry) {
  const char* face = g_settings.LFONT;
  if (g_run.playStyle == kPlayStyleListen) {
    // The listen screen shows the card until the BGA starts.
    DrawFittedText(80, 70, 480, entry.genre.c_str(), 30, kWhite, face, 1, -1);
    DrawFittedText(80, 200, 480, entry.title.c_str(), 60, kWhite, face, 1, -1);
    DrawFittedText(80, 370, 480, entry.artist.c_str(), 30, kWhite, face, 1, -1);
  }
  titleCard_ = true;
  Frame(true, 0.0);
  titleCard_ = false;
  if (g_run.playStyle == kPlayStyleListen || g_run.puzzleFlag) return;
  // The other screens keep the title over the lanes until the chart's first
  // measure, from a caption made once.
  if (!CreateSlotSurface(kTitleCaptionSlot, kCaptionWidth, kCaptionHeight, 0)) return;
  DrawFittedText(1, 1, kCaptionTextWidth, entry.title.c_str(), 30, kTitleShadow, face, 0, kTitleCaptionSlot);
  DrawFittedText(0, 0, kCaptionTextWidth, entry.title.c_str(), 30, kWhite, face, 0, kTitleCaptionSlot);
  DrawSlotKeyed(kCaptionX, kCaptionY, kCaptionRect, kTitleCaptionSlot);
}

void PlayScreen::BeginCaption() {
  if (SlotSurface(kTitleCaptionSlot) == nullptr || g_play.play.measure < 0) return;
  // The chart has begun: the caption goes, black where it stood.
  const Rect box{kCaptionX, kCaptionY, kCaptionX + kCaptionWidth, kCaptionY + kCaptionHeight};
  FillRect(BackBuffer(), &box, 0);
  ReleaseSlotSurface(kTitleCaptionSlot);
}

void PlayScreen::EndCaption() { DrawSlotKeyed(kCaptionX, kCaptionY, kCaptionRect, kTitleCaptionSlot); }

int PlayScreen::BeginFrame(double tickFraction) {
  PlayScreenState& s = g_playScreen;
  s.newSteps = 0;
  if (!titleCard_) {
    // The frame's own time on the play clock, between the last tick and the next.
    const PlayState& p = g_play;
    const double frameUs = p.lastTickUs + tickFraction * (p.nextTickUs - p.lastTickUs);
    const double elapsed = std::max(0.0, frameUs - static_cast<double>(p.startUs));
    const int64_t steps = static_cast<int64_t>(std::floor(elapsed * kDisplayStepsPerSecond / 1e6));
    if (steps > s.displaySteps) {
      s.newSteps = static_cast<int32_t>(std::min<int64_t>(steps - s.displaySteps, 1 << 20));
      s.displaySteps = steps;
    }
  }
  const int phase = s.framePhase;
  s.framePhase = static_cast<int16_t>((phase + 1) % 3);
  return phase;
}

void ListenRenderer::Frame(bool, double tickFraction) {
  BeginFrame(tickFraction);
  DrawListenBga();
}

std::unique_ptr<PlayRenderer> MakePlayRenderer(int playStyle) {
  if (playStyle >= 0 && playStyle <= 3) return std::make_unique<KeyRenderer>();
  if (ScanStyle(playStyle)) return std::make_unique<ScanRenderer>();
  return std::make_unique<ListenRenderer>();
}
