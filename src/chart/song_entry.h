// One chart as the song list knows it: the header fields a scan reads, the
// checksum of its text and its ranking record. The chart loader takes one of
// these to know what it loads.
#pragma once

#include <cstdint>

#include "base/text.h"

constexpr int kRankingBlockSize = 160;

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
