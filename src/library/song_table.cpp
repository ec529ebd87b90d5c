#include "library/song_table.h"

SongEntry g_songTable[kMaxSongs + 1];
int32_t g_chartCount = 0;
Jukebox g_jukeboxes[kMaxJukeboxes];
int32_t g_jukeboxCount = 0;
