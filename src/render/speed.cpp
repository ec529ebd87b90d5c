/*
 * Turns the SPEED setting into a FrameSpeed for each frame, then maps an object's position to a
 * screen row under that frame's rule. ChooseFrameSpeed reads the play state, play flags, lane
 * options and settings. ObjectRow then applies the result to each note and bar line, and falls
 * back to FixedRow on the frame's index. NoteVisible drops the rows that VIEW hides. Each offset
 * in the table is (factor − 1) × 384, so position 384 lands on row 384 at every index.
 */
#include "render/speed.h"

#include <algorithm>
#include <cmath>

#include "chart/options.h"
#include "config/settings.h"
#include "play/play_flags.h"
#include "play/play_state.h"

const double kSpeedFactor[kSpeedIndices] = {1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0, 16.0, 24.0, 0.5};
const int32_t kSpeedOffset[kSpeedIndices] = {0, 192, 384, 768, 1152, 1920, 2688, 4224, 5760, 8832, -192};

namespace {

// COMBO: the first step whose limit both combos stay within.
int ComboIndex(int32_t a, int32_t b) {
  constexpr int32_t kLimits[] = {10, 50, 100, 200, 400, 600, 800};
  // The larger combo picks the speed. A combo of 150 passes the limits 10, 50 and 100 and stops at
  // 200, giving index 3 (X3). A combo of 801 to 1000 gives 7, and anything above 1000 gives 8
  // (16), so COMBO never reaches 24 or X0.5.
  const int32_t top = std::max(a, b);
  if (top > 1000) return 8;
  for (int i = 0; i < 7; ++i) {
    if (top <= kLimits[i]) return i;
  }
  return 7;
}

int ClampIndex(int index) { return std::clamp(index, 0, kSpeedIndices - 1); }

int32_t Floor(double v) { return static_cast<int32_t>(std::floor(v)); }

// Between two speed indices: `weight` of `den` parts of the way from `to`
// back to `from`.
int32_t BlendedRow(double position, int to, int from, int32_t weight, int32_t den) {
  // Factor and offset are blended together, so position 384 still lands on row 384. X1.5 halfway
  // back to normal (64/128) gives factor 1.25 and offset 96, and 384 × 1.25 − 96 = 384.
  const double factor = kSpeedFactor[to] + (kSpeedFactor[from] - kSpeedFactor[to]) * weight / den;
  return Floor(position * factor) - kSpeedOffset[to] - (kSpeedOffset[from] - kSpeedOffset[to]) * weight / den;
}

}  // namespace

int JetIndex(int index) {
  // Rank in speed order: X0.5 first, then normal, X1.5 ... 24.
  int rank = index == kSpeedHalf ? 0 : index + 1;
  // Jet adds two ranks, capped at the last rank. Normal (rank 1) becomes rank 3, which is index 2
  // (X2). X0.5 becomes X1.5, and both X16 and 24 end at 24.
  rank = std::min(rank + 2, kSpeedIndices - 1);
  return rank == 0 ? kSpeedHalf : rank - 1;
}

FrameSpeed ChooseFrameSpeed(int speed, int framePhase) {
  FrameSpeed f{};
  f.rule = SpeedRule::kFixed;
  f.randomTable = g_laneOptions.randomSpeed;
  switch (speed) {
    case kSpeedRandom:
      f.rule = SpeedRule::kRandom;
      f.current = ClampIndex(g_play.randomSpeed);
      f.previous = ClampIndex(g_play.previousRandomSpeed);
      f.transition = std::clamp(g_play.speedFlash, 0, kSpeedTransition);
      break;
    case kSpeedGravity: f.rule = SpeedRule::kGravity; break;
    case kSpeedPanic: f.rule = SpeedRule::kPanic; break;
    case kSpeedSRandom: f.rule = SpeedRule::kSRandom; break;
    case kSpeedCombo: f.index = ComboIndex(g_play.players[0].combo, g_play.players[1].combo); break;
    case kSpeedFree:
      f.rule = SpeedRule::kFree;
      f.freeSpeed = g_settings.FREESPD;
      break;
    default:
      f.index = ClampIndex(speed);
      if (g_playFlags.focus && f.index >= 1 && f.index <= 7 && framePhase == 0) --f.index;
      break;
  }
  // Special rules leave the index at 0, and jet still shifts it. Bar lines under PANIC and
  // S-RANDOM use this index, so with jet they draw at X2.
  if (g_playFlags.jet) f.index = JetIndex(f.index);
  return f;
}

int32_t FixedRow(int index, double position) {
  index = ClampIndex(index);
  return Floor(position * kSpeedFactor[index]) - kSpeedOffset[index];
}

double ExactRow(int index, double position) {
  index = ClampIndex(index);
  return position * kSpeedFactor[index] - kSpeedOffset[index];
}

int32_t ObjectRow(const FrameSpeed& s, double p, int noteIndex) {
  switch (s.rule) {
    case SpeedRule::kGravity: {
      // Objects appear half-way down and fall faster and faster.
      if (p < 193.0) return kNoRow;
      // At position 288 the row is 96. At position 384 it is 192²/96 = 384, the judgement line.
      return Floor((p - 192.0) * (p - 192.0) / 96.0);
    }
    case SpeedRule::kFree: {
      const int32_t f = s.freeSpeed;
      // FREESPD 10 gives row p. FREESPD 20 gives 2p − 384, which is still 384 at position 384.
      return (10 - f) * 384 / 10 + Floor(p * f / 10.0);
    }
    case SpeedRule::kRandom:
      if (s.transition == 0) return FixedRow(s.current, p);
      return BlendedRow(p, s.current, s.previous, s.transition, kSpeedTransition);
    case SpeedRule::kPanic:
      if (noteIndex < 0) break;
      return FixedRow(s.randomTable[noteIndex % 10], p);
    case SpeedRule::kSRandom: {
      if (noteIndex < 0) break;
      // Each beat of the lane has its own speed, blended into the one of the
      // beat before as the note crosses it.
      const int32_t whole = Floor(p);
      const int32_t beat = std::min(whole / 48, 9);
      if (beat <= 0) return FixedRow(s.randomTable[0], p);
      // The weight toward the earlier beat's speed shrinks across the beat. Position 100 lies in
      // beat 2 with `into` 44, so the row is 44/48 of table[1]'s speed and 4/48 of table[2]'s.
      const int32_t into = 48 - whole % 48;
      return BlendedRow(p, ClampIndex(s.randomTable[beat]), ClampIndex(s.randomTable[beat - 1]), into, 48);
    }
    case SpeedRule::kFixed: break;
  }
  return FixedRow(s.index, p);
}

bool NoteVisible(int view, int32_t row, int32_t beatTick) {
  switch (view) {
    case 1: return row > 0 && row < 192;  // HIDDEN
    case 2: return row > 0 && beatTick <= 16;  // INVISIBL: seen at the start of each beat
    case 3: return row > 192;  // SUDDEN
    case 4: return row > 172 && row < 212;  // MIDDLE
    default: return row > 0;
  }
}
