// Finding charts: the jukebox list, the scan of one jukebox into the song
// table, and the visible list the music select shows.
//
// A jukebox is a folder whose subfolders (the song folders) hold charts. The
// list is built once at start-up from the program folder and the PATH
// folders; choosing a jukebox scans the charts of its song folders (their
// headers and ranking records) into the song table, which is then filtered
// and sorted into the visible list, closed by one pseudo-entry: "RANDOM
// SELECT", or "NO MUSIC" when nothing is visible. A chart given on the
// command line bypasses all of it (single-chart mode).
//
// Settings come in as values (FILTER, FILTER2, SORT, PATH, the ranking
// place); nothing here reads them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/song_entry.h"
#include "library/header_scan.h"
#include "library/song_table.h"

constexpr int32_t kNoJukebox = 999;  // the loaded jukebox before any scan
constexpr const char* kDefaultJukeboxName = "-DEFAULT-";
constexpr const char* kSingleJukeboxName = "-SINGLE-";
constexpr const char* kRandomSelectTitle = "RANDOM SELECT";
constexpr const char* kNoMusicTitle = "NO MUSIC";

// FILTER: 0 all, 1 one player only, 2 two players only.
enum SongFilter : int { kFilterAll = 0, kFilterOnePlayer = 1, kFilterTwoPlayers = 2 };
// FILTER2: 0 all, 1 five keys only, 2 seven keys only.
enum KeyFilter : int { kKeysAll = 0, kKeysFive = 1, kKeysSeven = 2 };
// SORT: 0 scan order, 1 title, 2 level, 3 artist, 4 tempo, 5 genre.
enum SongSort : int { kSortNone = 0, kSortName, kSortLevel, kSortArtist, kSortTempo, kSortGenre };

// The jukebox whose charts are in the song table (kNoJukebox: none yet).
extern int32_t g_loadedJukebox;
// Visible list: song-table indices in display order, then the pseudo-entry's
// index at position g_visibleCount.
extern int32_t g_visible[kMaxSongs + 1];
extern int32_t g_visibleCount;
// Set while one chart from the command line is the whole song list.
extern uint8_t g_singleChartMode;

// Back to the start state: no jukebox loaded, nothing visible, not single.
void ResetSongList();

// Whether base/sub has a song folder: a subfolder (not beginning with '.')
// holding a .bms or .bme file (any letter case). False when it cannot be listed.
bool FolderHoldsSongs(const std::string& base, const std::string& sub);

// The jukebox name a root folder gets: its last folder's name, "/" and "\"
// both separating folders, a trailing separator ignored; "." for a path that
// names no folder at all.
std::string JukeboxDefaultName(std::string_view path);

// The name a jukebox folder is listed under: its letters a to z in capitals
// (in a name of a Windows code page, the second bytes of its double-byte
// characters stay as they are).
std::string JukeboxName(std::string_view folderName);

// Builds the jukebox list: the program folder (name "-DEFAULT-") when it has
// song folders itself, each of its subfolders that has song folders (named
// after the subfolder), then the same for every PATH folder in order, at most
// 256 jukeboxes; names upper-cased, then sorted by their bytes with
// "-DEFAULT-" kept first. False when no jukebox was found.
bool BuildJukeboxList(const std::string& programDirectory, const std::vector<std::string>& paths);

// Single-chart mode for the chart `path` from the command line (a pair of
// enclosing double quotes is taken off): one jukebox "-SINGLE-" at the
// program folder and the chart's header in slot 0. When it cannot be read,
// the mode is off again and both tables are empty. Returns whether it was read.
bool SetUpSingleChart(std::string path, const std::string& programDirectory, const RecordPlace& place);

// Told after each chart of a scan: how many have been scanned so far and the
// song folder being read. Returning false stops the scan there.
using ScanProgress = std::function<bool(int scanned, const std::string& folder)>;

// Scans jukebox `index` into the song table: for each song folder in
// listing order its .bms charts, then its .bme charts, at most 512 in all;
// a chart that cannot be read keeps its slot, with its file name and empty
// texts. Then the visible list is rebuilt. Returns 0 without scanning in
// single-chart mode or for an index outside the list, else 1.
int ScanJukebox(int index, const RecordPlace& place, int filter, int filter2, int sort,
                const ScanProgress& progress = {});

// Rebuilds the visible list from the song table by FILTER, FILTER2 and SORT
// and prepares the pseudo-entry after the last chart.
void RefreshVisibleList(int filter, int filter2, int sort);

// The song-table index RANDOM SELECT takes for the random number `r`
// (0..32767): the visible chart at r modulo the visible count; -1 when
// nothing is visible.
int RandomVisibleSong(int r);

// Whether the entry's record holds a ranked score (its header matches the
// chart's checksum and says that the first entry has a score), without
// decoding the entries.
bool HasRankedScore(const SongEntry& entry);
