// The key renderer: play styles 0 to 3 for one player, two players and
// double play, drawn back to front.
#include <algorithm>
#include <cstdio>

#include "base/game_modes.h"
#include "base/surface_slots.h"
#include "chart/chart.h"
#include "chart/options.h"
#include "config/settings.h"
#include "gfx/display.h"
#include "gfx/text.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "play/play_flags.h"
#include "play/play_state.h"
#include "play/run_state.h"
#include "render/bga.h"
#include "render/draw.h"
#include "render/key_layout.h"
#include "render/layout.h"
#include "render/play_screen.h"
#include "render/speed.h"

namespace {

// Play skin entries of the key styles.
constexpr int kKeyRowPicture = 0;
constexpr int kTurntablePicture = 1;
// With sprite clamped to 0 to 2 and frame to 0 to 3, note pictures run from 2 to 13, just below
// the bar line.
constexpr int kNotePictures = 2;  // + sprite x 4 + animation frame
constexpr int kBarLinePicture = 14;
constexpr int kSeparatorPicture = 15;
constexpr int kLaneBackgroundPicture = 16;
// The frame is picked by the light timer: 0 to 3 gives the first, 4 to 7 the second, 8 and up the
// third.
constexpr int kBeamPictures[3] = {17, 20, 23};  // white, black, scratch; three frames each
// For example, group 2 with judgement 5 uses entry 26 + 10 + 4 = 40.
constexpr int kPressPictures = 26;              // + group x 5 + judgement - 1

// FREESPD is in tenths, so 2550 is shown as 255.0 and 5 as 0.5.
constexpr int kMaxFreeSpeed = 2550;
constexpr int kMinFreeSpeed = 5;
// The wobble of the "shake" flag, by display step.
constexpr int8_t kWobble[16] = {0, -2, -4, -6, -8, -6, -4, -2, 0, 2, 4, 6, 8, 6, 4, 2};

// Where this frame puts the sides.
struct KeyFrame {
  // Points at the style row of kKeyStyleLayouts for playStyle.
  const KeyStyleLayout* style;
  int playStyle;
  // The play style, plus 4 in double; it indexes the panel and position tables.
  int layout;
  bool doublePlay;
  bool twoPlayers;
  // 1, or 2 with double play or two players. Loops over sides stop here.
  int sides;
  int panelX[2];
  // 0 or 1 per side, taken from scratchOnLeft; it picks the offset and separator rows.
  int scratchSide[2];
  FrameSpeed speed;
  // Clamped to 0 to 1 and added to object positions for movement between ticks.
  double fraction;

  // The lane divided by 9 picks the side and the remainder picks the place: lane 14 is side 1,
  // place 5 (the scratch). Lanes must be below 18.
  int Offset(int lane) const { return style->laneOffset[scratchSide[lane / kLanesPerSide]][lane % kLanesPerSide]; }
  // The x of a lane, or kNoLane.
  int LaneX(int lane) const {
    const int offset = Offset(lane);
    // A lane that is not drawn stays kNoLane instead of being moved by the panel origin.
    return offset == kNoLane ? kNoLane : panelX[lane / kLanesPerSide] + offset;
  }
};

const Rect& Skin(int entry) { return g_playSkinRects[entry]; }

// A negative lane sprite counts as 0, so it can index the beam and note tables.
int Sprite(int lane) { return std::max(0, LaneSprite(lane)); }

bool FullScreenBga() { return g_laneOptions.bgaFull != 0; }
// The lanes are drawn keyed over a full-screen BGA or a loaded background, so the picture shows
// through.
bool PictureBehindLanes() { return FullScreenBga() || g_bgaScreen.backgroundLoaded; }

// FREE: F2 held raises FREESPD, else F1 held lowers it, on two display steps
// of every three.
void StepFreeSpeed() {
  const PlayScreenState& screen = g_playScreen;
  Settings& s = g_settings;
  // Walks only the display steps new since the last frame: ending at step 12 after 6 new steps
  // gives 7 to 12. Steps 9 and 12 are skipped, so FREESPD moves by 4.
  for (int64_t step = screen.displaySteps - screen.newSteps + 1; step <= screen.displaySteps; ++step) {
    if (step % 3 == 0) continue;
    if (plat::KeyDown(plat::VK_F1 + 1)) {
      s.FREESPD = std::min(s.FREESPD + 1, kMaxFreeSpeed);
    } else if (plat::KeyDown(plat::VK_F1)) {
      s.FREESPD = std::max(s.FREESPD - 1, kMinFreeSpeed);
    }
  }
}

bool GuideShown(const KeyFrame& f) {
  // The guide is never shown with two players, even when GUIDE is set.
  return (g_settings.GUIDE || (f.playStyle >= 2 && f.doublePlay)) && !f.twoPlayers;
}

void DrawPanelPieces(const KeyFrame& f) {
  const KeyStyleLayout& L = *f.style;
  auto draw = [](const PanelPiece* pieces, int count) {
    for (int i = 0; i < count; ++i) DrawSlotKeyed(pieces[i].x, pieces[i].y, Skin(pieces[i].entry), kSheetSlot);
  };
  // Double play draws only its own pieces. Otherwise the three single pieces are drawn, plus three
  // more for a second player.
  if (f.doublePlay) {
    draw(L.doublePlay, L.doublePieces);
    return;
  }
  draw(L.single, 3);
  if (f.twoPlayers) draw(L.secondPlayer, 3);
}

void DrawKeysAtRest(const KeyFrame& f, bool keyed) {
  for (int side = 0; side < f.sides; ++side) {
    // The turntable stands at the scratch lane and the key row at the side's first lane.
    const int scratchX = f.LaneX(side * kLanesPerSide + kScratchLane);
    const int keysX = f.LaneX(side * kLanesPerSide);
    if (keyed) {
      DrawSlotKeyed(scratchX, kKeyRow, Skin(kTurntablePicture), kSheetSlot);
      DrawSlotKeyed(keysX, kKeyRow, Skin(kKeyRowPicture), kSheetSlot);
    } else {
      DrawSlot(scratchX, kKeyRow, Skin(kTurntablePicture), kSheetSlot);
      DrawSlot(keysX, kKeyRow, Skin(kKeyRowPicture), kSheetSlot);
    }
  }
}

void DrawLaneBackgrounds(const KeyFrame& f) {
  // With COLOR256 and no picture behind the lanes, the resting keys are drawn opaque before the
  // lane background.
  if (g_settings.COLOR256 && !PictureBehindLanes()) DrawKeysAtRest(f, false);
  // When the screen is not blacked out, a picture behind the lanes makes the background keyed.
  // Otherwise it is opaque and covers what the last frame left.
  const bool keyed = PictureBehindLanes() && g_settings.BLACKSCR == 0;
  for (int side = 0; side < f.sides; ++side) {
    if (keyed) {
      DrawSlotKeyed(f.panelX[side], 0, Skin(kLaneBackgroundPicture), kSheetSlot);
    } else {
      DrawSlot(f.panelX[side], 0, Skin(kLaneBackgroundPicture), kSheetSlot);
    }
  }
}

// The glow over a held key: its widest frame stands on the lane, the
// narrower ones at their own centre.
void DrawBeams(const KeyFrame& f) {
  for (int lane = 0; lane < g_chart.lanesInUse; ++lane) {
    const int timer = g_play.lanes[lane].lightTimer;
    const int x = f.LaneX(lane);
    if (timer <= 0 || x == kNoLane) continue;
    const int base = kBeamPictures[Sprite(lane)];
    const int drawn = base + std::min(timer / 4, 2);
    // The offset is the drawn frame's sheet left minus the widest frame's left: 0 for the widest
    // frame, +6 if a narrower frame's left lies 6 further right.
    DrawSlotKeyed(x - Skin(base + 2).left + Skin(drawn).left, 0, Skin(drawn), kSheetSlot);
  }
}

void DrawSeparators(const KeyFrame& f) {
  const KeyStyleLayout& L = *f.style;
  for (int side = 0; side < f.sides; ++side) {
    for (int i = 0; i < L.separatorCount; ++i) {
      // Separator offsets follow the side's scratch placement.
      DrawSlotKeyed(f.panelX[side] + L.separators[f.scratchSide[side]][i], 1, Skin(kSeparatorPicture), kSheetSlot);
    }
  }
  // Two extra lines mark where the two double-play areas meet.
  if (f.doublePlay) {
    DrawSlotKeyed(f.panelX[1] - 1, 1, Skin(kSeparatorPicture), kSheetSlot);
    DrawSlotKeyed(f.panelX[1], 1, Skin(kSeparatorPicture), kSheetSlot);
  }
}

void DrawBarLines(const KeyFrame& f) {
  for (const BarLine& b : g_play.bars) {
    if (!b.active) continue;
    // Bar lines use object index -1. Only rows 1 to 383, above the judgement line, are drawn.
    const int32_t row = ObjectRow(f.speed, b.position + f.fraction, -1);
    if (row < 1 || row >= kLaneBottom) continue;
    for (int side = 0; side < f.sides; ++side) DrawSlotKeyed(f.panelX[side], row, Skin(kBarLinePicture), kSheetSlot);
  }
}

// Shows states 1 to 7 and the approaching auto-scratch note.
bool NoteShown(int32_t state) { return (state >= 1 && state <= 7) || state == (kStateAutoScratch | kPhaseApproaching); }

void DrawNotes(const KeyFrame& f) {
  const int view = g_settings.VIEW;
  const int32_t beat = InvisibleNoteTimer(g_play);
  const bool switching = g_playFlags.switchLanes != 0;
  // The step modulo 32, halved, holds each table value for two steps. Step 40 gives index 4, a
  // wobble of -8 pixels.
  const int wobble = g_playFlags.shake ? kWobble[(g_playScreen.displaySteps % 32) / 2] : 0;
  // A four-frame note animation taken from the low two bits of the phase.
  const int frame = g_play.animPhase & 3;
  for (int i = 0; i < kNoteObjects; ++i) {
    const NoteObject& o = g_play.notes[i];
    if (!NoteShown(o.state)) continue;
    const int32_t row = ObjectRow(f.speed, o.position + f.fraction, i);
    // Notes at or below row 400, or with no row, are not drawn.
    if (row == kNoRow || row >= kNoteRowLimit) continue;
    const int32_t top = row - kNoteLift;
    // The VIEW setting and the invisible-note timer can hide a note by its top row.
    if (!NoteVisible(view, top, beat)) continue;
    int lane = std::clamp(o.lane, 0, kLaneCount - 1);
    // "switch": the note moves to its other lane half-way down.
    if (switching && top <= 190) lane = std::min<int>(g_laneOptions.switchOrder[lane], kLaneCount - 1);
    const int x = f.LaneX(lane);
    if (x == kNoLane) continue;
    const int sprite = std::clamp(o.sprite, 0, 2);
    DrawSlotKeyed(x + wobble, top, Skin(kNotePictures + sprite * 4 + frame), kSheetSlot);
  }
}

// The recorded presses of the last play, falling with the notes.
void DrawRecordedPresses(const KeyFrame& f) {
  if (g_settings.REPLAY) return;
  for (const SecondaryObject& o : g_play.secondary) {
    if (o.value <= 0) continue;
    // Uses FixedRow with the speed index rather than ObjectRow. Presses at row 0 or above the
    // screen top are skipped.
    const int32_t top = FixedRow(f.speed.index, o.position + f.fraction) - kNoteLift;
    const int x = f.LaneX(std::clamp(o.lane, 0, kLaneCount - 1));
    if (top <= 0 || x == kNoLane) continue;
    // The sprite group is clamped to 0 to 2 and the judgement to 1 to 5, so the entry stays within
    // the 15 press pictures.
    const int group = std::clamp(o.sprite, 0, 2), judgement = std::clamp(o.value, 1, 5);
    DrawSlotKeyed(x, top, Skin(kPressPictures + group * 5 + judgement - 1), kSheetSlot);
  }
}

// The frames around the lane areas: the outer edges only in double play,
// where the two areas meet.
void DrawLaneSides(const KeyFrame& f) {
  const int base = f.style->laneSideBase;
  // The lane background's width places each right-hand frame just past its area.
  const int width = Skin(kLaneBackgroundPicture).right - Skin(kLaneBackgroundPicture).left;
  for (int side = 0; side < f.sides; ++side) {
    const Rect& left = Skin(base + 2 * side);
    const Rect& right = Skin(base + 2 * side + 1);
    // The left frame's right edge meets the panel origin. Since that x can be negative, both
    // frames go through the clipped copy.
    const int leftX = f.panelX[side] - (left.right - left.left), rightX = f.panelX[side] + width;
    // In double play only the outer frames are drawn: side 0's left and side 1's right.
    if (!f.doublePlay || side == 0) DrawSlotKeyedClipped(leftX, 0, left, kSheetSlot);
    if (!f.doublePlay || side == 1) DrawSlotKeyedClipped(rightX, 0, right, kSheetSlot);
  }
}

void DrawJudgements(const KeyFrame& f) {
  // JUDGE MSG OFF stands above the screen, where a young combo's bounce
  // would still bring its digits in: off is off.
  const int judgeMsg = std::clamp<int>(g_settings.JUDGEMSG, 0, 3);
  if (!JudgementMessagesShown() || judgeMsg == kJudgeMsgOff) return;
  const int row = kJudgementRow[judgeMsg];
  // The second player is drawn only when two players are on screen.
  for (int player = 0; player < (f.twoPlayers ? 2 : 1); ++player) {
    const PlayerState& p = g_play.players[player];
    const int x = f.style->judgeX[player];
    if (p.messagePhase > 0) {
      DrawFontPicture(x, row - kJudgementPictureLift, p.messageImage);
      // The combo follows only from a count of 2 and up, and only with judgement pictures below
      // 13.
      if (p.combo > 1 && p.messageImage < 13) DrawCombo(x + 20, row, p.combo, p.messagePhase, p.messageImage);
    }
    // Outside normal play, once the last measure has passed, the first player is told how to
    // leave.
    if (player == 0 && g_run.playMode != kPlayNormal && g_play.play.measure > g_chart.lastMeasure) {
      DrawSmallText(x - 10, row - kPushEscLift, "PUSH ESC TO EXIT");
    }
  }
}

void DrawKeys(const KeyFrame& f) {
  DrawKeysAtRest(f, true);
  const bool sevenKeys = f.playStyle >= 2;
  for (int lane = 0; lane < g_chart.lanesInUse; ++lane) {
    const int x = f.LaneX(lane);
    if (g_play.lanes[lane].keyState == 0 || x == kNoLane) continue;
    // Places 0 to 4 map to pressed pictures 0 to 4. Places 7 and 8 map to 5 and 6: lane 16 is
    // place 7 and uses pressedBase + 5. The scratch is 7 with seven keys and 5 with five.
    const int place = lane % kLanesPerSide;
    int order = place;  // keys 1 to 5
    if (place == kScratchLane) order = sevenKeys ? 7 : 5;
    if (place >= 7) order = place - 2;  // keys 6 and 7
    DrawSlotKeyed(x, kKeyRow, Skin(f.style->pressedBase + order), kSheetSlot);
  }
}

void DrawHitFlashes(const KeyFrame& f) {
  const bool coolFlash = g_settings.IGNORECOOL == 0;
  for (int lane = 0; lane < g_chart.lanesInUse; ++lane) {
    const LaneState& l = g_play.lanes[lane];
    int x = f.LaneX(lane);
    if (l.hitFlash <= 0 || x == kNoLane) continue;
    // Centred on the lane's note.
    const Rect& note = Skin(kNotePictures + Sprite(lane) * 4);
    // Moves x by half of the note width less 20: a note 30 wide shifts it by 5.
    x += (note.right - note.left - 20) / 2;
    // The frame advances every 5 counts of hitFlash: 12 gives frame 2, and 40 stops at the last
    // frame, 5.
    const int frame = std::min(l.hitFlash / 5, kFlashFrames - 1);
    // A hit without the great mark gets the small COOL flash, unless IGNORECOOL is set.
    if (l.greatMark == 0 && coolFlash) {
      DrawFontPicture(x - 10, kCoolFlashRow, kCoolFlashPicture + frame);
    } else {
      DrawFontPicture(x - 30, kFlashRow, kFlashPicture + frame);
    }
  }
}

void DrawGauges(const KeyFrame& f) {
  const KeyStyleLayout& L = *f.style;
  // Segments are placed 4 pixels apart to the right.
  GaugeLook look{kGaugePosition[f.layout].x, kGaugePosition[f.layout].y, 4, 0, L.gaugeSegments, L.clearSegment,
                 L.gaugeBase};
  DrawGauge(look, 0);
  if (!f.twoPlayers) return;
  look.x = kSecondGaugePosition[f.playStyle].x;
  look.y = kSecondGaugePosition[f.playStyle].y;
  // The second player's gauge grows leftward from its origin.
  look.dx = -4;
  DrawGauge(look, 1);
}

// In a course, the score shown includes the course total.
int32_t ShownScore(const PlayerState& p) { return p.shownScore + (g_run.courseFlag ? g_play.courseTotalScore : 0); }

void DrawScores(const KeyFrame& f) {
  const PlayerState& first = g_play.players[0];
  DrawNumber(kScorePosition[f.layout].x, kScorePosition[f.layout].y, ShownScore(first), 6);
  // The maximum combo is never shown below the running combo.
  DrawNumber(kMaxComboPosition[f.layout].x, kMaxComboPosition[f.layout].y, std::max(first.maxCombo, first.combo), 4);
  if (!f.twoPlayers) return;
  const PlayerState& second = g_play.players[1];
  DrawNumber(kSecondScorePosition[f.playStyle].x, kSecondScorePosition[f.playStyle].y, ShownScore(second), 6);
  DrawNumber(kSecondMaxComboPosition[f.playStyle].x, kSecondMaxComboPosition[f.playStyle].y,
             std::max(second.maxCombo, second.combo), 4);
}

}  // namespace

void KeyRenderer::Frame(bool fullRedraw, double tickFraction) {
  Settings& s = g_settings;
  // An out-of-range SPEED is reset to 0 in the settings themselves, so it stays reset.
  if (s.SPEED < 0 || s.SPEED > kLastSpeed) s.SPEED = 0;
  // Must come first: it sets newSteps and displaySteps, which the free speed, the wobble and
  // speedFlash use below. It returns the frame phase from before this frame's advance.
  const int phaseBefore = BeginFrame(tickFraction);
  // Once the chart's first measure starts, this clears the title caption and releases its slot.
  BeginCaption();
  if (s.SPEED == kSpeedFree) StepFreeSpeed();

  KeyFrame f{};
  f.playStyle = std::clamp<int>(g_run.playStyle, 0, kKeyStyles - 1);
  f.style = &kKeyStyleLayouts[f.playStyle];
  f.doublePlay = g_chart.doublePlay != 0;
  // Double play is one player on two sides, so it never counts as two players.
  f.twoPlayers = g_chart.secondSide != 0 && !f.doublePlay;
  f.sides = f.doublePlay || f.twoPlayers ? 2 : 1;
  f.layout = f.playStyle + (f.doublePlay ? 4 : 0);
  for (int side = 0; side < 2; ++side) {
    f.panelX[side] = kPanelX[f.layout][side];
    f.scratchSide[side] = g_play.scratchOnLeft[side] ? 1 : 0;
  }
  f.speed = ChooseFrameSpeed(s.SPEED, phaseBefore);
  f.fraction = std::clamp(tickFraction, 0.0, 1.0);

  const BgaFrame frame = InPanelBgaFrame(g_laneOptions.bgaFrame, f.playStyle, f.doublePlay, f.twoPlayers);
  DrawBga(fullRedraw, g_playScreen.newSteps, frame.x, frame.y);
  const bool guide = GuideShown(f);
  // Seven keys in double reach under the top panel: it is left out.
  if (guide) DrawGuidePanels(f.playStyle == 3 && f.doublePlay);
  // Drawn back to front: each later piece covers the earlier ones, ending with keys, flashes,
  // gauges and scores.
  DrawPanelPieces(f);
  DrawLaneBackgrounds(f);
  DrawBeams(f);
  DrawSeparators(f);
  // Counts down by the display steps new this frame, stopping at 0.
  g_play.speedFlash = std::max(0, g_play.speedFlash - g_playScreen.newSteps);
  DrawBarLines(f);
  DrawNotes(f);
  DrawRecordedPresses(f);
  DrawLaneSides(f);
  DrawJudgements(f);
  DrawKeys(f);
  DrawHitFlashes(f);
  DrawGauges(f);
  DrawScores(f);
  const int frameRate = FrameRate();
  if (guide) DrawGuideCounters(frameRate);
  if (s.SPEED == kSpeedFree) {
    char text[32];
    // FREESPD in tenths: 125 prints as "SPD : 12.5".
    std::snprintf(text, sizeof text, "SPD : %d.%d", s.FREESPD / 10, s.FREESPD % 10);
    DrawSmallText(f.panelX[0] + 8, 2, text);
  }
  // The caption is drawn last so it stays over the lanes until the first measure releases it.
  EndCaption();
}
