// Reading a chart file into the chart model just before it is played.
#pragma once

#include <string>
#include <vector>

#include "chart/media.h"
#include "chart/options.h"
#include "chart/song_entry.h"

// What a load came to: whether the chart is in the model, and the texts the
// player must be shown for samples and pictures that failed to load, in the
// order of their lines.
struct ChartLoadResult {
  bool loaded = false;
  std::vector<std::string> texts;
};

// Reads the entry's chart (its folder and name resolved as Windows names)
// into the chart model with the given options, loads the samples and pictures
// it names through `media` (names relative to the chart's folder), and
// finishes the tables. Not loaded when the folder or the file cannot be
// opened. `option` is handed to the picture loader. Never waits, never shows
// anything and never changes the current folder.
ChartLoadResult ParseChart(const SongEntry& entry, const ChartLoadOptions& options, ChartMedia& media,
                           int option = 0);

// The parse of a chart text already in memory (no file access of its own;
// names are found in the media's chart folder).
ChartLoadResult ParseChartText(const SongEntry& entry, const uint8_t* data, size_t size,
                               const ChartLoadOptions& options, ChartMedia& media, int option = 0);
