/*
 * Plays one chart in rounds. Each round runs the play loop, applies the left-early rule, calls the
 * afterLoop hook, wipes, and shows the result screen unless the play was an autoplay. Chart
 * samples are stopped before the next round or before the cycle returns.
 */
#include "app/play_cycle.h"

#include "base/game_modes.h"
#include "play/run_state.h"
#include "screens/transitions.h"
#include "sound/midi.h"
#include "sound/sound.h"

PlayCycleEnd RunPlayCycle(SongEntry& entry, PlayRenderer& renderer, const PlayCycleOptions& options) {
  for (;;) {
    const PlayLoopResult result = RunPlayLoop(entry, renderer, PlayLoopOptions{});
    if (result == kLoopFailed) return PlayCycleEnd::kFailed;
    if (result != kLoopQuit) ApplyLeftEarlyRule();
    if (options.afterLoop) options.afterLoop(result);
    if (result == kLoopQuit) return PlayCycleEnd::kQuit;
    if (!RunWipe()) return PlayCycleEnd::kQuit;
    bool again = result == kLoopAgain;
    // After an autoplay no result screen runs, so again stays true only when the loop itself
    // returned kLoopAgain.
    if (result == kLoopResult && g_run.playMode != kPlayAuto) {
      const int end = RunSongResult(options.kind, entry);
      if (end == kResultQuit) return PlayCycleEnd::kQuit;
      again = end == kResultPlayAgain;
    }
    StopChartSamples();
    if (!again) return PlayCycleEnd::kDone;
    StopMidi();  // and back to its start, for the next go
  }
}
