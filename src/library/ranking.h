// Top-five rankings and the 160-byte scrambled record they are kept in.
#pragma once

#include <cstdint>
#include <string>

#include "chart/song_entry.h"

constexpr int kRankEntries = 5;
constexpr int kPuzzleLevels = 3;
constexpr int kPuzzlesPerLevel = 8;

struct RankEntry {
  char name[4];
  int32_t score;
  int32_t exScore;
  uint8_t grade;
  uint8_t style;
  uint8_t speed;
  uint8_t object;
  uint8_t view;
  int32_t cool, great, good, bad, miss;
};

// The record decoded last: the working table (index 0 the best), the puzzle
// clear flags of the chart and the two spare progress bytes.
extern RankEntry g_ranking[kRankEntries];
extern uint8_t g_puzzleCleared[kPuzzleLevels][kPuzzlesPerLevel];
extern int8_t g_spareA;
extern int8_t g_spareB;

// Back to the start state: every entry, flag and spare byte 0.
void ResetRanking();

// A song's block into the working table; a block of another chart (its
// checksum differs) or without a record gives five "XXXX" entries.
void DecodeSongBlock(const uint8_t block[kRankingBlockSize], uint8_t checksum);
// The working table, the puzzle flags and the spare bytes into a song's block;
// the keys are draws of the program's generator.
void EncodeSongBlock(uint8_t block[kRankingBlockSize], uint8_t checksum);

// The place a new score takes in the working table: the first entry whose
// score is lower (an equal score ranks below the one already there);
// kRankEntries when it does not rank.
int RankPosition(int32_t score);
// Puts `entry` at `position` (0..4): the entries from there on move down one
// place and the last one drops out. Nothing happens for another position.
void InsertRankEntry(int position, const RankEntry& entry);

// Whether a record could be written at `recordName` (as RecordFileName gives
// it) now: the name is not empty, its folder exists and takes files, and a
// record already there may be replaced. Nothing is created or changed.
bool RecordWritable(const std::string& recordName, std::string* why = nullptr);
// Writes the 160 bytes of `block` as the record `recordName`: the old record
// keeps its bytes until the new ones are all on the disk (a temporary file in
// the same folder, flushed and renamed over it). False, with the reason in
// `why`, when nothing was written.
bool WriteRecordFile(const std::string& recordName, const uint8_t block[kRankingBlockSize],
                     std::string* why = nullptr);
