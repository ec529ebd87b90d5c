#include "chart/timeline.h"

#include <algorithm>

#include "chart/options.h"

namespace {

// The timeline runs at most three measures past the last one a chart can have.
constexpr int kLastTimelineMeasure = 999 + 3;

struct Position {
  int32_t measure;
  int32_t tick;
};

// The first cursor position at or after `from` at which an event written at
// (m, t) is due: the first position the cursor visits that is at or after
// (m, t). The cursor visits every tick of every measure, so that is (m, t)
// itself, or the start of the next measure when (m, t) lies past its end.
bool FirstDue(const Chart& chart, Position from, int m, int t, Position* at) {
  Position p = AtOrAfter(from.measure, from.tick, m, t) ? from : Position{m, std::max(t, 0)};
  if (p.tick >= MeasureLength(chart, p.measure)) p = Position{p.measure + 1, 0};
  if (p.measure > kLastTimelineMeasure) return false;
  *at = p;
  return true;
}

}  // namespace

void TempoMap::Build(const Chart& chart, int tempoSetting, int spdChange) {
  segments_.clear();
  applied_.assign(static_cast<size_t>(chart.tempo.count), -1);
  segments_.push_back(Segment{0, 0.0, MsPerTick(chart.tempoNow)});
  Position from{0, 0};
  for (int i = 0; i < chart.tempo.count; ++i) {
    Position at;
    if (!FirstDue(chart, from, chart.tempo.measure[i], chart.tempo.tick[i], &at)) break;
    double bpm = static_cast<float>(chart.tempo.value[i] * TempoFactor(tempoSetting));
    if (spdChange != 50) bpm *= SpeedChangeFactor(spdChange);
    const int64_t tick = MeasureStartTick(chart, at.measure) + at.tick;
    applied_[static_cast<size_t>(i)] = tick;
    segments_.push_back(Segment{tick, MsAt(tick), MsPerTick(bpm)});
    // The next change can come one tick later at the earliest.
    from = at.tick + 1 < MeasureLength(chart, at.measure) ? Position{at.measure, at.tick + 1}
                                                         : Position{at.measure + 1, 0};
  }
}

double TempoMap::MsAt(int64_t absoluteTick) const {
  // The last segment that began at or before the tick.
  auto it = std::upper_bound(segments_.begin(), segments_.end(), absoluteTick,
                             [](int64_t tick, const Segment& s) { return tick < s.start; });
  const Segment& s = *(it == segments_.begin() ? it : it - 1);
  return s.msAtStart + static_cast<double>(absoluteTick - s.start) * s.msPerTick;
}
