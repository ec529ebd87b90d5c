#include "chart/gauge_constants.h"

GaugeConstants ComputeGaugeConstants(int32_t notes, int32_t total, int gauge, int gaugeLevel,
                                     bool ignoreCool, bool course, bool puzzle) {
  GaugeConstants c{0.0f, 3.5f};
  if (total != 0 && !puzzle && notes > 0) {
    c.gain = static_cast<float>(total) / static_cast<float>(notes);
  } else if (notes == 0) {
    c.gain = 0.0f;
  } else {
    // Half the notes fill 120 percent. A chart of one note has no half: it
    // counts as one, so that note alone clears the gauge.
    int32_t half = notes / 2;
    if (half < 1) half = 1;
    c.gain = (100.0f / static_cast<float>(half)) * 1.2f;
  }
  if (gauge == 1) c.gain *= 0.7f;
  if (ignoreCool) c.gain *= 1.4f;
  if (course && gauge == 1) {
    c.gain *= 0.2f;
    c.damage = 1.1666666f;
  }
  if (gauge == 1) {
    if (gaugeLevel == 1) c.damage *= 0.7f;
    if (gaugeLevel == 2) c.damage *= 1.3f;
  } else {
    if (gaugeLevel == 1) c.gain *= 1.3f;
    if (gaugeLevel == 2) c.gain *= 0.7f;
  }
  if (gauge == 2) {
    c.gain = 0.0f;
    c.damage = 0.0f;
  }
  return c;
}

int32_t HiscoreTarget(int32_t bestScore) {
  return (bestScore > 0 && bestScore <= 200000) ? bestScore : 170000;
}
