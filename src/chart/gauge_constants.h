// The gauge constants a chart gets when it is loaded.
#pragma once

#include <cstdint>

struct GaugeConstants {
  float gain;    // recovery R per COOL
  float damage;  // penalty P
};

// R and P for a player with `notes` notes to play and the chart's #TOTAL
// `total` (0: none), under the GAUGE, GAUGELEVEL and IGNORECOOL settings, in
// course or puzzle play or neither.
GaugeConstants ComputeGaugeConstants(int32_t notes, int32_t total, int gauge, int gaugeLevel,
                                     bool ignoreCool, bool course, bool puzzle);

// The score the HISCORE gauge aims at, from the best score of the ranking.
int32_t HiscoreTarget(int32_t bestScore);
