// One chart as the song list knows it, and the tables of such entries.
#pragma once

#include <cstdint>

#include "chart/text.h"

constexpr int kRankingBlockSize = 160;
constexpr int kMaxSongs = 512;           // charts in the song table; one more slot for the pseudo-entry
constexpr int kMaxJukeboxes = 256;
constexpr int kCourseStages = 5;

struct SongEntry {
  HeapText fileName;   // chart file name without folder
  HeapText folder;     // folder as given to the header scan
  HeapText genre;
  HeapText title;
  HeapText artist;
  HeapText stageFile;
  int8_t playLevel;
  int8_t judgeRank;
  int8_t player;       // 1 single, 2 couple, 3 double; -1 the pseudo-entry
  uint8_t hasMidi;
  uint8_t bgmSounds;
  uint8_t keySounds;
  uint8_t bgaKind;     // 0 no images, 1 #BMP or channel 04, 2 channel 07
  uint8_t sevenKey;
  float bpm;           // negative: the chart changes tempo; magnitude = start tempo
  uint8_t checksum;
  uint8_t ranking[kRankingBlockSize];
};

struct Jukebox {
  HeapText name;
  HeapText path;
};

// The song table: up to 512 charts in scan order and the slot after the last
// one for the pseudo-entry.
extern SongEntry g_songTable[kMaxSongs + 1];
extern int32_t g_chartCount;
extern Jukebox g_jukeboxes[kMaxJukeboxes];
extern int32_t g_jukeboxCount;
