// Loading the chart of a play: the settings and the run handed to the chart
// loader, its texts shown and, when there is someone to read them, the wait
// for a key.
#pragma once

#include <string>
#include <vector>

#include "chart/media.h"
#include "chart/options.h"
#include "chart/song_entry.h"
#include "sound/sample_load.h"

// The texts the last load showed for samples and pictures that failed, in
// the order of their lines.
extern std::vector<std::string> g_chartErrors;

// What the chart loader takes from the settings, the play flags, the run
// (course or puzzle play) and the decoded ranking (the HISCORE aim).
ChartLoadOptions ChartLoadOptionsFromSettings();

// Loads the entry's chart as a play does: the replay counts emptied, the
// chart parsed with the player's options, the play mode and style the
// options give set in the run. Then each text is drawn at (0, 12 n) through
// `media`; when there were texts or TITLESKIP is 0, and neither a course is
// played nor the media says no one is there, "PUSH ANY KEY TO CONTINUE..."
// is drawn and shown and the load waits for a key. False when the chart
// could not be read or the quit message came during the wait.
bool LoadChart(const SongEntry& entry, ChartMedia& media, int option = 0);

// How sound files are read, by the WAVLOAD setting.
SampleRoad SampleRoadOfSettings();

// The message pump with the SLEEP setting: 1 to go on, 0 once the quit
// message has arrived.
int PumpMessages();
