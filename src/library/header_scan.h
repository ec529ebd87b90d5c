// Reading a chart's header for the song list, without loading anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "chart/song_entry.h"

// Where ranking records are kept: the RANKING setting (2: in the program
// folder, else beside the charts) and the program folder (ends in "/").
struct RecordPlace {
  int8_t ranking;
  std::string programDirectory;
};

// Fills song-table entry `index` from the chart `folder`\`name`: its header
// texts, level, rank, players, what it uses, its tempo (negative when it
// changes), the checksum of its text and its ranking record. False when it
// cannot be opened (then only the numbers are
// set to their defaults).
bool ScanChartHeader(int index, const char* folder, const char* name, const RecordPlace& place);
// The same into any entry.
bool ScanChartHeaderInto(SongEntry& entry, const char* folder, const char* name, const RecordPlace& place);

// The header fields and checksum of a chart text in memory (no file names,
// no ranking record).
void ScanChartText(SongEntry& entry, const uint8_t* data, size_t size);

// Whether a chart file name has a record: it ends in "." and "b" (either
// case) and two more characters, as ".bms" and ".bme" do.
bool NameTakesRecord(const char* name);
// The record file of a chart: beside it, or in the program folder with
// RANKING 2, with the last three characters of its name replaced by "QZR".
// Empty for a chart whose name takes no record (it is never ranked, and its
// own file is never read or written as a record).
std::string RecordFileName(const char* folder, const char* name, const RecordPlace& place);

// Copies the descriptive part of an entry (for course stages): the six texts,
// the eight byte fields from two 32-bit values (lowest byte first), the tempo.
void CopySongEntry(SongEntry& destination, const char* fileName, const char* folder, const char* genre,
                   const char* title, const char* artist, const char* stageFile, uint32_t bytes0to3,
                   uint32_t bytes4to7, float bpm);

// Frees the six texts of one entry.
void ReleaseEntryTexts(SongEntry& entry);
// Frees the texts of the jukebox list and the song table.
void ReleaseSongTexts();
