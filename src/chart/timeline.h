// Chart time to real time: when the play timeline reaches a tick, following
// the tempo list the way the timeline applies it (at most one change per tick,
// a change due at a tick already used taking the next tick where it is due).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/chart.h"

class TempoMap {
 public:
  // From the chart's current tempo (factors applied) and its tempo list, with
  // the TEMPO and SPDCHANGE settings for the listed changes.
  void Build(const Chart& chart, int tempoSetting, int spdChange);
  // Milliseconds from the start of measure 0 to the absolute tick.
  double MsAt(int64_t absoluteTick) const;
  // The absolute tick at which tempo event i takes effect; -1 when never.
  int64_t AppliedAt(int i) const { return applied_[static_cast<size_t>(i)]; }

 private:
  struct Segment {
    int64_t start;     // the tick the tempo was set at
    double msAtStart;
    double msPerTick;  // for each tick from `start` to the next
  };
  std::vector<Segment> segments_;
  std::vector<int64_t> applied_;
};

// Whether chart position (m, t) is at or after (m2, t2), measure and tick
// compared as one pair: the rule for an event being due at a cursor (the
// cursor at (m, t), the event at (m2, t2)). An event at measure 3 tick 150 is
// due at measure 4 tick 0, and one written past its measure's end becomes due
// when the next measure starts.
inline bool AtOrAfter(int32_t m, int32_t t, int32_t m2, int32_t t2) { return m > m2 || (m == m2 && t >= t2); }

// Milliseconds per tick at a tempo in beats per minute.
inline double MsPerTick(double bpm) { return 1000.0 / (bpm * 48.0 / 60.0); }
