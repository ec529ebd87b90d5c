#include "play/play_loop.h"

#include <algorithm>

#include "base/game_modes.h"
#include "base/random.h"
#include "chart/chart.h"
#include "chart/options.h"
#include "chart/timeline.h"
#include "config/settings.h"
#include "config/timing_offset.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "play/chart_load.h"
#include "play/input_queue.h"
#include "play/judge.h"
#include "play/objects.h"
#include "play/play_flags.h"
#include "play/play_state.h"
#include "play/run_state.h"
#include "play/score.h"
#include "sound/midi.h"
#include "sound/sound.h"

namespace {

constexpr int32_t kPreRollTicks = 384;
constexpr int32_t kScrollRange = 384;
constexpr int32_t kFirstPlayMeasure = -4;
// While catching up, the loop pumps (and so sees Escape and a quit) at least
// this often, however short the ticks are.
constexpr int kMaxTicksPerPass = 4096;
constexpr uint64_t kMaxCatchUpUs = 2000;
// The longest rest between two passes when nothing is due: presses are
// stamped when the loop pumps, so it pumps often.
constexpr uint64_t kMaxIdleUs = 250;
// A tick may run this much before its time on the clock without counting as
// a sped-up clock (the clock is read in whole microseconds).
constexpr double kClockToleranceUs = 1.0;

// The fastest tempo the clock is kept for: beyond it a tick would be shorter
// than the double's resolution of the clock (charts write huge tempos as
// effects; the catch-up bound keeps the loop responsive either way).
constexpr double kMaxTempo = 1e12;

// Ticks per second = tempo x 48 / 60.
void SetTempo(double tempo) {
  if (!(tempo <= kMaxTempo)) tempo = kMaxTempo;
  g_play.tempo = tempo;
  g_play.ticksPerSecond = tempo * 48.0 / 60.0;
  g_play.msPerTick = MsPerTick(tempo);
}

double TickUs() { return g_play.msPerTick * 1000.0; }


double DivisorForSpeed() {
  static const double kDivisors[10] = {1, 1.5, 2, 3, 4, 6, 8, 12, 16, 24};
  const int speed = g_settings.SPEED;
  if (speed >= 0 && speed <= 9) return kDivisors[speed];
  if (speed == 16) return std::max(1.0, g_settings.FREESPD * 0.1);
  return 1.0;
}

// One tick forward; true when a measure ended.
bool Advance(PlayCursor& c) {
  const MeasureLengths& list = g_chart.measureLengths;
  const bool listed = c.lengthIndex < list.count && list.measure[c.lengthIndex] == c.measure;
  const int32_t length = listed ? list.length[c.lengthIndex] : kTicksPerMeasure;
  if (++c.tick < length) return false;
  ++c.measure;
  c.tick = 0;
  while (c.lengthIndex < list.count && list.measure[c.lengthIndex] < c.measure) ++c.lengthIndex;
  return true;
}

// Due: the play cursor at or after the event's position, compared as a pair.
template <typename List>
bool Due(const List& list, int32_t cursor) {
  if (cursor >= static_cast<int32_t>(list.count)) return false;
  return AtOrAfter(g_play.play.measure, g_play.play.tick, list.measure[cursor], list.tick[cursor]);
}

// An image event: its number, or read as hexadecimal when the chart defines
// no image of that number.
void ShowImage(int16_t value, uint16_t* image, uint8_t* defined) {
  int number = value;
  *defined = 1;
  if (number >= 0 && number < kBgaDefinitions && !g_chart.bga[number].defined) {
    number = (number / 36) * 16 + number % 36;
    *defined = 0;
  }
  *image = static_cast<uint16_t>(number);
}

void SwitchToReplay();

void TimelineStep(double tickUs) {
  PlayState& s = g_play;
  // A tick never runs before its time: one that does means a sped-up clock.
  if (tickUs > static_cast<double>(plat::MicroTime()) + kClockToleranceUs) s.hacked = 1;

  s.scrollPhase -= ScrollStep(g_settings.SPEED, s.scrollPhase);
  if (s.scrollPhase < 1) s.scrollPhase += kScrollRange;

  Advance(s.spawn);
  if (Advance(s.play) && g_settings.SPEED == 11) {
    const int32_t speed = Random() % 6;
    if (speed != s.randomSpeed) {
      s.speedFlash = 128;
      s.previousRandomSpeed = s.randomSpeed;
    }
    s.randomSpeed = speed;
  }
  if (s.play.measure < 0) {
    s.absTick = 0;
  } else if (s.play.tick == 0) {
    s.absTick = MeasureStartTick(g_chart, s.play.measure);
  } else {
    ++s.absTick;
  }
  if (s.play.measure == 0 && s.play.tick == 0) s.measure0Us = tickUs;

  for (int lane = 0; lane < kLaneCount; ++lane) {
    LaneState& l = s.lanes[lane];
    if (!l.pending && l.boundary < s.absTick) l.pending = 1;
  }

  // The background music plays from measure 0 on.
  if (g_chart.hasMidi && s.play.measure == 0 && s.play.tick == 0) PlayMidiAt(static_cast<uint64_t>(tickUs));

  while (Due(g_chart.bgm, s.bgmCursor)) {
    PlaySampleAt(ChartSampleSlot(g_chart.bgm.value[s.bgmCursor]), static_cast<uint64_t>(tickUs));
    ++s.bgmCursor;
  }
  while (Due(g_chart.bgaBase, s.baseCursor)) ShowImage(g_chart.bgaBase.value[s.baseCursor++], &s.baseImage, &s.baseDefined);
  while (Due(g_chart.bgaLayer, s.layerCursor)) {
    ShowImage(g_chart.bgaLayer.value[s.layerCursor++], &s.layerImage, &s.layerDefined);
    if (s.baseImage == kNoImage) s.baseImage = kNoImageAfterSwitch;
  }
  while (Due(g_chart.bgaPoor, s.poorCursor)) ShowImage(g_chart.bgaPoor.value[s.poorCursor++], &s.poorImage, &s.poorDefined);

  // At most one tempo change a tick.
  if (Due(g_chart.tempo, s.tempoCursor)) {
    double tempo = static_cast<float>(g_chart.tempo.value[s.tempoCursor] * TempoFactor(g_settings.TEMPO));
    if (g_settings.SPDCHANGE != 50) tempo *= SpeedChangeFactor(g_settings.SPDCHANGE);
    SetTempo(tempo);
    ++s.tempoCursor;
  }

  if (++s.animCounter > 8) {
    s.animCounter = 0;
    s.animPhase = (s.animPhase + 1) % 4;
  }

  const int32_t last = g_chart.lastMeasure;
  if (g_run.playMode == kPlayNormal && !g_run.courseFlag && g_settings.REPLAY && s.play.measure > last) {
    SwitchToReplay();
  } else if (g_run.playMode == kPlayNormal && s.play.measure > last + 2 && g_run.playEndCode == kPlaying) {
    g_run.playEndCode = kPlayPassed;
  }
}

// The cursors and lanes as at the start of a chart.
void RewindChart() {
  PlayState& s = g_play;
  s.play = PlayCursor{kFirstPlayMeasure, 0, 0};
  s.spawn = PlayCursor{0, 0, 0};
  s.absTick = 0;
  s.scrollPhase = kScrollRange;
  s.animCounter = 0;
  s.animPhase = 0;
  s.bgmCursor = s.baseCursor = s.layerCursor = s.poorCursor = s.tempoCursor = 0;
  for (int lane = 0; lane < kLaneCount; ++lane) {
    LaneState& l = s.lanes[lane];
    l.keyState = 0;
    l.lightTimer = 0;
    // The press sound turns to the first note half-way to it.
    l.boundary = g_chart.lanes[lane].count > 0 ? NoteAbsTick(lane, 0) / 2 : 0;
    l.pending = 0;
  }
  ResetPlayObjects();
}

double StartTempo() {
  double tempo = g_chart.startTempo;
  if (g_settings.TEMPO != 0) tempo *= TempoFactor(g_settings.TEMPO);
  if (g_settings.SPDCHANGE != 50) tempo *= SpeedChangeFactor(g_settings.SPDCHANGE);
  return tempo;
}

void SwitchToReplay() {
  SetTempo(StartTempo());
  RewindChart();
  g_play.baseImage = g_play.layerImage = g_play.poorImage = kNoImageAfterSwitch;
  for (PlayerState& p : g_play.players) p.combo = 0;
  g_settings.REPLAY = 0;
  g_run.playMode = kPlayReplay;
}

bool LeaveKeyDown() { return plat::KeyDown(plat::VK_ESCAPE); }

PlayLoopResult ResultOf(int32_t endCode) {
  if (endCode == kPlayRestart) return kLoopAgain;
  if (endCode == kPlayLeave) return kLoopLeave;
  return kLoopResult;
}

bool AnySampleSounding() {
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    if (IsSamplePlaying(slot)) return true;
  }
  return false;
}

}  // namespace

PlayState g_play;
std::vector<PressReport> g_pressReports;

int32_t ScrollStep(int speed, int32_t phase) {
  static const int32_t kSteps[9] = {1, 1, 2, 3, 4, 6, 8, 12, 16};
  if (speed < 0 || speed > 8) return 1;
  int32_t step = kSteps[speed];
  if (speed == 1 && (phase + 1) % 3 == 1) ++step;
  return step;
}

void ResetPlayState() {
  g_play = PlayState{};
  g_pressReports.clear();
}

double Measure0Us() { return g_play.measure0Us; }

void SetUpPlay(bool continuation) {
  PlayState& s = g_play;
  if (g_run.playMode == kPlayReplay) {
    g_run.playMode = kPlayNormal;
    g_settings.REPLAY = 1;
  }
  if (!continuation) s.courseTotalScore = 0;
  else s.courseTotalScore += s.players[0].score;
  s.hacked = 0;
  for (int16_t& c : g_replayCounts.pressCount) c = 0;
  RewindChart();
  StartPlayerValues(continuation, g_run.playMode == kPlayAuto);
  for (LaneState& l : s.lanes) {
    l.hitFlash = 0;
    l.hitTimer = 0;
    l.greatMark = 0;
    l.holdCounter = 0;
  }
  s.baseImage = s.layerImage = s.poorImage = kNoImage;
  s.baseDefined = s.layerDefined = s.poorDefined = 0;
  s.poorTrigger = 0;
  s.speedFlash = 0;
  s.randomSpeed = 0;
  s.previousRandomSpeed = 0;
  SetTempo(StartTempo());
  s.scratchOnLeft[0] = g_settings.EFFECTPOS == 1 || g_settings.EFFECTPOS == 3;
  s.scratchOnLeft[1] = g_settings.EFFECTPOS == 2 || g_settings.EFFECTPOS == 3;
  s.divisor = DivisorForSpeed();
  s.firstFrameDrawn = 0;
  s.ticksRun = 0;
  s.measure0Us = -1.0;
  s.judgeOffsetUs = ClampTimingOffset(g_timingOffsetMs) * 1000.0;
  s.tickTimesCount = 0;
  g_pressReports.clear();
  g_pressReports.reserve(200000);
}

void RunTick(double tickUs) {
  TimelineStep(tickUs);
  JudgementStep(tickUs);
  // Escape stops, F11 plays again, F12 leaves; pressed together F12 wins.
  auto pressed = [](int vk) { return TakeKeyPress(vk) || InputKeyDown(vk); };
  if (g_run.playEndCode == kPlaying) {
    const bool escape = pressed(plat::VK_ESCAPE), restart = pressed(plat::VK_F1 + 10),
               leave = pressed(plat::VK_F1 + 11);
    if (leave) g_run.playEndCode = kPlayLeave;
    else if (restart) g_run.playEndCode = kPlayRestart;
    else if (escape) g_run.playEndCode = kPlayStopped;
  }
  SpawnObjects();
  RecordTickTime(tickUs);
  AdvanceObjects(tickUs);
  ++g_play.ticksRun;
}

void ApplyLeftEarlyRule() {
  if (g_play.play.measure <= g_chart.lastMeasure && g_run.playMode != kPlayReplay) {
    for (PlayerState& p : g_play.players) p.gauge = 0.0f;
  }
}

PlayLoopResult RunPlayLoop(const SongEntry& entry, PlayRenderer& renderer, const PlayLoopOptions& options) {
  SetUpPlay(options.stage > 0);
  if (!renderer.Prepare(entry)) return kLoopFailed;
  g_run.playEndCode = kPlaying;
  // The pre-roll: two measures run at once, without input or drawing.
  for (int32_t i = 0; i < kPreRollTicks; ++i) {
    TimelineStep(0.0);
    SpawnObjects();
    AdvanceObjects(0.0);
  }
  g_play.hacked = 0;  // the pre-roll runs ahead of the clock by design
  g_play.measure0Us = -1.0;
  BeginInput(g_settings.USEJOYPAD != 0);
  ResetLaneKeys();
  SetEffectClock(0);

  for (;;) {
    if (!PumpMessages()) return kLoopQuit;
    const uint64_t passUs = plat::MicroTime();
    CollectInput(passUs);
    if (g_run.playEndCode == kPlaying && LeaveKeyDown()) g_run.playEndCode = kPlayStopped;
    if (g_run.playEndCode != kPlaying) return ResultOf(g_run.playEndCode);
    if (options.untilSilent && g_play.play.measure > g_chart.lastMeasure + 2 && !AnySampleSounding()) {
      return kLoopResult;
    }

    if (!g_play.firstFrameDrawn) {
      g_play.firstFrameDrawn = 1;
      if (options.draw) {
        renderer.TitleCard(entry);
        PresentFrameNow();
      }
      // The chart's clock starts now: nothing before the first frame is caught up.
      g_play.startUs = plat::MicroTime();
      g_play.lastTickUs = static_cast<double>(g_play.startUs);
      g_play.nextTickUs = g_play.lastTickUs + TickUs();
      continue;
    }

    // The ticks whose time has come, each at its own time.
    int ran = 0;
    while (g_run.playEndCode == kPlaying && g_play.nextTickUs <= static_cast<double>(plat::MicroTime())) {
      const double tickUs = g_play.nextTickUs;
      RunTick(tickUs);
      g_play.lastTickUs = tickUs;
      g_play.nextTickUs = tickUs + TickUs();
      if (++ran >= kMaxTicksPerPass || plat::MicroTime() - passUs > kMaxCatchUpUs) break;
    }
    if (g_run.playEndCode != kPlaying) continue;

    const FramePoll frame = options.draw ? PollFrame() : FramePoll::kNotYet;
    if (frame == FramePoll::kDraw) {
      TickAnimations();
      const double now = static_cast<double>(plat::MicroTime());
      const double fraction = std::clamp((now - g_play.lastTickUs) / (g_play.nextTickUs - g_play.lastTickUs), 0.0, 1.0);
      renderer.Frame(g_redrawRequest != 0, fraction);
      g_redrawRequest = 0;
      PresentFrameNow();
    } else if (frame == FramePoll::kNotYet) {
      // Rest until the next tick or frame, pumping at least every kMaxIdleUs.
      const uint64_t now = plat::MicroTime();
      uint64_t until = now + kMaxIdleUs;
      const double nextTick = g_play.nextTickUs;
      if (nextTick < static_cast<double>(until)) until = static_cast<uint64_t>(std::max(nextTick, static_cast<double>(now)));
      if (options.draw) until = std::min(until, now + MicrosUntilFrame());
      if (until > now) plat::Current().WaitUntil(until);
    }
  }
}

void PlainRenderer::Frame(bool, double tickFraction) {
  Surface* back = BackBuffer();
  FillRect(back, nullptr, 0);
  constexpr int kLaneWidth = 24, kTop = 32, kLine = 416;
  const int lanes = g_chart.lanesInUse;
  const int left = 320 - lanes * kLaneWidth / 2;
  auto row = [&](double position) { return kTop + static_cast<int>((position + 384.0) * (kLine - kTop) / 768.0); };
  auto box = [&](int x0, int y0, int x1, int y1, uint16_t colour) {
    Rect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, kScreenW), std::min(y1, kScreenH)};
    if (r.left < r.right && r.top < r.bottom) FillRect(back, &r, colour);
  };
  for (int lane = 0; lane <= lanes; ++lane) box(left + lane * kLaneWidth, kTop, left + lane * kLaneWidth + 1, kLine, Rgb565(48, 64, 90));
  for (const BarLine& b : g_play.bars) {
    if (b.active) box(left, row(b.position + tickFraction), left + lanes * kLaneWidth, row(b.position + tickFraction) + 1, Rgb565(90, 90, 110));
  }
  for (const NoteObject& o : g_play.notes) {
    if (o.state == 0 || (o.state & kStateHit) || (o.state & kStateInvisible)) continue;
    const int y = row(o.position + tickFraction);
    const int sprite = LaneSprite(o.lane);
    const uint16_t colour = sprite == 2 ? Rgb565(240, 80, 96) : sprite == 1 ? Rgb565(88, 168, 240) : Rgb565(236, 236, 244);
    const int x = left + o.lane * kLaneWidth;
    box(x + 2, y - 3, x + kLaneWidth - 1, y + 3, colour);
  }
  box(left, kLine, left + lanes * kLaneWidth, kLine + 3, Rgb565(224, 72, 96));
  for (int lane = 0; lane < lanes; ++lane) {
    const LaneState& l = g_play.lanes[lane];
    if (l.keyState != 0) box(left + lane * kLaneWidth + 2, kLine + 6, left + (lane + 1) * kLaneWidth - 1, kLine + 14, Rgb565(255, 220, 80));
  }
}
