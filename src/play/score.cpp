/*
 * Keeps each player's judgement counts, combo, score and gauge, changed only through the counting
 * functions here, which end in SetGauge (through Gain or Lose) or Rescore. SetGauge clamps the
 * gauge and checks the SURVIVAL stop; Rescore recomputes the score and its XOR shadow, which
 * ScoreCheckPasses compares later. StartPlayerValues must run first: it sets the note totals the
 * score divides by and seeds the shadows to match a score of 0.
 */
#include "play/score.h"

#include <algorithm>

#include "chart/chart.h"
#include "config/settings.h"
#include "play/play_flags.h"
#include "play/run_state.h"

namespace {

constexpr float kGrooveStart = 9.0f;
constexpr float kFullGauge = 100.0f;
constexpr float kGrooveClear = 70.0f;
constexpr int8_t kMaxMissShield = 8;
constexpr uint32_t kShadowKey = 0x5A3C96E1u;

void SetGauge(int player, float value) {
  PlayerState& p = g_play.players[player];
  // Clamping before the test makes any loss bigger than the gauge land exactly on 0.0f, so the
  // equality check catches it.
  p.gauge = std::clamp(value, 0.0f, kFullGauge);
  // SURVIVAL ends the play at the change that empties the gauge: both
  // players' (a one-player chart's second gauge stays at 0).
  if (g_settings.GAUGE == 1 && g_play.players[0].gauge == 0.0f && g_play.players[1].gauge == 0.0f &&
      g_run.playEndCode == kPlaying) {
    g_run.playEndCode = kPlayStopped;
  }
}

void Gain(int player, float amount) { SetGauge(player, g_play.players[player].gauge + amount); }

// A loss: twice with GAUGE not 0; with the sudden-death flag all of it.
void Lose(int player, float amount) {
  // A zero loss returns before the sudden-death flag can empty the gauge.
  if (amount <= 0.0f) return;
  if (g_playFlags.perfect) {
    SetGauge(player, 0.0f);
    return;
  }
  Gain(player, -amount);
  // Damage 4 with GAUGE 1 takes 8 in all, in two SetGauge calls, so the SURVIVAL stop can trip on
  // the first.
  if (g_settings.GAUGE != 0) Gain(player, -amount);
}

void RaiseCombo(PlayerState& p) {
  ++p.combo;
  p.maxCombo = std::max(p.maxCombo, p.combo);
}

void Rescore(int player) {
  PlayerState& p = g_play.players[player];
  p.score = ComputeScore(p);
  // ScoreCheckPasses XORs the score again and compares it with this.
  g_play.scoreShadow[player] = static_cast<uint32_t>(p.score) ^ kShadowKey;
  // With GAUGE 2 the gauge follows the score: 100000 gives 50, and 200000 gives 100.
  if (g_settings.GAUGE == 2) SetGauge(player, static_cast<float>(p.score) * 0.0005f);
}

// Saturates at 8; CountMissedNote spends one per passed note instead of counting it.
void ShieldMiss(PlayerState& p) { p.missShield = static_cast<int8_t>(std::min<int>(p.missShield + 1, kMaxMissShield)); }

}  // namespace

void StartPlayerValues(bool continuation, bool autoplay) {
  for (int player = 0; player < kPlayers; ++player) {
    PlayerState& p = g_play.players[player];
    // Saved before PlayerState{} zeroes everything, so a course stage can carry them on.
    const float gauge = p.gauge;
    const int32_t combo = p.combo, maxCombo = p.maxCombo;
    const int8_t shown = p.shownGauge;
    p = PlayerState{};
    p.notes = g_chart.noteTotal[player];
    if (continuation) {
      p.combo = combo;
      p.maxCombo = maxCombo;
    }
    if (autoplay) {
      p.gauge = kFullGauge;
    } else if (g_settings.GAUGE == 0) {
      p.gauge = kGrooveStart;
    } else if (g_settings.GAUGE == 2) {
      p.gauge = 0.0f;
    } else {
      // GAUGE 1 (and any other value) carries the last stage's gauge through a course.
      p.gauge = continuation ? gauge : kFullGauge;
    }
    if (continuation) p.shownGauge = shown;
    g_play.scoreShadow[player] = kShadowKey;
  }
  // A nine-lane chart leaves the second gauge at 0, so SetGauge's both-empty test turns on the
  // first player alone.
  if (g_chart.lanesInUse == 9) g_play.players[1].gauge = 0.0f;
}

void CountPress(int player, Judgement judgement) {
  PlayerState& p = g_play.players[player];
  const float gain = g_chart.gaugeGain[player];
  const float damage = g_chart.gaugeDamage[player];
  // COMBO 2 stops COOL and GREAT from raising the combo; COMBO 1 lets GOOD raise it.
  const int8_t combo = g_settings.COMBO;
  switch (judgement) {
    case kJudgeCool:
      ++p.cool;
      if (combo != 2) RaiseCombo(p);
      Gain(player, gain);
      break;
    case kJudgeGreat:
      ++p.great;
      if (combo != 2) RaiseCombo(p);
      Gain(player, gain * 0.6f);
      break;
    case kJudgeGood:
      ++p.good;
      if (combo == 1) {
        RaiseCombo(p);
      } else {
        p.combo = 0;
      }
      Gain(player, gain * 0.2f);
      break;
    case kJudgeBad:
      ++p.bad;
      p.combo = 0;
      Lose(player, damage * 0.5f);
      break;
    case kJudgeMiss:
      ++p.miss;
      ShieldMiss(p);
      Lose(player, damage);
      break;
    default:
      // kJudgeNone and unknown values change nothing and skip the rescore.
      return;
  }
  Rescore(player);
}

void CountEmptyMiss(int player) {
  PlayerState& p = g_play.players[player];
  ++p.miss;
  ShieldMiss(p);
  // The score is not recomputed: a miss adds nothing to the score formula.
  Lose(player, g_chart.gaugeDamage[player]);
}

void CountMissedNote(int player) {
  PlayerState& p = g_play.players[player];
  p.combo = 0;
  // With a shield of 2, the next two passed notes break the combo but are not counted.
  if (p.missShield > 0) {
    --p.missShield;
    return;
  }
  ++p.miss;
  p.messagePhase = 1;
  p.messageImage = kJudgementPicture[kJudgeMiss];
  p.messageTimer = 0;
  // Starts the poor picture's countdown for the BGA.
  g_play.poorTrigger = 1;
  Lose(player, g_chart.gaugeDamage[player]);
}

int32_t ComputeScore(const PlayerState& p) {
  // No notes gives 0 instead of dividing by zero.
  if (p.notes <= 0) return 0;
  const int64_t n = p.notes;
  // 3 notes, 2 COOL, 1 GREAT: 400000/3 = 133333 plus 100000/3 = 33333 gives 166666.
  const int64_t score = int64_t{p.cool} * 200000 / n + int64_t{p.great} * 100000 / n + int64_t{p.good} * 50000 / n +
                        int64_t{p.bad} * 25000 / n;
  return static_cast<int32_t>(score);
}

bool PlayerCleared(int player) {
  const PlayerState& p = g_play.players[player];
  switch (g_settings.GAUGE) {
    case 1: return p.gauge != 0.0f;
    case 2: return p.gauge != 0.0f && p.score >= g_chart.hiscoreTarget;
    default: return p.gauge >= kGrooveClear;
  }
}

bool ScoreCheckPasses() {
  for (int player = 0; player < kPlayers; ++player) {
    // The first mismatch marks the play and skips the remaining players.
    if ((static_cast<uint32_t>(g_play.players[player].score) ^ kShadowKey) != g_play.scoreShadow[player]) {
      g_play.hacked = 1;
      return false;
    }
  }
  return true;
}
