/*
 * Shows the result of a song and keeps the song's five-place ranking. BeginSongResult fills one
 * board per player from g_play, and each menu tick SongResultStep takes the presses and moves the
 * rows, then the score and grade, towards their places; Space or Enter cuts each stage short.
 * Ending the display calls DecideRanking, which either opens the name entry (state 1) or ends at
 * once (state 2). RunSongResult loops until state 2, then draws the last frame, writes the ranking
 * with RecordSongResult, runs the wipe and reports whether Tab asked for another go.
 */
#include "screens/result_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/sound_slots.h"
#include "base/surface_slots.h"
#include "chart/chart.h"
#include "chart/options.h"
#include "config/settings.h"
#include "config/skin.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "gfx/text.h"
#include "library/header_scan.h"
#include "library/ranking.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "play/chart_load.h"
#include "play/run_state.h"
#include "play/score.h"
#include "screens/menu_draw.h"
#include "screens/menu_input.h"
#include "screens/transitions.h"
#include "sound/sound.h"

// Shared by the run loop, the key handler and the step. state is 0 during the display, 1 during
// the name entry and 2 at the end. BeginSongResult resets it for each song.
SongResult g_songResult;
// Set by RecordSongResult after a hacked play and cleared only by ResetResultScreen. DecideRanking
// and RecordSongResult both refuse while it is set, so no later result in the run is ranked.
uint8_t g_recordsLocked;

namespace {

// Places on the screen, player 1 and player 2.
constexpr int kRowY[kResultRows] = {110, 136, 162, 188, 214, 240, 274, 300};
constexpr int kLabelX[kPlayers] = {48, 368};
constexpr int kNumberX[kPlayers] = {200, 520};
constexpr int kPlayerLabelX[kPlayers] = {90, 410};
constexpr int kPlayerLabelY = 80;
constexpr int kScoreLabelY = 344;
constexpr int kScoreDigitsDx = 76;
constexpr int kScoreDigitsY = 370;
constexpr int kGradeLabelY = 426;
constexpr int kGradeLetterDx = 164;
constexpr int kGradeLetterY = 420;
constexpr int kDigitAdvance = 16;

// The fly-in: labels rise 6 pixels a step from 400 + 50 x row; numbers come
// 8 pixels a step from the side; then the score and grade slide 8 a step.
constexpr int kLabelStartY = 400;
constexpr int kRowSpacing = 50;
constexpr int kLabelRise = 6;
constexpr int kNumberStep = 8;
// Player 1's numbers start at 700 + 50 x row and move left to 200; player 2's start at 0 - 50 x
// row and move right to 520. The farthest, player 1's row 7 from 1050, needs 107 steps, while
// label row 0 rises from 400 to 110 in 49.
constexpr int kFirstNumberX[kPlayers] = {700, 0};
constexpr int kSlideStep = 8;
constexpr int kSlideDistance = 600;  // far enough to start off the screen

// Elements of the second font sheet.
constexpr int kRowLabelPicture = 30;  // total notes .. EX score: 30..37
constexpr int kScoreLabelPicture = 38;
constexpr int kGradeLabelPicture = 29;
constexpr int kSmallDigitPicture = 39;  // "0".."9": 39..48
constexpr int kGradePicture = 59;       // S..F: 59..65
constexpr int kPlayerLabelPicture = 66; // PLAYER 1, PLAYER 2
// The first font sheet's cursor mark.

// The name entry.
constexpr int kRankedTextY = 120;
constexpr int kInputTextY = 150;
constexpr int kNameX = 340;
constexpr int kNameY = 200;
// blink counts 0..50, and the name cursor shows while it is above 25, which is 25 of every 51
// steps.
constexpr int kBlinkWrap = 51;
constexpr int kBlinkShown = 25;
constexpr int kPlayAgainX = 8;
constexpr int kPlayAgainY = 470;

// Grade 1 needs more than 170000, and each later grade 20000 less: 2 above 150000, 3 above 130000,
// 4 above 110000, else 5.
constexpr int kGradeAThreshold = 170000;
constexpr int kGradeStep = 20000;

// Relies on the codes VK_0..VK_0+9 and VK_A..VK_A+25 being consecutive.
bool IsDigitKey(int vk) { return vk >= plat::VK_0 && vk <= plat::VK_0 + 9; }
bool IsLetterKey(int vk) { return vk >= plat::VK_A && vk <= plat::VK_A + 25; }

// At 8 a step, player 1's +600 and player 2's -600 both take 75 steps to reach 0.
int FirstSlide(int player) { return player == 0 ? kSlideDistance : -kSlideDistance; }

// Rows count as in place only when every label and every number has reached its home. Hidden
// boards are skipped by AllRowsInPlace rather than here.
bool RowsInPlace(int player) {
  const ResultBoard& b = g_songResult.boards[player];
  for (int r = 0; r < kResultRows; ++r) {
    if (b.labelY[r] != kRowY[r] || b.numberX[r] != kNumberX[player]) return false;
  }
  return true;
}

bool AllRowsInPlace() {
  for (int p = 0; p < kPlayers; ++p) {
    if (g_songResult.boards[p].shown && !RowsInPlace(p)) return false;
  }
  return true;
}

bool AllScoresInPlace() {
  for (const ResultBoard& b : g_songResult.boards) {
    if (b.shown && b.slide != 0) return false;
  }
  return true;
}

void PlaceRows() {
  for (int p = 0; p < kPlayers; ++p) {
    ResultBoard& b = g_songResult.boards[p];
    for (int r = 0; r < kResultRows; ++r) {
      b.labelY[r] = kRowY[r];
      b.numberX[r] = kNumberX[p];
    }
  }
}

void PlaceScores() {
  for (ResultBoard& b : g_songResult.boards) b.slide = 0;
}

// The score and grade have arrived: the result sound marks it, once.
void Settle() {
  // settled makes the sound play once, even though Animate, EndDisplay and the key skips may all
  // call this.
  if (g_songResult.settled || !AllRowsInPlace() || !AllScoresInPlace()) return;
  g_songResult.settled = 1;
  PlaySample(kResultSoundSlot);
}

// For each shown board the rows move first, and the score slide starts only after every row of
// that board is home. A hidden board never moves.
void Animate() {
  for (int p = 0; p < kPlayers; ++p) {
    ResultBoard& b = g_songResult.boards[p];
    if (!b.shown) continue;
    if (!RowsInPlace(p)) {
      for (int r = 0; r < kResultRows; ++r) {
        b.labelY[r] = std::max(kRowY[r], b.labelY[r] - kLabelRise);
        b.numberX[r] = p == 0 ? std::max(kNumberX[p], b.numberX[r] - kNumberStep)
                              : std::min(kNumberX[p], b.numberX[r] + kNumberStep);
      }
    } else if (b.slide > 0) {
      b.slide = std::max(0, b.slide - kSlideStep);
    } else if (b.slide < 0) {
      b.slide = std::min(0, b.slide + kSlideStep);
    }
  }
  Settle();
}

void Picture(int x, int y, int picture) { DrawSlotKeyed(x, y, g_font2SheetRects[picture], kFont2Slot); }

// A count of up to four digits (five above 9999), right-aligned in four
// cells of the small digits; leading blanks are not drawn.
void DrawCount(int x, int y, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, value > 9999 ? "%5d" : "%4d", static_cast<int>(value));
  for (int i = 0; text[i] != 0; ++i, x += kDigitAdvance) {
    if (text[i] >= '0' && text[i] <= '9') Picture(x, y, kSmallDigitPicture + text[i] - '0');
  }
}

void DrawScoreAndGrade(int player) {
  const ResultBoard& b = g_songResult.boards[player];
  const int x = kLabelX[player] + b.slide;
  Picture(x, kScoreLabelY, kScoreLabelPicture);
  char score[16];
  // The score keeps six cells up to 999999 and takes seven above. The whole block is offset by
  // slide.
  std::snprintf(score, sizeof score, b.score > 999999 ? "%7d" : "%6d", static_cast<int>(b.score));
  DrawFont2Text(x + kScoreDigitsDx, kScoreDigitsY, score, 0);
  Picture(x, kGradeLabelY, kGradeLabelPicture);
  // grade indexes the grade pictures directly, S..F at 59..65.
  Picture(x + kGradeLetterDx, kGradeLetterY, kGradePicture + b.grade);
}

void DrawRows(int player) {
  const ResultBoard& b = g_songResult.boards[player];
  for (int r = 0; r < kResultRows; ++r) {
    Picture(kLabelX[player], b.labelY[r], kRowLabelPicture + r);
    DrawCount(b.numberX[r], kRowY[r], b.values[r]);
  }
}

void DrawCentredLarge(int y, const char* text, int secondColour) {
  const int width = static_cast<int>(std::strlen(text)) * kLargeTextAdvance;
  DrawLargeText(kScreenW / 2 - width / 2, y, text, secondColour);
}

void DrawNameEntry() {
  static const char* const kPlaces[kRankEntries] = {"1ST", "2ND", "3RD", "4TH", "5TH"};
  const SongResult& s = g_songResult;
  char text[32];
  // position is clamped to 0..4 only to pick the place text.
  std::snprintf(text, sizeof text, "YOU RANKED %s", kPlaces[std::clamp<int>(s.position, 0, kRankEntries - 1)]);
  DrawCentredLarge(kRankedTextY, text, 0);
  DrawCentredLarge(kInputTextY, "INPUT YOUR NAME", 1);
  std::snprintf(text, sizeof text, "%c%c%c%c", s.entry.name[0], s.entry.name[1], s.entry.name[2], s.entry.name[3]);
  DrawFont2Text(kNameX, kNameY, text, 0);
  if (s.blink > kBlinkShown) {
    DrawSlotKeyed(kNameX + kFont2Advance * s.entry.cursor, kNameY, g_fontSheetRects[kCursorMarkPicture],
                  kFontSheetSlot);
  }
}

// Ends the display and goes on to the name entry or to the end.
void EndDisplay(const SongEntry& entry) {
  // Snaps both boards home and plays the result sound if the fly-in had not finished, so ending
  // early still sounds once. DecideRanking then sets state to 1 or 2.
  PlaceRows();
  PlaceScores();
  Settle();
  DecideRanking(entry);
}

// Built from player 1's board only. values[7] is the EX score, and speed, object and view are read
// from the current settings.
RankEntry NewRankEntry() {
  const SongResult& s = g_songResult;
  const ResultBoard& b = s.boards[0];
  RankEntry e{};
  std::memcpy(e.name, s.entry.name, kNameLength);
  e.score = b.score;
  e.exScore = b.values[7];
  e.grade = static_cast<uint8_t>(b.grade);
  e.style = static_cast<uint8_t>(g_run.playStyle);
  e.speed = static_cast<uint8_t>(g_settings.SPEED);
  e.object = static_cast<uint8_t>(g_settings.OBJECT);
  e.view = static_cast<uint8_t>(g_settings.VIEW);
  e.cool = b.values[1];
  e.great = b.values[2];
  e.good = b.values[3];
  e.bad = b.values[4];
  e.miss = b.values[5];
  return e;
}

// The presses of one step, in the order they came; the display may end
// half-way and the name entry take the rest.
void TakePresses(SongEntry& entry) {
  for (int vk = TakeMenuKey(); vk != 0; vk = TakeMenuKey()) {
    // Presses are still taken once the display has ended, so none are left over, but they no
    // longer act. A name accepted part-way through a step drops the rest of that step's presses.
    if (g_songResult.state == 2) continue;
    SongResultKey(entry, vk);
  }
}

}  // namespace

int SongGrade(const PlayerState& p, bool failed, bool ignoreCool) {
  if (failed) return kGradeFailed;
  // A chart with no notes also reaches S here, since 0 + 0 equals 0.
  if (p.cool + p.great == p.notes) return kGradeS;
  // With ignoreCool the score is doubled before the thresholds: 90000 becomes 180000 and grade 1.
  // The 64-bit product cannot overflow.
  const int64_t score = int64_t{p.score} * (ignoreCool ? 2 : 1);
  for (int grade = 1; grade <= 4; ++grade) {
    if (score > kGradeAThreshold - kGradeStep * (grade - 1)) return grade;
  }
  return 5;
}

int PlayerGrade(int player) {
  return SongGrade(g_play.players[player], !PlayerCleared(player), g_settings.IGNORECOOL != 0);
}

bool RankingSettingsAllow() {
  const Settings& s = g_settings;
  // Ranking needs RANKING on, with IGNOREMISS, IGNORECOOL, TEMPO, GAUGELEVEL and BATTLE at 0,
  // OBJECT neither 5 nor 11, PLAY2 below 3 and autoScratchMark not 2.
  return s.IGNOREMISS == 0 && s.IGNORECOOL == 0 && g_laneOptions.autoScratchMark != 2 && s.RANKING != 0 &&
         s.OBJECT != 5 && s.OBJECT != 11 && s.TEMPO == 0 && s.PLAY2 < 3 && s.GAUGELEVEL == 0 && s.BATTLE == 0;
}

// Keeps the leading run of digits and capitals and stops at the first other character. "AB*C"
// gives "AB" plus blanks with the cursor at 2, and a name starting with '*' gives all blanks at 0.
NameEntry InitialName(const char defaultName[kNameLength]) {
  NameEntry e;
  std::memset(e.name, ' ', kNameLength);
  e.cursor = 0;
  for (int i = 0; i < kNameLength; ++i) {
    const char c = defaultName[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) break;
    e.name[i] = c;
    e.cursor = static_cast<int8_t>(i + 1);
  }
  return e;
}

bool NameEntryKey(NameEntry& e, int vk) {
  // Enter is accepted only when at least one cell was filled, and it is the only key that returns
  // true.
  if (vk == plat::VK_RETURN) return e.cursor > 0;
  if (vk == plat::VK_SPACE || vk == plat::VK_RIGHT) {
    if (e.cursor < kNameLength) e.name[e.cursor++] = ' ';
  } else if (vk == plat::VK_BACK || vk == plat::VK_LEFT) {
    if (e.cursor > 0) e.name[--e.cursor] = ' ';
  } else if (IsDigitKey(vk) || IsLetterKey(vk)) {
    // The key code itself is stored as the character. A full name ignores further letters.
    if (e.cursor < kNameLength) e.name[e.cursor++] = static_cast<char>(vk);
  }
  return false;
}

void ResetResultScreen() {
  // Also lifts the records lock, which is the only place it is cleared.
  g_songResult = SongResult{};
  g_recordsLocked = 0;
}

void BeginSongResult(ResultKind kind) {
  SongResult& s = g_songResult;
  s = SongResult{};
  s.kind = kind;
  s.position = kNotRanked;
  s.entry = InitialName(g_settings.DEFNAME);
  // Player 2's board is shown only on an 18-lane chart without double play, but it is filled in
  // either way.
  const bool twoPlayers = g_chart.lanesInUse == 18 && g_chart.doublePlay == 0;
  for (int p = 0; p < kPlayers; ++p) {
    ResultBoard& b = s.boards[p];
    const PlayerState& ps = g_play.players[p];
    b.shown = p == 0 || twoPlayers;
    b.grade = static_cast<int8_t>(PlayerGrade(p));
    // The last value is the EX score: 300 cool and 50 great give 650.
    const int32_t values[kResultRows] = {ps.notes, ps.cool, ps.great, ps.good, ps.bad, ps.miss, ps.maxCombo,
                                         ps.great + 2 * ps.cool};
    std::copy(values, values + kResultRows, b.values);
    b.score = ps.score;
    for (int r = 0; r < kResultRows; ++r) {
      b.labelY[r] = kLabelStartY + kRowSpacing * r;
      b.numberX[r] = p == 0 ? kFirstNumberX[p] + kRowSpacing * r : kFirstNumberX[p] - kRowSpacing * r;
    }
    b.slide = FirstSlide(p);
  }
}

void SongResultKey(SongEntry& entry, int vk) {
  SongResult& s = g_songResult;
  if (s.state == 0) {
    // Each Space or Enter finishes one stage: the first snaps the rows home, the next the score
    // and grade, and the third ends the display.
    if (vk == plat::VK_SPACE || vk == plat::VK_RETURN) {
      if (!AllRowsInPlace()) {
        PlaceRows();
      } else if (!AllScoresInPlace()) {
        PlaceScores();
        Settle();
      } else {
        EndDisplay(entry);
      }
    } else if (vk == plat::VK_ESCAPE || vk == plat::VK_TAB) {
      EndDisplay(entry);
      // Tab that ends a result without a name to enter asks for another go,
      // however short the press.
      if (vk == plat::VK_TAB && s.state == 2) s.playAgain = 1;
    }
  } else if (s.state == 1) {
    if (NameEntryKey(s.entry, vk)) {
      // A default name starting with '*' is kept and never replaced by the entered one.
      if (g_settings.DEFNAME[0] != '*') std::memcpy(g_settings.DEFNAME, s.entry.name, kNameLength);
      s.state = 2;
    }
  }
}

void SongResultStep(SongEntry& entry) {
  // Presses go before the animation, so a skip takes effect in this same step.
  TakePresses(entry);
  SongResult& s = g_songResult;
  if (s.state == 0) Animate();
  s.blink = static_cast<int8_t>((s.blink + 1) % kBlinkWrap);
}

void DecideRanking(const SongEntry& entry) {
  SongResult& s = g_songResult;
  s.position = kNotRanked;
  // State 2 is set first, so every early return below ends the screen without a name entry.
  s.state = 2;
  if (s.kind != kResultFreePlay) return;
  const ResultBoard& first = s.boards[0];
  const int position = RankPosition(first.score);
  if (position >= kRankEntries || first.grade >= kGradeFailed || !RankingSettingsAllow() || g_play.hacked ||
      g_recordsLocked) {
    return;
  }
  // Whether the record could be written is known now; the file itself is
  // only touched once the name has been entered.
  s.recordName = RecordFileName(entry.folder.c_str(), entry.fileName.c_str(), RecordPlaceFromSettings());
  // An unwritable record ends the ranking here, before the name is asked for; recordProblem holds
  // the reason.
  if (!RecordWritable(s.recordName, &s.recordProblem)) return;
  s.position = static_cast<int8_t>(position);
  s.state = 1;
}

void RecordSongResult(SongEntry& entry) {
  SongResult& s = g_songResult;
  const bool checked = ScoreCheckPasses();
  // A hacked play locks the records for the rest of the run, even when this result is not ranked.
  if (g_play.hacked) g_recordsLocked = 1;
  if (s.kind != kResultFreePlay || s.position >= kRankEntries || !checked || g_recordsLocked) return;
  uint8_t block[kRankingBlockSize];
  // The block is edited in a copy, so entry.ranking changes only after the file was written.
  std::memcpy(block, entry.ranking, sizeof block);
  InsertRankEntry(s.position, NewRankEntry());
  EncodeSongBlock(block, entry.checksum);
  std::string why;
  if (WriteRecordFile(s.recordName, block, &why)) {
    std::memcpy(entry.ranking, block, sizeof block);
  } else {
    // Nothing was written: the table goes back to what the record holds.
    std::fprintf(stderr, "pulsoria: the ranking could not be saved: %s\n", why.c_str());
    DecodeSongBlock(entry.ranking, entry.checksum);
  }
}

void DrawSongResult() {
  const SongResult& s = g_songResult;
  DrawSlot(0, 0, Rect{0, 0, kScreenW, kScreenH}, kBackgroundSlot);
  for (int p = 0; p < kPlayers; ++p) {
    if (!s.boards[p].shown) continue;
    Picture(kPlayerLabelX[p], kPlayerLabelY, kPlayerLabelPicture + p);
    // The name entry takes the rows' place; the score and grade stay.
    if (s.state != 1) DrawRows(p);
    DrawScoreAndGrade(p);
  }
  if (s.state == 1) DrawNameEntry();
  // The play-again hint appears only for free play and puzzle results, and not during the name
  // entry.
  if (s.state != 1 && (s.kind == kResultFreePlay || s.kind == kResultPuzzle)) {
    DrawSmallText(kPlayAgainX, kPlayAgainY, "PUSH [tab] TO PLAY AGAIN");
  }
}

int RunSongResult(ResultKind kind, SongEntry& entry) {
  BeginSongResult(kind);
  // The skin's RESULT picture, or RESULT2 when player 1 failed.
  const bool failed = g_songResult.boards[0].grade >= kGradeFailed;
  LoadSkinPicture(kBackgroundSlot, failed ? kSkinResult2 : kSkinResult);
  LoadSkinPicture(kFont2Slot, kSkinFont2);
  PlaySample(kResultMusicSlot);
  BeginMenuKeys();
  SetMenuClock(0);
  SongResult& s = g_songResult;
  while (s.state != 2) {
    if (!MenuPump()) return kResultQuit;
    // The clock is spent in kMenuTickMs steps, so a slow frame runs several steps and the
    // animation keeps its pace. Pumping between the steps lets a quit end the screen at once.
    while (s.state != 2 && MenuClock() > 0) {
      AddMenuClock(-kMenuTickMs);
      SongResultStep(entry);
      if (!MenuPump()) return kResultQuit;
    }
    if (s.state != 2 && FrameDue()) {
      DrawSongResult();
      PresentFrame();
    }
  }
  // The screen as it ends (the name entry gone), under the wipe.
  DrawSongResult();
  PresentFrame();
  // Tab is checked while held, both here and after the wipe, so holding it through the end asks
  // for another go just as a press during the display does.
  if (plat::KeyDown(plat::VK_TAB)) s.playAgain = 1;
  // Only player 1's grade decides whether the stage counts as cleared.
  g_run.stageCleared = s.boards[0].grade < kGradeFailed;
  RecordSongResult(entry);
  PlaySample(kResultCheckSlot);
  StopSample(kResultMusicSlot);
  if (!RunWipe()) return kResultQuit;
  if (plat::KeyDown(plat::VK_TAB)) s.playAgain = 1;
  // A course stage always reports kResultDone, even when Tab set playAgain.
  return s.playAgain && s.kind != kResultCourseStage ? kResultPlayAgain : kResultDone;
}
