#include "library/song_list.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "base/encoding.h"
#include "base/text.h"
#include "platform/files.h"

int32_t g_loadedJukebox = kNoJukebox;
int32_t g_visible[kMaxSongs + 1];
int32_t g_visibleCount = 0;
uint8_t g_singleChartMode = 0;

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// `folder` and `name` joined by one separator.
std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return IsSeparator(folder.back()) ? folder + name : folder + "/" + name;
}

// The folder without its trailing separators (the root stays the root).
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  return path;
}

// Files (not folders) of `folder` matching `pattern`, in listing order.
std::vector<std::string> FilesMatching(const std::string& folder, const char* pattern) {
  std::vector<plat::DirEntry> entries;
  std::vector<std::string> files;
  if (!plat::ListDir(Join(folder, pattern), &entries)) return files;
  for (const plat::DirEntry& e : entries) {
    if (!e.isDir) files.push_back(e.name);
  }
  return files;
}

// Subfolders of `folder` whose names do not begin with '.', in listing order.
std::vector<std::string> SubfoldersOf(const std::string& folder) {
  std::vector<plat::DirEntry> entries;
  std::vector<std::string> folders;
  if (!plat::ListDir(Join(folder, "*.*"), &entries)) return folders;
  for (const plat::DirEntry& e : entries) {
    if (e.isDir && !e.name.empty() && e.name[0] != '.') folders.push_back(e.name);
  }
  return folders;
}

bool HasCharts(const std::string& folder) {
  return !FilesMatching(folder, "*.bms").empty() || !FilesMatching(folder, "*.bme").empty();
}

void AppendJukebox(const std::string& name, const std::string& path) {
  Jukebox& j = g_jukeboxes[g_jukeboxCount++];
  SetText(j.name, JukeboxName(name).c_str());
  SetText(j.path, path.c_str());
}

// The jukeboxes of one root folder: the root itself when it has song
// folders, then each of its subfolders that has some.
void AddRootJukeboxes(const std::string& root, const std::string& defaultName) {
  const std::string r = WithoutTrailingSeparators(root);
  // The caller keeps at least one slot free for this first one.
  if (FolderHoldsSongs(r, ".")) AppendJukebox(defaultName, r);
  for (const std::string& sub : SubfoldersOf(r)) {
    if (g_jukeboxCount >= kMaxJukeboxes) return;
    if (!FolderHoldsSongs(r, sub)) continue;
    AppendJukebox(sub, Join(r, sub));
  }
}

bool BytesGreater(const std::string& a, const std::string& b) {
  // Unsigned bytes compared in turn, as the list has always been sorted.
  return std::strcmp(a.c_str(), b.c_str()) > 0;
}

// The exchange sort of the lists: each position against every later one,
// exchanged whenever the earlier is greater.
template <typename T, typename Greater>
void ExchangeSort(T* items, int from, int to, Greater greater) {
  for (int i = from; i < to - 1; ++i) {
    for (int j = i + 1; j < to; ++j) {
      if (greater(items[i], items[j])) std::swap(items[i], items[j]);
    }
  }
}

bool Passes(const SongEntry& e, int filter, int filter2) {
  if (filter == kFilterOnePlayer && e.player > 1) return false;
  if (filter == kFilterTwoPlayers && e.player == 1) return false;
  if (filter2 == kKeysFive && e.sevenKey == 1) return false;
  if (filter2 == kKeysSeven && e.sevenKey == 0) return false;
  return true;
}

int TempoKey(const SongEntry& e) { return static_cast<int>(std::fabs(e.bpm)); }

// Whether visible chart a goes after b under the sort.
bool SortsAfter(int sort, const SongEntry& a, const SongEntry& b) {
  switch (sort) {
    case kSortName: return BytesGreater(a.title, b.title);
    case kSortLevel: return a.playLevel > b.playLevel;
    case kSortArtist: return BytesGreater(a.artist, b.artist);
    case kSortTempo: return TempoKey(a) > TempoKey(b);
    case kSortGenre: return BytesGreater(a.genre, b.genre);
    default: return false;
  }
}

// A chart that could not be read shows its own file name and nothing of the
// chart that held the slot before.
void MarkUnreadable(SongEntry& e, const std::string& folder, const std::string& name) {
  SetText(e.fileName, name.c_str());
  SetText(e.folder, folder.c_str());
  for (HeapText* t : {&e.genre, &e.title, &e.artist, &e.stageFile}) ClearText(*t);
  e.checksum = 0;
  std::memset(e.ranking, 0xFF, sizeof e.ranking);
}

}  // namespace

std::string JukeboxName(std::string_view folderName) {
  std::string name(folderName);
  // A name in a Windows code page has double-byte characters whose second
  // byte may read as a small letter: such a byte stays as it is.
  const bool codePage = !IsValidUtf8(name);
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (codePage && c >= 0x81) {
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      name[i] = static_cast<char>(c - 32);
    }
  }
  return name;
}

void ResetSongList() {
  g_loadedJukebox = kNoJukebox;
  for (int32_t& v : g_visible) v = 0;
  g_visibleCount = 0;
  g_singleChartMode = 0;
}

bool FolderHoldsSongs(const std::string& base, const std::string& sub) {
  const std::string folder = Join(base, sub);
  for (const std::string& songFolder : SubfoldersOf(folder)) {
    if (HasCharts(Join(folder, songFolder))) return true;
  }
  return false;
}

std::string JukeboxDefaultName(std::string_view path) {
  size_t end = path.size();
  while (end > 0 && IsSeparator(path[end - 1])) --end;
  size_t start = end;
  while (start > 0 && !IsSeparator(path[start - 1])) --start;
  return start == end ? std::string(".") : std::string(path.substr(start, end - start));
}

bool BuildJukeboxList(const std::string& programDirectory, const std::vector<std::string>& paths) {
  for (Jukebox& j : g_jukeboxes) j = Jukebox{};
  g_jukeboxCount = 0;
  AddRootJukeboxes(programDirectory, kDefaultJukeboxName);
  for (const std::string& path : paths) {
    if (g_jukeboxCount >= kMaxJukeboxes) break;
    AddRootJukeboxes(path, JukeboxDefaultName(path));
  }
  if (g_jukeboxCount == 0) return false;
  const int first = g_jukeboxes[0].name == kDefaultJukeboxName ? 1 : 0;
  ExchangeSort(g_jukeboxes, first, g_jukeboxCount,
               [](const Jukebox& a, const Jukebox& b) { return BytesGreater(a.name, b.name); });
  return true;
}

bool SetUpSingleChart(std::string path, const std::string& programDirectory, const RecordPlace& place) {
  for (Jukebox& j : g_jukeboxes) j = Jukebox{};
  g_jukeboxCount = 0;
  AppendJukebox(kSingleJukeboxName, programDirectory);
  g_chartCount = 1;
  g_singleChartMode = 1;
  if (!path.empty() && path.front() == '"') {
    path.erase(0, 1);
    if (!path.empty() && path.back() == '"') path.pop_back();
  }
  size_t cut = path.size();
  while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
  // A bare name lies in the current folder; the root keeps its separator.
  const std::string folder = cut == 0 ? "." : cut == 1 ? path.substr(0, 1) : path.substr(0, cut - 1);
  const std::string name = path.substr(cut);
  if (name.empty() || !ScanChartHeaderInto(g_songTable[0], folder.c_str(), name.c_str(), place)) {
    g_singleChartMode = 0;
    g_jukeboxCount = 0;
    g_chartCount = 0;
    return false;
  }
  return true;
}

int ScanJukebox(int index, const RecordPlace& place, int filter, int filter2, int sort,
                const ScanProgress& progress) {
  if (g_singleChartMode || index < 0 || index >= g_jukeboxCount) return 0;
  g_chartCount = 0;
  const std::string root = g_jukeboxes[index].path;
  bool going = true;
  for (const std::string& sub : SubfoldersOf(root)) {
    if (!going || g_chartCount >= kMaxSongs) break;
    const std::string folder = Join(root, sub);
    // A folder's .bms charts come before its .bme charts.
    for (const char* pattern : {"*.bms", "*.bme"}) {
      for (const std::string& name : FilesMatching(folder, pattern)) {
        if (!going || g_chartCount >= kMaxSongs) break;
        SongEntry& e = g_songTable[g_chartCount];
        if (!ScanChartHeaderInto(e, folder.c_str(), name.c_str(), place)) MarkUnreadable(e, folder, name);
        ++g_chartCount;
        if (progress) going = progress(g_chartCount, folder);
      }
    }
  }
  g_loadedJukebox = index;
  RefreshVisibleList(filter, filter2, sort);
  return 1;
}

void RefreshVisibleList(int filter, int filter2, int sort) {
  g_visibleCount = 0;
  for (int k = 0; k < g_chartCount && k < kMaxSongs; ++k) {
    if (Passes(g_songTable[k], filter, filter2)) g_visible[g_visibleCount++] = k;
  }
  SongEntry& pseudo = g_songTable[g_chartCount];
  for (HeapText* t : {&pseudo.folder, &pseudo.fileName, &pseudo.genre, &pseudo.artist}) ClearText(*t);
  SetText(pseudo.title, g_visibleCount > 0 ? kRandomSelectTitle : kNoMusicTitle);
  pseudo.bpm = 0.0f;
  pseudo.player = -1;
  g_visible[g_visibleCount] = g_chartCount;
  if (g_visibleCount >= 2 && sort != kSortNone) {
    ExchangeSort(g_visible, 0, g_visibleCount,
                 [sort](int32_t a, int32_t b) { return SortsAfter(sort, g_songTable[a], g_songTable[b]); });
  }
}

int RandomVisibleSong(int r) {
  if (g_visibleCount <= 0) return -1;
  return g_visible[r % g_visibleCount];
}

bool HasRankedScore(const SongEntry& e) {
  const uint8_t key = e.ranking[6];
  return static_cast<uint8_t>(e.ranking[1] ^ key) == e.checksum && (e.ranking[7] ^ key) == 55;
}
