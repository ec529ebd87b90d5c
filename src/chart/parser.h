// Reading a chart file into the chart model just before it is played.
#pragma once

#include <string>
#include <vector>

#include "chart/media.h"
#include "library/song_entry.h"

// The texts a parse drew for samples and pictures that failed to load, in the
// order of their lines (the last parse's).
extern std::vector<std::string> g_chartErrors;

// Changes into the entry's folder, reads its chart into the chart model with
// the player's options, loads the samples and pictures it names through
// `media`, and finishes the tables. Returns 1 when the chart was loaded, 0
// when the folder or the file cannot be opened or the program was told to
// quit while waiting for a key. `option` is handed to the picture loader.
// The current folder is the same afterwards as before.
int ParseChart(const SongEntry& entry, ChartMedia& media, int option = 0);

// The parse of a chart text already in memory, in the current folder (no
// folder change, no file access of its own).
int ParseChartText(const SongEntry& entry, const uint8_t* data, size_t size, ChartMedia& media,
                   int option = 0);
