// The scan renderer: play styles 4 and 5. A scan position sweeps up the lane
// area at the notes' own speed and starts again at the bottom; every object
// is drawn relative to it on an upper track, squeezed to nine tenths, and
// near it also on a lower track. So notes stand still while the scan line
// passes over them.
#include <algorithm>
#include <cmath>

#include "base/surface_slots.h"
#include "chart/chart.h"
#include "chart/options.h"
#include "config/settings.h"
#include "gfx/display.h"
#include "play/play_loop.h"
#include "play/play_state.h"
#include "play/run_state.h"
#include "render/bga.h"
#include "render/draw.h"
#include "render/layout.h"
#include "render/play_screen.h"
#include "render/speed.h"

namespace {

constexpr int kScanRange = 384;
constexpr int kLastScanSpeed = 8;
constexpr int kScanLanes = 6;  // keys 1 to 5 and the scratch of a side
constexpr int kScanScratch = 5;

// Play skin entries of the scan styles.
constexpr int kBottomPieces = 0;  // three
constexpr int kNotePictures = 3;  // + blink + sprite x 4; scan effects + type
constexpr int kLaneBackground = 15;
constexpr int kPressPictures = 15;  // + group x 5 + judgement
constexpr int kSidePieces[2][4] = {{31, 32, 32, 33}, {47, 48, 48, 49}};
constexpr int kScanLine = 34;
constexpr int kScanLineDouble[2] = {65, 66};
constexpr int kColumnBeams = 35;  // + lane
constexpr int kTrackBeams = 41;   // + lane
constexpr int kCap = 50, kCentrePiece = 51, kDoubleCap = 52;
constexpr int kGaugeBase = 53;

// By layout row (style 4, style 5, each with double): per side the flash
// and scan line column x0, the upper track x1 and the lower track x2.
constexpr int16_t kColumns[4][2][3] = {{{35, 104, 173}, {543, 474, 405}},
                                       {{35, 119, 203}, {528, 444, 360}},
                                       {{35, 166, 297}, {97, 228, 359}},
                                       {{35, 196, 357}, {112, 273, 434}}};
constexpr int16_t kLaneOffsets[2][kScanLanes] = {{0, 10, 21, 31, 42, 0}, {0, 17, 30, 47, 60, 0}};
constexpr int16_t kPieceX[4][2][4] = {{{11, 97, 166, 235}, {605, 536, 467, 381}},
                                      {{11, 112, 196, 280}, {605, 521, 437, 336}},
                                      {{11, 159, 290, 421}, {0, 0, 0, 0}},
                                      {{11, 189, 350, 511}, {0, 0, 0, 0}}};
constexpr int16_t kCapX[4] = {173, 203, 297, 357};
constexpr int16_t kCentrePieceX[2] = {337, 320};
constexpr int16_t kNumberX[4] = {224, 241, 409, 472};
constexpr int16_t kSecondScoreX[2] = {345, 327}, kSecondMaxComboX[2] = {369, 351};
constexpr int kScoreY = 13, kMaxComboY = 44;
constexpr int16_t kJudgeX[4] = {73, 95, 166, 196};
constexpr int16_t kSecondJudgeX[2] = {444, 420};
constexpr int kGaugeSegments = 80, kGaugeClear = 56, kGaugeTop = 35;
constexpr int kGaugeX[2] = {15, 610};

// Rows on the screen, nine tenths of a distance below a base row.
int Squeezed(int base, double distance) { return base - static_cast<int>(std::trunc(-0.9 * distance)); }

struct ScanFrame {
  int styleForm;  // 0 for style 4, 1 for style 5
  int row;        // layout row
  bool doublePlay;
  bool twoPlayers;
  bool secondColumns;  // the second side's columns are drawn (two players or double)
  int speedIndex;
  double fraction;
  double scan;  // the scan position at the frame's own time

  const int16_t* Column(int lane) const { return kColumns[row][lane >= 9 ? 1 : 0]; }
  int Offset(int lane) const { return kLaneOffsets[styleForm][lane % 9]; }
};

bool PictureBehindLanes() { return g_laneOptions.bgaFull != 0 || g_bgaScreen.backgroundLoaded; }

void Draw(int x, int y, int entry, bool keyed) {
  if (keyed) {
    DrawSlotKeyed(x, y, g_playSkinRects[entry], kSheetSlot);
  } else {
    DrawSlot(x, y, g_playSkinRects[entry], kSheetSlot);
  }
}

void DrawPanels(const ScanFrame& f) {
  const bool keyed = PictureBehindLanes();
  for (int side = 0; side < (f.twoPlayers ? 2 : 1); ++side) {
    for (int i = 0; i < 4; ++i) Draw(kPieceX[f.row][side][i], 0, kSidePieces[side][i], keyed);
  }
  const bool lanesKeyed = g_laneOptions.bgaFull != 0 && g_settings.BLACKSCR == 0;
  for (int side = 0; side < (f.secondColumns ? 2 : 1); ++side) {
    for (int c = 0; c < 3; ++c) Draw(kColumns[f.row][side][c], 0, kLaneBackground, lanesKeyed);
  }
}

void DrawScanLines(const ScanFrame& f) {
  const int y = Squeezed(104, f.scan);
  const int16_t(*c)[3] = kColumns[f.row];
  if (!f.doublePlay) {
    Draw(c[0][0], y, kScanLine, false);
    if (f.twoPlayers) Draw(c[1][1], y, kScanLine, false);
    return;
  }
  Draw(c[1][0], y, kScanLine, false);
  Draw(c[0][0], y, kScanLineDouble[0], false);
  Draw(c[1][1], y, kScanLineDouble[1], false);
}

void DrawBeams(const ScanFrame& f) {
  const int y = Squeezed(96, f.scan);
  for (int lane = 0; lane < g_chart.lanesInUse; ++lane) {
    const int place = lane % 9;
    if (place >= kScanLanes || g_play.lanes[lane].keyState == 0) continue;
    const int16_t* c = f.Column(lane);
    // The second side's column and track beams trade places.
    const bool second = lane >= 9;
    Draw((second ? c[1] : c[0]) + f.Offset(lane), y, kColumnBeams + place, true);
    Draw((second ? c[0] : c[1]) + f.Offset(lane), y, kTrackBeams + place, true);
  }
}

void DrawNotes(const ScanFrame& f) {
  const int view = g_settings.VIEW;
  const int32_t beat = InvisibleNoteTimer(g_play);
  const int blink = beat < 3 ? 1 : 0;
  // The scratch notes lie under the keys' notes.
  for (int pass = 0; pass < 2; ++pass) {
    for (const NoteObject& o : g_play.notes) {
      if (o.state < 1 || o.state > 7) continue;
      const int lane = std::clamp(o.lane, 0, kLaneCount - 1);
      const int place = lane % 9;
      const bool scratch = place == kScanScratch;
      if (place >= kScanLanes || scratch != (pass == 0)) continue;
      const double top = ExactRow(f.speedIndex, o.position + f.fraction) - kNoteLift;
      if ((scratch && view == 4) || !NoteVisible(view, static_cast<int32_t>(std::floor(top)), beat)) continue;
      const double u = f.scan - kScanRange + top;
      const int picture = kNotePictures + blink + 4 * std::clamp(o.sprite, 0, 2);
      const int16_t* c = f.Column(lane);
      if (u < 75) Draw(c[2] + f.Offset(lane), Squeezed(453, u), picture, true);
      Draw(c[1] + f.Offset(lane), Squeezed(108, u), picture, true);
    }
  }
}

// Missed and passed notes, and the presses, drawn on the upper track.
void DrawTrackObjects(const ScanFrame& f) {
  for (const ScanEffect& e : g_play.scanEffects) {
    if (!e.active) continue;
    const int lane = std::clamp(e.lane, 0, kLaneCount - 1);
    if (lane % 9 >= kScanLanes) continue;
    const double u = ExactRow(f.speedIndex, e.position + f.fraction) + f.scan - (kScanRange + kNoteLift);
    Draw(f.Column(lane)[1] + f.Offset(lane), Squeezed(108, u), kNotePictures + std::clamp(e.type, 0, 11), true);
  }
  for (const SecondaryObject& o : g_play.secondary) {
    if (o.value <= 0) continue;
    const int lane = std::clamp(o.lane, 0, kLaneCount - 1);
    if (lane % 9 >= kScanLanes) continue;
    const double u = ExactRow(f.speedIndex, o.position + f.fraction) + f.scan - (kScanRange + kNoteLift);
    const int judgement = std::clamp(o.value % 6, 1, 5);
    Draw(f.Column(lane)[1] + f.Offset(lane), Squeezed(108, u),
         kPressPictures + 5 * std::clamp(o.sprite, 0, 2) + judgement, true);
  }
}

void DrawJudgements(const ScanFrame& f) {
  if (!JudgementMessagesShown()) return;
  for (int player = 0; player < (f.twoPlayers ? 2 : 1); ++player) {
    const PlayerState& p = g_play.players[player];
    if (p.messagePhase <= 0) continue;
    const int x = player == 0 ? kJudgeX[f.row] : kSecondJudgeX[f.row & 1];
    DrawFontPicture(x, Squeezed(133, f.scan), p.messageImage);
    if (p.combo > 1 && p.messageImage < 13) {
      DrawCombo(x + 20, Squeezed(173, f.scan), p.combo, p.messagePhase, p.messageImage);
    }
  }
}

void DrawCaps(const ScanFrame& f) {
  for (int side = 0; side < (f.secondColumns ? 2 : 1); ++side) {
    for (int c = 0; c < 3; ++c) Draw(kColumns[f.row][side][c], 457, kBottomPieces + c, false);
  }
  Draw(kCapX[f.row], 0, f.doublePlay ? kDoubleCap : kCap, true);
  if (f.twoPlayers) Draw(kCentrePieceX[f.row & 1], 0, kCentrePiece, true);
}

void DrawHitFlashes(const ScanFrame& f) {
  for (int lane = 0; lane < g_chart.lanesInUse; ++lane) {
    const LaneState& l = g_play.lanes[lane];
    const int place = lane % 9;
    if (l.hitFlash <= 0 || place >= kScanLanes) continue;
    const double u = f.scan - kScanRange + ExactRow(f.speedIndex, l.hitTimer) - kNoteLift;
    const int frame = std::min(l.hitFlash / 5, kFlashFrames - 1);
    const int x0 = f.Column(lane)[0];
    if (place == kScanScratch) {
      DrawFontPicture(x0 + f.Offset(2) - 30, Squeezed(78, u), kFlashPicture + frame);
    } else {
      DrawFontPicture(x0 + f.Offset(lane) - 10, Squeezed(95, u), kCoolFlashPicture + frame);
    }
  }
}

void DrawNumbers(const ScanFrame& f) {
  const int players = f.twoPlayers ? 2 : 1;
  for (int player = 0; player < players; ++player) {
    DrawGauge(GaugeLook{kGaugeX[player], kGaugeTop, 0, 4, kGaugeSegments, kGaugeClear, kGaugeBase}, player);
    const PlayerState& p = g_play.players[player];
    const int32_t score = p.shownScore + (g_run.courseFlag ? g_play.courseTotalScore : 0);
    const int scoreX = player == 0 ? kNumberX[f.row] : kSecondScoreX[f.row & 1];
    const int comboX = player == 0 ? kNumberX[f.row] : kSecondMaxComboX[f.row & 1];
    DrawNumber(scoreX, kScoreY, score, 6);
    DrawNumber(comboX, kMaxComboY, std::max(p.maxCombo, p.combo), 4);
  }
}

}  // namespace

void ScanRenderer::Frame(bool fullRedraw, double tickFraction) {
  Settings& s = g_settings;
  if (s.SPEED < 0 || s.SPEED > kLastScanSpeed) s.SPEED = 0;
  BeginFrame(tickFraction);
  BeginCaption();

  ScanFrame f{};
  f.styleForm = g_run.playStyle == 5 ? 1 : 0;
  f.doublePlay = g_chart.doublePlay != 0;
  f.twoPlayers = g_chart.secondSide != 0 && !f.doublePlay;
  f.secondColumns = f.twoPlayers || f.doublePlay;
  f.row = f.styleForm + (f.doublePlay ? 2 : 0);
  f.speedIndex = s.SPEED;
  f.fraction = std::clamp(tickFraction, 0.0, 1.0);
  // The scan position moves back by the coming tick's step as the tick nears.
  f.scan = g_play.scrollPhase - f.fraction * ScrollStep(s.SPEED, g_play.scrollPhase);
  if (f.scan <= 0.0) f.scan += kScanRange;

  const BgaFrame frame = InPanelBgaFrame(g_laneOptions.bgaFrame, g_run.playStyle, f.doublePlay, f.twoPlayers);
  DrawBga(fullRedraw, g_playScreen.newSteps, frame.x, frame.y);
  const bool oneSide = g_chart.lanesInUse <= 9 && !f.doublePlay;
  if (s.GUIDE && oneSide && (PictureBehindLanes() || fullRedraw)) DrawGuidePanels(false);
  DrawPanels(f);
  DrawScanLines(f);
  DrawBeams(f);
  DrawNotes(f);
  DrawTrackObjects(f);
  DrawJudgements(f);
  DrawCaps(f);
  DrawHitFlashes(f);
  DrawNumbers(f);
  const int frameRate = FrameRate();
  if (s.GUIDE && oneSide) DrawGuideCounters(frameRate);
  EndCaption();
}
