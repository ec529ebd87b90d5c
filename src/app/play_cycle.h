// The play cycle: one chart played until the player is done with it.
//
// The play loop; the post-play wipe; both gauges emptied when the chart was
// left before its end; the result screen (not after an autoplay, nor after F11
// or F12); then Tab on the result screen or F11 in the play plays the chart
// again at once, without loading it again, and anything else ends the cycle.
// The caller loads the chart before and releases it after.
#pragma once

#include <functional>

#include "chart/song_entry.h"
#include "play/play_loop.h"
#include "screens/result_screen.h"

enum class PlayCycleEnd {
  kDone,  // the player is done with the chart
  kQuit,  // the quit message came: the program ends
  kFailed,  // the play screen could not be made (its message shown): the program ends
};

struct PlayCycleOptions {
  ResultKind kind = kResultFreePlay;
  // Called each time the play loop returns, the left-early rule applied,
  // before any screen runs (a quit included).
  std::function<void(PlayLoopResult)> afterLoop;
};

PlayCycleEnd RunPlayCycle(SongEntry& entry, PlayRenderer& renderer, const PlayCycleOptions& options);
