#include "play/judge.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/game_modes.h"
#include "chart/chart.h"
#include "chart/options.h"
#include "config/settings.h"
#include "input/joypad.h"
#include "play/input_queue.h"
#include "play/objects.h"
#include "play/play_flags.h"
#include "play/play_state.h"
#include "play/run_state.h"
#include "play/score.h"
#include "sound/sound.h"

namespace {

constexpr JudgeWindows kWindows[4] = {{1, 3, 7, 12}, {2, 4, 9, 16}, {3, 6, 12, 24}, {4, 8, 16, 32}};
constexpr int16_t kLightTime = 10;
constexpr int16_t kHitTime = 384;

// Slots of lanes 0..17: five keys (styles 0, 1, 4, 5) and seven keys (2, 3).
constexpr int8_t kFiveKeySlots[kLaneCount] = {1, 2, 3, 4, 5, 8, -1, -1, -1, 12, 13, 14, 15, 16, 17, -1, -1, -1};
constexpr int8_t kSevenKeySlots[kLaneCount] = {1, 2, 3, 4, 5, 8, -1, 6, 7, 10, 11, 12, 13, 14, 17, -1, 15, 16};
constexpr int kSecondScratchSlot[2] = {0, 9};

bool ScratchLane(int lane) { return lane == 5 || lane == 14; }

// The lane's state from the keys and pads as the taken changes leave them.
int16_t LaneKeyState(int lane) {
  const int slot = LaneSlot(g_run.playStyle, lane);
  if (slot < 0) return 0;
  const Settings& s = g_settings;
  int16_t state = InputKeyDown(s.KEYCODE[slot]) ? 1 : 0;
  const int second = ScratchLane(lane) ? kSecondScratchSlot[lane / 9] : -1;
  if (second >= 0 && InputKeyDown(s.KEYCODE[second])) state = 2;
  if (s.USEJOYPAD) {
    if (JoyCodeActive(s.JOYCODE[slot], InputJoypads())) state = 1;
    if (second >= 0 && JoyCodeActive(s.JOYCODE[second], InputJoypads())) state = 2;
  }
  return state;
}

void AdvanceMessages() {
  for (PlayerState& p : g_play.players) {
    switch (p.messagePhase) {
      case 1: if (p.messageTimer > 4) p.messagePhase = 2, ++p.messageImage; break;
      case 2: if (p.messageTimer > 8) p.messagePhase = 3, ++p.messageImage; break;
      case 3: if (p.messageTimer > 12) p.messagePhase = 4, ++p.messageImage; break;
      case 4: if (p.messageTimer > 50) p.messagePhase = 0; break;
      default: break;
    }
  }
}

void ShowMessage(PlayerState& p, Judgement j) {
  p.messagePhase = 1;
  p.messageImage = kJudgementPicture[j];
  p.messageTimer = 0;
}

// The candidate: the unjudged note to play nearest the line, within 16, at
// the positions `shift` ticks ago.
NoteObject* FindCandidate(int lane, int32_t shift) {
  NoteObject* best = nullptr;
  int bestDistance = kCandidateWindow;
  for (NoteObject& o : g_play.notes) {
    if (o.lane != lane || o.state < kPhaseApproaching || o.state > 3) continue;
    const int d = std::abs(o.position - shift - kLinePosition);
    if (d < bestDistance) {
      best = &o;
      bestDistance = d;
    }
  }
  return best;
}

// Whether a note of any state stood on the lane `shift` ticks ago (one kept
// past the miss position for a late press had gone by then).
bool LaneHasActiveNote(int lane, int32_t shift) {
  for (const NoteObject& o : g_play.notes) {
    if (o.state != 0 && o.lane == lane && o.position - shift < kMissPosition) return true;
  }
  return false;
}

Judgement Grade(int distance, const JudgeWindows& w) {
  if (distance < w.cool && g_settings.IGNORECOOL == 0) return kJudgeCool;
  if (distance < w.great) return kJudgeGreat;
  if (distance < w.good) return kJudgeGood;
  if (distance < w.bad) return kJudgeBad;
  return kJudgeMiss;
}

// A new press on the lane at `timeUs`, judged `shift` ticks back; its sound
// starts at its own time whatever the shift.
void Press(int lane, uint64_t timeUs, int32_t shift) {
  const int player = PlayerOfLane(lane, g_chart.doublePlay != 0);
  PlayerState& p = g_play.players[player];
  PressReport report{timeUs, lane, g_play.absTick, kJudgeNone, -1, -1};
  Judgement recorded = kJudgeMiss;

  if (NoteObject* note = FindCandidate(lane, shift)) {
    const int distance = std::abs(note->position - shift - kLinePosition);
    const JudgeWindows w = WindowsForRank(g_chart.judgeRank);
    const Judgement j = Grade(distance, w);
    report.noteAbsTick = note->absTick;
    report.distance = distance;
    recorded = j;
    if (j == kJudgeMiss && g_settings.IGNOREMISS) {
      // Nothing counted; the note is judged all the same.
    } else {
      CountPress(player, j);
      ShowMessage(p, j);
      g_play.poorTrigger = (j == kJudgeBad || j == kJudgeMiss) ? 1 : 0;
      report.judgement = j;
    }
    if (distance < w.great) {
      LaneState& s = g_play.lanes[lane];
      note->state += kStateHit;
      s.hitFlash = 1;
      s.greatMark = j == kJudgeGreat ? 1 : 0;
      s.hitTimer = kHitTime;
      SpawnScanEffect(lane, note->position, 0);
    } else {
      note->state += kStateJudged;
    }
  } else if (!g_settings.IGNOREMISS && LaneHasActiveNote(lane, shift)) {
    CountEmptyMiss(player);
    ShowMessage(p, kJudgeMiss);
    g_play.poorTrigger = 1;
    report.judgement = kJudgeMiss;
  }

  // The lane's note sounds, detuned after a poor judgement with misspitch.
  const int slot = PressSampleSlot(lane);
  if (slot >= 0) {
    const bool poor = p.messagePhase != 0 && p.messageImage >= kJudgementPicture[kJudgeGood] &&
                      p.messageImage < kJudgementPicture[kJudgeMiss] + 4;
    if (g_playFlags.misspitch && poor) {
      PlaySampleSlowedAt(slot, timeUs);
    } else {
      PlaySampleAt(slot, timeUs);
    }
  }

  if (g_settings.REPLAY && g_replayCounts.pressCount[lane] < kReplayPresses) {
    ReplayPress& r = g_play.replay[lane][g_replayCounts.pressCount[lane]++];
    r.measure = static_cast<int16_t>(g_play.play.measure);
    r.tick = static_cast<int16_t>(g_play.play.tick);
    r.judgement = recorded;
  }
  if (g_run.playStyle == 4 || g_run.playStyle == 5) {
    for (SecondaryObject& o : g_play.secondary) {
      if (o.value > 0) continue;
      o.value = recorded;
      o.lane = lane;
      o.position = kLinePosition;
      o.sprite = lane % 9 == 5 ? 2 : LaneSprite(lane) == 1 ? 1 : 0;
      break;
    }
  }
  if (g_pressReports.size() < g_pressReports.capacity()) g_pressReports.push_back(report);
}

// How many of the kept tick times are at or after `fromUs` (strictly after
// with `strict`). The ring holds them in time order.
int32_t TicksKeptFrom(double fromUs, bool strict) {
  const int64_t count = g_play.tickTimesCount;
  const int64_t kept = std::min<int64_t>(count, kTickHistory);
  int64_t low = count - kept, high = count;  // the first one that counts lies in [low, high]
  while (low < high) {
    const int64_t mid = low + (high - low) / 2;
    const double t = g_play.tickTimes[mid % kTickHistory];
    if (strict ? t > fromUs : t >= fromUs) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return static_cast<int32_t>(count - low);
}

// How many ticks, the first at `firstUs` and one every tick length of the
// present tempo, come before `untilUs` (or at it too, with `inclusive`).
int32_t TicksComing(double firstUs, double untilUs, bool inclusive) {
  const double tickLengthUs = g_play.msPerTick * 1000.0;
  if (untilUs < firstUs || (untilUs == firstUs && !inclusive) || !(tickLengthUs > 0.0)) return 0;
  const double span = (untilUs - firstUs) / tickLengthUs;
  const double n = inclusive ? std::floor(span) + 1.0 : std::ceil(span);
  return n >= kTickHistory ? kTickHistory : static_cast<int32_t>(n);
}

}  // namespace

int32_t PressOffsetTicks(double pressUs, double tickUs) {
  const double offset = g_play.judgeOffsetUs;
  if (offset > 0.0) return TicksKeptFrom(pressUs - offset, false);
  if (offset < 0.0) return -TicksComing(tickUs, pressUs - offset, false);
  return 0;
}

int32_t MissOffsetTicks(double tickUs) {
  const double offset = g_play.judgeOffsetUs;
  if (offset > 0.0) return TicksKeptFrom(tickUs - offset, true);
  if (offset < 0.0) return -TicksComing(tickUs + g_play.msPerTick * 1000.0, tickUs - offset, true);
  return 0;
}

void RecordTickTime(double tickUs) {
  g_play.tickTimes[g_play.tickTimesCount % kTickHistory] = tickUs;
  ++g_play.tickTimesCount;
}

JudgeWindows WindowsForRank(int rank) { return kWindows[std::clamp(rank, 0, 3)]; }

int LaneSlot(int playStyle, int lane) {
  if (lane < 0 || lane >= kLaneCount) return -1;
  return playStyle == 2 || playStyle == 3 ? kSevenKeySlots[lane] : kFiveKeySlots[lane];
}

void ResetLaneKeys() {
  for (int lane = 0; lane < kLaneCount; ++lane) g_play.lanes[lane].keyState = LaneKeyState(lane);
}

void JudgementStep(double tickUs) {
  AdvanceMessages();
  const bool judging = g_run.playMode == kPlayNormal;
  if (!judging) {
    const int16_t label = g_run.playMode == kPlayAuto ? kAutoPlayLabel : kReplayLabel;
    for (PlayerState& p : g_play.players) {
      p.messagePhase = 10;
      p.messageImage = label;
    }
  }
  const bool autoScratch = g_laneOptions.autoScratchMark == 2;
  InputChange change;
  bool pressed[kLaneCount] = {};
  while (NextInputUpTo(tickUs, &change)) {
    if (!judging) continue;
    // Each change may start presses: in lane order for one change.
    for (int lane = 0; lane < g_chart.lanesInUse; ++lane) {
      if (autoScratch && ScratchLane(lane)) continue;
      LaneState& s = g_play.lanes[lane];
      const int16_t was = s.keyState;
      s.keyState = LaneKeyState(lane);
      if ((s.keyState == 1 && was != 1) || (s.keyState == 2 && was != 2)) {
        pressed[lane] = true;
        Press(lane, change.timeUs, PressOffsetTicks(static_cast<double>(change.timeUs), tickUs));
      }
    }
  }
  if (!judging) return;
  for (int lane = 0; lane < g_chart.lanesInUse; ++lane) {
    LaneState& s = g_play.lanes[lane];
    if (s.keyState != 0 || pressed[lane]) s.lightTimer = kLightTime;
  }
}
