// Top-five rankings and the 160-byte scrambled record they are kept in.
#pragma once

#include <cstdint>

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
