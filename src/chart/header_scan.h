// Reading a chart's header for the song list, without loading anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "library/song_entry.h"

// Fills song-table entry `index` from the chart `folder`\`name`: its header
// texts, level, rank, players, what it uses, its tempo (negative when it
// changes), the checksum of its text and its ranking record. Returns 1 when
// the chart was read, 0 when it cannot be opened (then only the numbers are
// set to their defaults).
int ScanChartHeader(int index, const char* folder, const char* name);
// The same into any entry.
int ScanChartHeaderInto(SongEntry& entry, const char* folder, const char* name);

// The header fields and checksum of a chart text in memory (no file names,
// no ranking record).
void ScanChartText(SongEntry& entry, const uint8_t* data, size_t size);

// The record file of a chart: beside it, or in the program folder with
// RANKING 2; ".bms"/".bme" become ".QZR", other names stay as they are.
std::string RecordFileName(const char* folder, const char* name);

// Copies the descriptive part of an entry (for course stages): the six texts,
// the eight byte fields from two 32-bit values (lowest byte first), the tempo.
void CopySongEntry(SongEntry& destination, const char* fileName, const char* folder, const char* genre,
                   const char* title, const char* artist, const char* stageFile, uint32_t bytes0to3,
                   uint32_t bytes4to7, float bpm);

// Frees the texts of the jukebox list, the song table and the course stages.
void ReleaseSongTexts();
