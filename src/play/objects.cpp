#include "play/objects.h"

#include <algorithm>

#include "base/game_modes.h"
#include "chart/chart.h"
#include "chart/options.h"
#include "chart/timeline.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "play/judge.h"
#include "play/play_flags.h"
#include "play/play_state.h"
#include "play/run_state.h"
#include "play/score.h"
#include "sound/sound.h"

namespace {

// The judgement picture's age stops here (its last phase ends long before).
constexpr int16_t kMessageTimerLimit = 10000;

bool ScanStyle() { return g_run.playStyle == 4 || g_run.playStyle == 5; }

int NoteState(int16_t kind) {
  switch (kind) {
    case kNoteAutoScratch: return kStateAutoScratch | kPhaseApproaching;
    case kNoteSoundOnly: return kStateSoundOnly | kPhaseApproaching;
    case kNoteInvisible: return kStateInvisible | kPhaseApproaching;
    default: return kPhaseApproaching;
  }
}

// The sprite group of a recorded press.
int SecondarySprite(int lane, int32_t keep) {
  const int position = lane % 9;
  const bool keyStyle = g_run.playStyle % 2 == 0 && g_run.playStyle <= 3;
  switch (position) {
    case 0: case 2: case 4: case 8: return 0;
    case 1: case 3: case 7: return keyStyle ? 0 : 1;
    case 5: return keyStyle ? 1 : 2;
    default: return keep;
  }
}

// (m, t) is at or before the cursor, compared as a position.
bool Reached(int m, int t, const PlayCursor& c) { return AtOrAfter(c.measure, c.tick, m, t); }

void SpawnNote(int lane, int index, int32_t position) {
  const Lane& l = g_chart.lanes[lane];
  for (NoteObject& o : g_play.notes) {
    if (o.state != 0) continue;
    o.state = NoteState(l.kind[index]);
    o.lane = lane;
    o.position = position;
    o.sample = ChartSampleSlot(l.sample[index]);
    const int sprite = LaneSprite(lane);
    if (sprite >= 0) o.sprite = sprite;
    o.absTick = NoteAbsTick(lane, index);
    return;
  }
  // A full table: the note is never shown (nor judged).
}

void SpawnBar(int32_t position) {
  for (BarLine& b : g_play.bars) {
    if (b.active) continue;
    b.active = 1;
    b.position = position;
    return;
  }
}

void SpawnDueNotes(int32_t position) {
  for (int lane = 0; lane < g_chart.lanesInUse; ++lane) {
    LaneState& s = g_play.lanes[lane];
    const Lane& l = g_chart.lanes[lane];
    while (s.nextNote < l.count && Reached(l.measure[s.nextNote], l.tick[s.nextNote], g_play.spawn)) {
      SpawnNote(lane, s.nextNote, position);
      ++s.nextNote;
    }
  }
}

void SpawnDueReplay() {
  if (g_settings.REPLAY) return;  // the record is being written
  for (int lane = 0; lane < g_chart.lanesInUse; ++lane) {
    LaneState& s = g_play.lanes[lane];
    while (s.replayNext < g_replayCounts.pressCount[lane]) {
      const ReplayPress& r = g_play.replay[lane][s.replayNext];
      if (!Reached(r.measure, r.tick, g_play.spawn)) break;
      ++s.replayNext;
      for (SecondaryObject& o : g_play.secondary) {
        if (o.value > 0) continue;
        o.value = r.judgement;
        o.lane = lane;
        o.position = kSpawnPosition;
        o.sprite = SecondarySprite(lane, o.sprite);
        break;
      }
    }
  }
}

// A recorded press sounds as a press on its lane would.
void SoundRecordedPress(int lane, double tickUs) {
  const int slot = PressSampleSlot(lane);
  if (slot >= 0) PlaySampleAt(slot, static_cast<uint64_t>(tickUs));
}

// The note passing the line moves the lane's judgement cursor; the press
// sound turns to the next note once the play passes the midpoint to it.
void PassLine(int lane) {
  LaneState& s = g_play.lanes[lane];
  const Lane& l = g_chart.lanes[lane];
  if (s.judgeCursor + 1 < l.count) {
    const int32_t a = NoteAbsTick(lane, s.judgeCursor);
    const int32_t b = NoteAbsTick(lane, s.judgeCursor + 1);
    s.boundary = a + (b - a) / 2;
    s.pending = 0;
  }
  ++s.judgeCursor;
}

void MoveNotes(double tickUs) {
  const bool autoplay = g_run.playMode == kPlayAuto;
  // With a judgement offset a late press still reaches a note that far past
  // the line: it is missed only then.
  const int32_t missPosition = kMissPosition + (g_run.playMode == kPlayNormal ? MissOffsetTicks(tickUs) : 0);
  for (NoteObject& o : g_play.notes) {
    if (o.state == 0) continue;
    ++o.position;
    if ((o.state & 3) == kPhaseApproaching && o.position >= kLinePosition + 1) {
      ++o.state;
      if (o.state >= kStateInvisible || !autoplay) {
        // Sound-only and auto-scratch notes play themselves.
        if (o.state >= 16 && o.state < 64) PlaySampleAt(o.sample, static_cast<uint64_t>(tickUs));
        PassLine(o.lane);
      } else {
        PlaySampleAt(o.sample, static_cast<uint64_t>(tickUs));
      }
    }
    if ((o.state & 3) == kPhasePassed && o.position >= missPosition) {
      if (o.state >= kStateJudged || g_run.playMode != kPlayNormal) {
        if ((o.state & kStateHit) == 0) SpawnScanEffect(o.lane, o.position - 1, -2);
        o.state = 0;
        continue;
      }
      SpawnScanEffect(o.lane, o.position, 1);
      CountMissedNote(PlayerOfLane(o.lane, g_chart.doublePlay != 0));
      o.state = 0;
    }
  }
}

void MoveSecondary(double tickUs) {
  const bool scan = ScanStyle();
  if (!scan && g_settings.REPLAY) return;
  for (SecondaryObject& o : g_play.secondary) {
    if (o.value <= 0) continue;
    ++o.position;
    if (scan) {
      if (g_run.playMode == kPlayReplay && o.value < 6 && o.position >= kLinePosition + 1) {
        o.value += 6;
        SoundRecordedPress(o.lane, tickUs);
      }
      if (o.position > kObjectEndPosition) o.value = 0;
    } else if (o.position >= kLinePosition + 1) {
      o.value = 0;
      SoundRecordedPress(o.lane, tickUs);
    }
  }
  if (!scan) return;
  for (ScanEffect& e : g_play.scanEffects) {
    if (!e.active) continue;
    if (++e.position > kObjectEndPosition) e.active = 0;
  }
}

}  // namespace

int LaneSprite(int lane) {
  switch (lane % 9) {
    case 0: case 2: case 4: case 8: return 0;
    case 1: case 3: case 7: return 1;
    case 5: return 2;
    default: return -1;
  }
}

int32_t NoteAbsTick(int lane, int index) {
  const Lane& l = g_chart.lanes[lane];
  return MeasureStartTick(g_chart, l.measure[index]) + l.tick[index];
}

int PressSampleSlot(int lane) {
  const LaneState& s = g_play.lanes[lane];
  const Lane& l = g_chart.lanes[lane];
  if (l.count == 0) return -1;
  int index = s.pending ? s.judgeCursor : s.judgeCursor - 1;
  index = std::clamp(index, 0, l.count - 1);
  return ChartSampleSlot(l.sample[index]);
}

void ResetPlayObjects() {
  for (NoteObject& o : g_play.notes) o = NoteObject{};
  for (SecondaryObject& o : g_play.secondary) o = SecondaryObject{};
  for (BarLine& b : g_play.bars) b = BarLine{};
  for (ScanEffect& e : g_play.scanEffects) e = ScanEffect{};
  for (LaneState& s : g_play.lanes) {
    s.nextNote = 0;
    s.judgeCursor = 0;
    s.replayNext = 0;
    s.pending = 0;
  }
  // What the spawn cursor stands on before the first tick enters now, where
  // the next tick's spawn and move would have left it.
  SpawnBar(kSpawnPosition + 1);
  SpawnDueNotes(kSpawnPosition + 1);
}

void SpawnObjects() {
  SpawnDueNotes(kSpawnPosition);
  SpawnDueReplay();
  if (g_play.spawn.tick == 0 && g_play.spawn.measure <= g_chart.lastMeasure + 1) SpawnBar(kSpawnPosition);
}

void AdvanceObjects(double tickUs) {
  MoveNotes(tickUs);
  MoveSecondary(tickUs);
  for (BarLine& b : g_play.bars) {
    if (b.active && ++b.position > kObjectEndPosition) b.active = 0;
  }
  for (LaneState& s : g_play.lanes) {
    if (s.hitFlash != 0) ++s.holdCounter;
  }
}

void SpawnScanEffect(int lane, int32_t position, int32_t judgement) {
  if (!ScanStyle() || lane % 9 >= 6) return;
  for (ScanEffect& e : g_play.scanEffects) {
    if (e.active) continue;
    e.active = 1;
    e.lane = lane;
    e.position = position;
    switch (LaneSprite(lane)) {
      case 0: e.type = 2; break;
      case 1: e.type = 6; break;
      case 2: e.type = 10; break;
      default: break;
    }
    e.type += judgement;
    return;
  }
}

void TickAnimations() {
  const int32_t counter = EffectClock();
  if (counter <= 10) return;
  const int32_t steps = (counter - 1) / 10;
  SetEffectClock(counter - 10 * steps);
  for (int32_t n = 0; n < steps; ++n) {
    for (PlayerState& p : g_play.players) {
      if (p.messageTimer < kMessageTimerLimit) ++p.messageTimer;
    }
    for (LaneState& s : g_play.lanes) {
      if (s.hitFlash != 0 && ++s.hitFlash > 29) s.hitFlash = 0;
      if (s.keyState == 0 && s.lightTimer > 0) --s.lightTimer;
    }
    // The shown score counts up on every second step.
    g_play.countStep ^= 1;
    if (!g_play.countStep) continue;
    for (PlayerState& p : g_play.players) {
      if (p.shownScore >= p.score) continue;
      for (int32_t step : {10000, 1000, 100, 10}) {
        if (p.score - p.shownScore > 2 * step) p.shownScore += step;
      }
      p.shownScore = std::min(p.shownScore + 1, p.score);
    }
  }
  // The shown gauge follows the play screen's target one segment a pass:
  // the first player's, and the second's when two players play.
  const bool twoPlayers = g_chart.secondSide != 0 && !g_chart.doublePlay;
  for (int player = 0; player < (twoPlayers ? 2 : 1); ++player) {
    PlayerState& p = g_play.players[player];
    if (p.shownGauge < p.gaugeTarget) ++p.shownGauge;
    else if (p.shownGauge > p.gaugeTarget) --p.shownGauge;
  }
}
