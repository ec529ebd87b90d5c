// The tables of song entries: the song table and the jukebox list.
#pragma once

#include <cstdint>

#include "base/text.h"
#include "chart/song_entry.h"

constexpr int kMaxSongs = 512;           // charts in the song table; one more slot for the pseudo-entry
constexpr int kMaxJukeboxes = 256;
constexpr int kCourseStages = 5;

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

// Back to the start state: both tables empty, their texts freed.
void ResetSongTable();
