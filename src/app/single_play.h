// Playing one chart straight from the command line (--play, --render).
#pragma once

#include <string>

#include "chart/song_entry.h"

// --play CHART: the chart's header is scanned and its record decoded, as the
// music select does for the highlighted chart; the chart is loaded and the
// free-play cycle runs (play, wipe, result and name entry; Tab or F11 for
// another go). The play screen is the renderer of the chart's play style,
// with the skin from the program folder. With `resultPath`, each play's
// report is written there as the loop returns. Returns the exit status: 0,
// 1 when the chart cannot be read or the play screen cannot be made ("Bmp
// load error!!" when the skin is missing). `quit` is set when the quit
// message (or such a failure) ended it.
int RunSinglePlay(const std::string& chart, const std::string& resultPath, bool* quit);

// The free-play cycle of the chart loaded for `entry` (LoadChart done):
// the play loop, the left-early rule, F11's play again at once, and the
// chart's release at the end. Each play's report goes to `resultPath` (when
// given) naming the chart `chart`. Returns as RunSinglePlay does.
int PlayChartCycle(SongEntry& entry, const std::string& chart, const std::string& resultPath, bool* quit);

// --render CHART OUT.wav (headless): the chart's autoplay, drawn nowhere,
// until its last sound has ended; OUT.wav holds the sound from the moment the
// play reaches measure 0 tick 0 (plus the output latency) on.
int RunRender(const std::string& chart, const std::string& out);
