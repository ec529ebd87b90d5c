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

// Milliseconds per tick at a tempo in beats per minute.
inline double MsPerTick(double bpm) { return 1000.0 / (bpm * 48.0 / 60.0); }
