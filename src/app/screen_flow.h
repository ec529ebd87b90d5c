// The screen flow after start-up: the title, free play (the music select,
// the chart's load and its play cycle) and back, until EXIT or the quit
// message.
#pragma once

#include <string>

enum class FlowEnd {
  kGoOn,   // (a step of the flow) the screens go on
  kExit,   // EXIT on the title
  kQuit,   // the quit message, on any screen
  kFatal,  // the play screen could not be made (its message shown)
};

// Runs the screens from the title on. Each play's report is written to
// `resultPath` when it is not empty.
FlowEnd RunScreenFlow(const std::string& resultPath);

// The chart of song-table entry `index` loaded and played through its free-
// play cycle; a chart that cannot be loaded shows why and comes back
// (kGoOn).
FlowEnd PlaySongEntry(int index, const std::string& resultPath);
