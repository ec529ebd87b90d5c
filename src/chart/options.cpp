#include "chart/options.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/game_modes.h"
#include "base/random.h"
#include "chart/gauge_constants.h"
#include "chart/media.h"
#include "chart/timeline.h"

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

bool Later(int16_t m1, int16_t t1, int16_t m2, int16_t t2) { return !AtOrAfter(m2, t2, m1, t1); }

// The columns of a lane or an event list, which the sorts move together.
template <typename F>
void ForEachColumn(Lane& l, F&& f) {
  f(l.measure);
  f(l.tick);
  f(l.sample);
  f(l.kind);
  f(l.group);
  f(l.groups);
}
template <typename Value, int Capacity, typename Count, typename F>
void ForEachColumn(EventList<Value, Capacity, Count>& l, F&& f) {
  f(l.measure);
  f(l.tick);
  f(l.value);
  f(l.group);
  f(l.groups);
}

template <typename Table>
void Exchange(Table& t, int i, int j) {
  ForEachColumn(t, [i, j](auto* column) { std::swap(column[i], column[j]); });
}

template <typename Table>
bool InTimeOrder(const Table& t) {
  for (int i = 1; i < static_cast<int>(t.count); ++i) {
    if (Later(t.measure[i - 1], t.tick[i - 1], t.measure[i], t.tick[i])) return false;
  }
  return true;
}

// The entries in time order, those at one time in the order they were
// written; O(n log n).
template <typename Table>
std::vector<int> TimeOrder(const Table& t) {
  const int n = static_cast<int>(t.count);
  // (measure, tick) as one number with the same order.
  std::vector<int64_t> key(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) key[static_cast<size_t>(i)] = int64_t{t.measure[i]} * 65536 + t.tick[i];
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&key](int a, int b) { return key[static_cast<size_t>(a)] < key[static_cast<size_t>(b)]; });
  return order;
}

// Whether two entries share a time (they stand side by side in time order).
template <typename Table>
bool SharesATime(const Table& t, const std::vector<int>& order) {
  for (size_t k = 1; k < order.size(); ++k) {
    const int a = order[k - 1], b = order[k];
    if (t.measure[a] == t.measure[b] && t.tick[a] == t.tick[b]) return true;
  }
  return false;
}

// Puts every column into `order`.
template <typename Table>
void ApplyOrder(Table& t, const std::vector<int>& order) {
  if (order.empty()) return;
  ForEachColumn(t, [&order](auto* column) {
    std::vector<std::remove_reference_t<decltype(column[0])>> moved(order.size());
    for (size_t k = 0; k < order.size(); ++k) moved[k] = column[order[k]];
    std::copy(moved.begin(), moved.end(), column);
  });
}

// The exchange sort as it has always been: for each i, each later j that
// is earlier in time is exchanged with it. Entries at one time end up in the
// order this scheme leaves them; `onEqual(i, j)` sees each pair at one time
// as the scheme meets it. O(n^2): only for tables whose order at equal times
// matters and is not already given.
template <typename Table, typename OnEqual>
void ExchangeSort(Table& t, OnEqual onEqual) {
  const int n = static_cast<int>(t.count);
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (Later(t.measure[i], t.tick[i], t.measure[j], t.tick[j])) {
        Exchange(t, i, j);
      } else if (t.measure[i] == t.measure[j] && t.tick[i] == t.tick[j]) {
        onEqual(i, j);
      }
    }
  }
}

// A lane in time order, where a second playable note at the same time
// becomes sound-only and leaves the player's total. The exchange sort decides
// which of the notes at one time stays playable (they may have different
// samples); without two notes at one time every correct sort gives its order.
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
  const std::vector<int> order = TimeOrder(l);
  if (!SharesATime(l, order)) {
    ApplyOrder(l, order);
    return;
  }
  ExchangeSort(l, [&l, player](int i, int j) {
    if (l.kind[i] == kNotePlayable && l.kind[j] == kNotePlayable) {
      l.kind[j] = kNoteSoundOnly;
      --g_chart.noteTotal[player];
    }
  });
}

// An image list in time order. Two images at one time show the one this
// order leaves last, so such a list keeps the exchange sort's order.
template <typename List>
void SortImageList(List& list) {
  if (InTimeOrder(list)) return;
  const std::vector<int> order = TimeOrder(list);
  if (SharesATime(list, order)) {
    ExchangeSort(list, [](int, int) {});
  } else {
    ApplyOrder(list, order);
  }
}

// A list in time order, events at one time in the order they were written:
// for background sounds (those at one time start at the same sample, so
// their order cannot be heard) and tempo changes (one per tick, in the order
// written).
template <typename List>
void StableSortList(List& list) {
  if (!InTimeOrder(list)) ApplyOrder(list, TimeOrder(list));
}

// One pair per measure: any sort gives the one order.
void SortMeasureLengths() {
  MeasureLengths& l = g_chart.measureLengths;
  std::vector<std::pair<int16_t, int16_t>> pairs;
  for (int i = 0; i < l.count; ++i) pairs.emplace_back(l.measure[i], l.length[i]);
  std::sort(pairs.begin(), pairs.end());
  for (int i = 0; i < l.count; ++i) {
    l.measure[i] = pairs[static_cast<size_t>(i)].first;
    l.length[i] = pairs[static_cast<size_t>(i)].second;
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
  StableSortList(c.bgm);
  SortImageList(c.bgaBase);
  SortImageList(c.bgaLayer);
  SortImageList(c.bgaPoor);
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
