/*
 * Defines the song table and jukebox list; ResetSongTable overwrites every slot with a default and
 * zeroes both counts.
 */
#include "library/song_table.h"

SongEntry g_songTable[kMaxSongs + 1];
int32_t g_chartCount = 0;
Jukebox g_jukeboxes[kMaxJukeboxes];
int32_t g_jukeboxCount = 0;

void ResetSongTable() {
  for (SongEntry& e : g_songTable) e = SongEntry{};
  for (Jukebox& j : g_jukeboxes) j = Jukebox{};
  g_chartCount = 0;
  g_jukeboxCount = 0;
}
