// The play flags the music select toggles with single keys; the play engine,
// the chart loader and the renderers read them.
#pragma once

#include <cstdint>

struct PlayFlags {
  uint8_t perfect;      // sudden death: any gauge loss empties the gauge
  uint8_t jet;          // the JET logo on the play sheet, frames shifted
  uint8_t switchLanes;  // notes change lane half-way down ("switch")
  uint8_t misspitch;    // detuned press sound after a poor judgement
  uint8_t shake;
  uint8_t focus;
};

extern PlayFlags g_playFlags;

// The replay record the judgement keeps per lane; a parse empties its counts.
constexpr int kLanes = 18;
struct ReplayCounts {
  int16_t pressCount[kLanes];
};
extern ReplayCounts g_replayCounts;

// Back to the start state: every flag off, every count 0.
void ResetPlayFlags();
