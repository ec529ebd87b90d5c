#include "chart/options.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/game_modes.h"
#include "base/random.h"
#include "chart/gauge_constants.h"
#include "chart/media.h"

LaneOptions g_laneOptions;

namespace {

// BGA frame size S by BGA 1..3, group and play style 0..5.
enum Group { kSingle = 0, kTwoSides = 1, kDouble = 2 };
constexpr int8_t kFrameTable[3][3][6] = {
    {{0, 0, 0, 0, 0, 0}, {0, 2, 0, 2, 0, 0}, {0, 0, 0, 0, 0, 0}},
    {{1, 1, 1, 1, 1, 1}, {0, 2, 0, 2, 1, 1}, {1, 1, 1, 0, 1, 1}},
    {{2, 2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2}},
};

bool SevenKeyStyle(int style) { return style == 2 || style == 3; }

void Swap(uint8_t* table, int a, int b) { std::swap(table[a], table[b]); }

// Lanes of both players exchanged the same way.
void SwapBoth(uint8_t* table, int a, int b) {
  Swap(table, a, b);
  Swap(table, 9 + a, 9 + b);
}

void RotateFirstPlayerLeft() {
  LaneOptions& o = g_laneOptions;
  const int k = o.keyCount;
  uint8_t first = o.laneMap[o.keyLanes[0]];
  for (int i = 0; i + 1 < k; ++i) o.laneMap[o.keyLanes[i]] = o.laneMap[o.keyLanes[i + 1]];
  o.laneMap[o.keyLanes[k - 1]] = first;
}

// Appends a note to a lane; a full lane drops it. Kind 0 counts for `player`.
void Append(int lane, int measure, GridPosition at, int sample, int kind, int player) {
  Lane& l = g_chart.lanes[lane];
  if (l.count >= kNotesPerLane) return;
  l.measure[l.count] = static_cast<int16_t>(measure);
  l.tick[l.count] = at.Tick(kTicksPerMeasure);
  l.group[l.count] = at.group;
  l.groups[l.count] = at.groups;
  l.sample[l.count] = static_cast<int16_t>(sample);
  l.kind[l.count] = static_cast<int16_t>(kind);
  ++l.count;
  if (kind == kNotePlayable) ++g_chart.noteTotal[player];
}

bool Later(int16_t m1, int16_t t1, int16_t m2, int16_t t2) { return m1 > m2 || (m1 == m2 && t1 > t2); }

template <typename List>
bool InTimeOrder(const List& l) {
  for (int i = 1; i < static_cast<int>(l.count); ++i) {
    if (Later(l.measure[i - 1], l.tick[i - 1], l.measure[i], l.tick[i])) return false;
  }
  return true;
}

// The exchange sort of every lane: a second playable note at the same time
// becomes sound-only and leaves the player's total.
void SortLane(int laneIndex) {
  Lane& l = g_chart.lanes[laneIndex];
  const int player = laneIndex < 9 ? 0 : 1;
  if (InTimeOrder(l)) {
    // Already in order (the usual case) the exchanges leave every note where
    // it is, and within each run of one time the first playable note stays
    // playable while every later one becomes sound-only.
    for (int run = 0; run < l.count;) {
      int end = run + 1;
      while (end < l.count && l.measure[end] == l.measure[run] && l.tick[end] == l.tick[run]) ++end;
      bool playableSeen = false;
      for (int i = run; i < end; ++i) {
        if (l.kind[i] != kNotePlayable) continue;
        if (playableSeen) {
          l.kind[i] = kNoteSoundOnly;
          --g_chart.noteTotal[player];
        }
        playableSeen = true;
      }
      run = end;
    }
    return;
  }
  for (int i = 0; i + 1 < l.count; ++i) {
    for (int j = i + 1; j < l.count; ++j) {
      if (Later(l.measure[i], l.tick[i], l.measure[j], l.tick[j])) {
        std::swap(l.measure[i], l.measure[j]);
        std::swap(l.tick[i], l.tick[j]);
        std::swap(l.sample[i], l.sample[j]);
        std::swap(l.kind[i], l.kind[j]);
        std::swap(l.group[i], l.group[j]);
        std::swap(l.groups[i], l.groups[j]);
      } else if (l.measure[i] == l.measure[j] && l.tick[i] == l.tick[j] && l.kind[i] == kNotePlayable &&
                 l.kind[j] == kNotePlayable) {
        l.kind[j] = kNoteSoundOnly;
        --g_chart.noteTotal[player];
      }
    }
  }
}

// The exchange sort the lists have always had: events at the same time end up
// in the order this scheme leaves them, which decides the image shown when
// two image events share a tick.
template <typename List>
void ExchangeSortList(List& list) {
  if (InTimeOrder(list)) return;  // nothing to exchange
  for (int i = 0; i + 1 < static_cast<int>(list.count); ++i) {
    for (int j = i + 1; j < static_cast<int>(list.count); ++j) {
      if (Later(list.measure[i], list.tick[i], list.measure[j], list.tick[j])) {
        std::swap(list.measure[i], list.measure[j]);
        std::swap(list.tick[i], list.tick[j]);
        std::swap(list.value[i], list.value[j]);
        std::swap(list.group[i], list.group[j]);
        std::swap(list.groups[i], list.groups[j]);
      }
    }
  }
}

// A stable sort by time: events at the same tick keep their order in the file.
template <typename List>
void StableSortList(List& list) {
  for (int i = 1; i < static_cast<int>(list.count); ++i) {
    int16_t m = list.measure[i];
    int16_t t = list.tick[i];
    auto v = list.value[i];
    const int32_t group = list.group[i];
    const int32_t groups = list.groups[i];
    int j = i - 1;
    while (j >= 0 && Later(list.measure[j], list.tick[j], m, t)) {
      list.measure[j + 1] = list.measure[j];
      list.tick[j + 1] = list.tick[j];
      list.value[j + 1] = list.value[j];
      list.group[j + 1] = list.group[j];
      list.groups[j + 1] = list.groups[j];
      --j;
    }
    list.measure[j + 1] = m;
    list.tick[j + 1] = t;
    list.value[j + 1] = v;
    list.group[j + 1] = group;
    list.groups[j + 1] = groups;
  }
}

void SortMeasureLengths() {
  MeasureLengths& l = g_chart.measureLengths;
  for (int i = 0; i + 1 < l.count; ++i) {
    for (int j = i + 1; j < l.count; ++j) {
      if (l.measure[i] > l.measure[j]) {
        std::swap(l.measure[i], l.measure[j]);
        std::swap(l.length[i], l.length[j]);
      }
    }
  }
}

// Measures 000 to 999.
constexpr int kMeasures = 1000;

// The notes or events of measures of their own length (0 in `lengths` for
// the 192 ticks every object was placed in) at their place in that length.
template <typename Table>
void PlaceInMeasureLengths(Table& table, const std::vector<int32_t>& lengths) {
  for (int i = 0; i < static_cast<int>(table.count); ++i) {
    const int m = table.measure[i];
    if (m < 0 || m >= kMeasures || lengths[static_cast<size_t>(m)] == 0) continue;
    table.tick[i] = GridPosition{table.group[i], table.groups[i]}.Tick(lengths[static_cast<size_t>(m)]);
  }
}

void CopyLane(int from, int to) {
  Lane& a = g_chart.lanes[from];
  Lane& b = g_chart.lanes[to];
  std::memcpy(b.measure, a.measure, sizeof(int16_t) * static_cast<size_t>(a.count));
  std::memcpy(b.tick, a.tick, sizeof(int16_t) * static_cast<size_t>(a.count));
  std::memcpy(b.sample, a.sample, sizeof(int16_t) * static_cast<size_t>(a.count));
  std::memcpy(b.kind, a.kind, sizeof(int16_t) * static_cast<size_t>(a.count));
  std::memcpy(b.group, a.group, sizeof(int32_t) * static_cast<size_t>(a.count));
  std::memcpy(b.groups, a.groups, sizeof(int32_t) * static_cast<size_t>(a.count));
  b.count = a.count;
}

// Side notes become background sounds (1PONLY, 2PONLY).
void LanesToBackground(int firstLane) {
  for (int lane = firstLane; lane < firstLane + 9; ++lane) {
    const Lane& l = g_chart.lanes[lane];
    for (int i = 0; i < l.count; ++i) g_chart.bgm.Add(l.measure[i], GridPosition{l.group[i], l.groups[i]}, l.sample[i]);
  }
}

}  // namespace

float TempoFactor(int tempoSetting) {
  switch (tempoSetting) {
    case 1: return 1.5f;
    case 2: return 2.0f;
    case 3: return 0.75f;
    case 4: return 0.5f;
    default: return 1.0f;
  }
}

double SpeedChangeFactor(int spdChange) { return 1.0 + (spdChange - 50) * 0.001; }

LaneRole RoleOf(int playStyle, int position, bool scratchIncluded) {
  switch (position) {
    case 0: case 1: case 2: case 3: case 4: return LaneRole::kKey;
    case 5: return scratchIncluded ? LaneRole::kKey : LaneRole::kScratch;
    case 6: return LaneRole::kSkipped;
    default: return SevenKeyStyle(playStyle) ? LaneRole::kKey : LaneRole::kOffLayout;
  }
}

void SetUpLaneOptions(const SongEntry& entry, const ChartLoadOptions& s, ChartMedia& media) {
  LaneOptions& o = g_laneOptions;

  // 1. Play mode.
  o.autoScratchMark = 0;
  o.playMode = kPlayNormal;
  if (s.AUTOPLAY == 1) o.playMode = kPlayAuto;
  if (s.AUTOPLAY == 2) o.autoScratchMark = 2;
  if (s.STYLE == kStyleListen) o.playMode = kPlayAuto;

  // 2. Play style.
  int style = s.STYLE == kStyleAuto ? 2 * entry.sevenKey : s.STYLE;
  if (style != kPlayStyleListen && s.NOTEFORM == 1) ++style;
  o.playStyle = static_cast<int8_t>(style);

  // 3. Sides.
  if (entry.player == 2) {
    if (s.PLAY2 == 1) g_chart.doublePlay = 1; else g_chart.secondSide = 8;
    g_chart.lanesInUse = 18;
  } else if (entry.player == 3) {
    if (s.PLAY2 == 2) g_chart.secondSide = 8; else g_chart.doublePlay = 1;
    g_chart.lanesInUse = 18;
  }

  // 4. BGA presentation.
  o.bgaFull = (s.BGA > 3 && entry.bgaKind != 0) ? static_cast<int8_t>(s.BGA - 3) : 0;
  if (s.BGA == 8) o.bgaFull = 5;
  o.bgaFrame = 0;
  if (o.bgaFull == 0 && s.BGA != 0 && style != kPlayStyleListen && s.BGA <= 3 && style >= 0 && style <= 5) {
    int group;
    if (!s.course && g_chart.lanesInUse == 9 && s.BATTLE == 1) group = kTwoSides;
    else if (g_chart.doublePlay) group = kDouble;
    else group = g_chart.secondSide == 0 ? kSingle : kTwoSides;
    o.bgaFrame = kFrameTable[s.BGA - 1][group][style];
  }

  // 5. BGA source rectangle.
  const int32_t full[4] = {0, 0, 256, 256};
  const int32_t wide[4] = {0, 32, 256, 225};
  std::memcpy(o.bgaSource, s.BGA == 6 ? wide : full, sizeof o.bgaSource);

  // 6. The stage picture as the BGA.
  if (s.BGA == 8) media.LoadStagePicture(entry.stageFile.c_str());

  // 7. The lane map of OBJECT.
  for (int i = 0; i < kLaneCount; ++i) o.laneMap[i] = static_cast<uint8_t>(i);
  o.object = s.OBJECT;
  o.scratchIncluded = 0;
  if (o.object > 6) {
    o.object = static_cast<int8_t>(o.object - 6);
    o.scratchIncluded = 1;
  }
  static const uint8_t kSeven[] = {0, 1, 2, 3, 4, 7, 8};
  static const uint8_t kFive[] = {0, 1, 2, 3, 4};
  int k = SevenKeyStyle(style) ? 7 : 5;
  std::memcpy(o.keyLanes, SevenKeyStyle(style) ? kSeven : kFive, static_cast<size_t>(k));
  if (o.scratchIncluded) o.keyLanes[k++] = 5;
  o.keyCount = static_cast<int8_t>(k);

  switch (o.object) {
    case 1:  // MIRROR
      for (int i = 0; i < k / 2; ++i) SwapBoth(o.laneMap, o.keyLanes[i], o.keyLanes[k - 1 - i]);
      break;
    case 2:  // RANDOM
      for (int a = 0; a <= k - 2; ++a) {
        for (int b = a + 1; b <= k - 1; ++b) {
          if (Random() % 3 == 0) SwapBoth(o.laneMap, o.keyLanes[a], o.keyLanes[b]);
        }
      }
      break;
    case 6: {  // ROTATE: the first player's keys only
      if (Random() % k == 0) break;
      int rotations = 0;
      do {
        RotateFirstPlayerLeft();
        ++rotations;
      } while (rotations < Random() % k);
      break;
    }
    default:
      break;  // PANIC, SHUFFLE, HORRIBLE act while placing
  }

  // 8. The switch lane order.
  if (s.switchLanes) {
    for (int i = 0; i < kLaneCount; ++i) o.switchOrder[i] = static_cast<uint8_t>(i);
    for (int a = 0; a <= k - 2; ++a) {
      for (int b = a + 1; b <= k - 1; ++b) {
        if (Random() % 3 == 0) SwapBoth(o.switchOrder, o.keyLanes[a], o.keyLanes[b]);
      }
    }
  }
  o.shuffleLane = 0;
}

void BeginNoteLine() {
  if (g_laneOptions.object == 4) g_laneOptions.shuffleLane = static_cast<int8_t>(Random() % g_laneOptions.keyCount);
}

void PlaceNote(int channel, bool invisible, int measure, GridPosition at, int sample) {
  const LaneOptions& o = g_laneOptions;
  const int player = channel >= 21 ? 1 : 0;
  const int position = channel - (player == 0 ? 11 : 21);
  const LaneRole role = RoleOf(o.playStyle, position, o.scratchIncluded != 0);
  if (role == LaneRole::kSkipped) return;
  const int side = 9 * player;
  const int keyKind = invisible ? kNoteInvisible : kNotePlayable;

  bool placed = false;
  if (role == LaneRole::kKey) {
    if (o.object == 3 || o.object == 5) {  // PANIC, HORRIBLE
      Append(o.keyLanes[Random() % o.keyCount] + side, measure, at, sample, keyKind, player);
      placed = true;
    } else if (o.object == 4) {  // SHUFFLE: the lane drawn for this line
      Append(o.keyLanes[o.shuffleLane] + side, measure, at, sample, keyKind, player);
      placed = true;
    }
  }
  if (placed && o.object != 5) return;
  if (role == LaneRole::kOffLayout && (o.object == 3 || o.object == 4)) return;
  int kind = role == LaneRole::kOffLayout ? kNoteSoundOnly : kNotePlayable;
  if (invisible) kind = kNoteInvisible;
  Append(o.laneMap[position + side], measure, at, sample, kind, player);
}

void FinishChart(const SongEntry& entry, int32_t total, const ChartLoadOptions& s) {
  Chart& c = g_chart;

  // 1. One side of a two-side chart.
  if (c.lanesInUse == 18 && (s.PLAY2 == 3 || s.PLAY2 == 4)) {
    if (s.PLAY2 == 3) {
      LanesToBackground(9);
    } else {
      LanesToBackground(0);
      for (int j = 0; j < 9; ++j) CopyLane(9 + j, j);
      c.noteTotal[0] = c.noteTotal[1];
    }
    c.lanesInUse = 9;
    c.secondSide = 0;
    c.doublePlay = 0;
    c.noteTotal[1] = 0;
  }

  // 2, 3. Sorting.
  for (int lane = 0; lane < kLaneCount; ++lane) SortLane(lane);
  ExchangeSortList(c.bgm);
  ExchangeSortList(c.bgaBase);
  ExchangeSortList(c.bgaLayer);
  ExchangeSortList(c.bgaPoor);
  // Tempo changes are sorted too (stably), so that changes written out of
  // time order, such as channel 03 and 08 lines of one measure, happen at
  // their written times.
  StableSortList(c.tempo);
  SortMeasureLengths();

  // 4. Ticks of measures of their own length, from where each object was
  // written (sorted above on its place in 192 ticks).
  std::vector<int32_t> lengths(kMeasures, 0);
  for (int i = 0; i < c.measureLengths.count; ++i) {
    const int m = c.measureLengths.measure[i];
    if (m >= 0 && m < kMeasures) lengths[static_cast<size_t>(m)] = c.measureLengths.length[i];
  }
  for (Lane& lane : c.lanes) PlaceInMeasureLengths(lane, lengths);
  PlaceInMeasureLengths(c.bgm, lengths);
  PlaceInMeasureLengths(c.bgaBase, lengths);
  PlaceInMeasureLengths(c.bgaLayer, lengths);
  PlaceInMeasureLengths(c.bgaPoor, lengths);
  PlaceInMeasureLengths(c.tempo, lengths);

  // 5. Auto scratch.
  if (g_laneOptions.autoScratchMark == 2) {
    for (int lane : {5, 14}) {
      Lane& l = c.lanes[lane];
      for (int n = 0; n < l.count; ++n) {
        if (l.kind[n] == kNoteInvisible) continue;
        if (l.kind[n] == kNotePlayable) --c.noteTotal[lane < 9 ? 0 : 1];
        l.kind[n] = kNoteAutoScratch;
      }
    }
  }

  // 6. The last measure and the end of the chart.
  int32_t last = 0;
  for (const Lane& l : c.lanes) {
    for (int n = 0; n < l.count; ++n) last = std::max<int32_t>(last, l.measure[n]);
  }
  for (int32_t i = 0; i < c.bgm.count; ++i) last = std::max<int32_t>(last, c.bgm.measure[i]);
  c.lastMeasure = last;
  c.endTick = MeasureStartTick(c, last + 1);

  // 7. Battle: a one-side chart copied to the second side.
  if (!s.course && c.lanesInUse == 9 && s.BATTLE == 1) {
    c.secondSide = 8;
    c.lanesInUse = 18;
    for (int j = 0; j < 9; ++j) CopyLane(j, 9 + j);
    c.noteTotal[1] = c.noteTotal[0];
  }

  // 8. Double play: one player on both sides.
  if (c.doublePlay) c.noteTotal[0] += c.noteTotal[1];

  // 9. Gauge constants.
  for (int p = 0; p < 2; ++p) {
    GaugeConstants g = ComputeGaugeConstants(c.noteTotal[p], total, s.GAUGE, s.GAUGELEVEL, s.IGNORECOOL == 1,
                                             s.course != 0, s.puzzle != 0);
    c.gaugeGain[p] = g.gain;
    c.gaugeDamage[p] = g.damage;
  }
  c.hiscoreTarget = s.GAUGE == 2 ? HiscoreTarget(s.bestScore) : 0;

  // 10. Timing.
  if (s.TEMPO != 0) c.tempoNow *= TempoFactor(s.TEMPO);
  if (s.SPDCHANGE != 50) c.tempoNow *= SpeedChangeFactor(s.SPDCHANGE);
  c.ticksPerSecond = c.tempoNow * 48.0 * (1.0 / 60.0);
  c.msPerTick = (1.0 / c.ticksPerSecond) * 1000.0;

  // 11. Random speeds.
  if (s.SPEED == 13) {
    for (int i = 0; i < 10; ++i) g_laneOptions.randomSpeed[i] = static_cast<uint8_t>(Random() % 5);
  } else if (s.SPEED == 14) {
    for (int i = 0; i < 8; ++i) g_laneOptions.randomSpeed[i] = static_cast<uint8_t>(Random() % 5);
  }

  // 12. Judge rank.
  c.judgeRank = entry.judgeRank;
}

void ResetLaneOptions() { g_laneOptions = LaneOptions{}; }
