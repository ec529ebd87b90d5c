/*
 * Reads a chart's text once to fill a song-list entry. Header words give the texts and numbers,
 * channel lines tell which features the chart uses, and every character feeds a weighted checksum.
 * ScanChartHeaderInto reads the file, passes the bytes to ScanChartText, then loads the ranking
 * record named by RecordFileName. CopySongEntry fills an entry from packed values instead, and the
 * Release functions free entry and jukebox texts.
 */
#include "library/header_scan.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/text.h"
#include "chart/chart.h"
#include "library/song_table.h"
#include "platform/files.h"

namespace {


// Whether any base-36 group of the data names a sample defined earlier.
bool NamesDefinedSample(const char* data, const std::vector<uint8_t>& defined) {
  // Data is read two characters at a time; a pair that parses negative or names a number without
  // an earlier #WAV is passed over.
  const size_t length = std::strlen(data);
  for (size_t offset = 0; offset < length; offset += 2) {
    const int value = ParseBase36Pair(data + offset);
    if (value >= 0 && value <= kMaxSampleNumber && defined[static_cast<size_t>(value)]) return true;
  }
  return false;
}

void ReadRanking(SongEntry& entry, const std::string& recordName) {
  // The 0xFF fill marks bytes with no record, so a missing name, an unresolvable path or a failed
  // read leaves the whole block 0xFF.
  std::memset(entry.ranking, 0xFF, sizeof entry.ranking);
  if (recordName.empty()) return;  // a chart without a record name has none
  std::string path;
  std::vector<uint8_t> data;
  if (!plat::ResolvePath(recordName, plat::FileKind::kFile, &path)) return;
  if (!plat::ReadWholeFile(path, &data, size_t{1} << 28)) return;
  // A short record keeps 0xFF where it has no bytes.
  std::memcpy(entry.ranking, data.data(), std::min(data.size(), sizeof entry.ranking));
}

}  // namespace

bool NameTakesRecord(const char* name) {
  const size_t n = std::strlen(name);
  if (n < 4 || name[n - 4] != '.' || (name[n - 3] != 'B' && name[n - 3] != 'b')) return false;
  // The two characters after the "b" belong to the name, not to a folder.
  for (size_t i = n - 2; i < n; ++i) {
    if (name[i] == '/' || name[i] == '\\') return false;
  }
  return true;
}

std::string RecordFileName(const char* folder, const char* name, const RecordPlace& place) {
  if (!NameTakesRecord(name)) return std::string();
  std::string path = place.ranking == 2 ? place.programDirectory + name : std::string(folder) + "\\" + name;
  // The last three characters, "bme" in "song.bme", become "QZR", giving "song.QZR";
  // NameTakesRecord has already made sure the name has them.
  path.replace(path.size() - 3, 3, "QZR");
  return path;
}

namespace {

void SetNumericDefaults(SongEntry& e) {
  e.playLevel = 3;
  e.judgeRank = 2;
  e.player = 1;
  e.hasMidi = e.bgmSounds = e.keySounds = e.bgaKind = e.sevenKey = 0;
  e.bpm = kDefaultTempo;
}

}  // namespace

bool ScanChartHeaderInto(SongEntry& e, const char* folder, const char* name, const RecordPlace& place) {
  // Defaults are set before the file is opened, so a chart that cannot be read still gets them
  // while its texts stay as they were.
  SetNumericDefaults(e);
  std::string path;
  std::vector<uint8_t> data;
  const std::string chart = std::string(folder) + "\\" + name;
  if (!plat::ResolvePath(chart, plat::FileKind::kFile, &path) || !plat::ReadWholeFile(path, &data)) return false;
  SetText(e.fileName, name);
  SetText(e.folder, folder);
  ScanChartText(e, data.data(), data.size());
  ReadRanking(e, RecordFileName(folder, name, place));
  return true;
}

void ScanChartText(SongEntry& e, const uint8_t* data, size_t size) {
  SetNumericDefaults(e);
  e.checksum = 0;
  ClearText(e.genre);
  ClearText(e.title);
  ClearText(e.artist);
  ClearText(e.stageFile);

  // Samples are counted as defined from their #WAV line on; every number a
  // chart can name counts, the ones past 575 too.
  std::vector<uint8_t> defined(kMaxSampleNumber + 1, 0);
  bool channelSeen[30] = {};
  bool tempoChanges = false;
  // The weight runs 1..5 and carries over from one line to the next, so the checksum depends on
  // character positions across the whole text.
  int weight = 1;
  uint8_t checksum = 0;

  ForEachLongLine(data, size, [&](const char* text) {
    for (const char* p = text; *p != 0; ++p) {
      // Each byte is taken as signed: "#A" at weights 1 and 2 adds 35 + 65*2 = 165, while a byte
      // 0xE3 counts as -29. The sum wraps modulo 256.
      checksum = static_cast<uint8_t>(checksum + static_cast<int8_t>(*p) * weight);
      if (++weight > 5) weight = 1;
    }
    if (text[0] != '#') return;
    // A '#' followed by a positive number marks a candidate channel line; any other '#' line is
    // read as a header word.
    if (ParseUnsignedInt(text + 1) > 0) {
      if (!IsChannelLine(text)) return;
      // The channel digits sit at positions 4 and 5: "#00211:0101" gives channel 11, with sample
      // data "0101" from position 7.
      const int channel = (text[4] - '0') * 10 + (text[5] - '0');
      const char* data7 = std::strlen(text) > 7 ? text + 7 : "";
      if ((channel >= 11 && channel <= 19) || (channel >= 21 && channel <= 29)) {
        channelSeen[channel] = true;
        // Key sounds count only when a key channel names a sample whose #WAV line came earlier in
        // the text.
        if (!e.keySounds && NamesDefinedSample(data7, defined)) e.keySounds = 1;
      } else if (channel == 1) {
        if (!e.bgmSounds && NamesDefinedSample(data7, defined)) e.bgmSounds = 1;
      } else if (channel == 4) {
        // Channel 04 sets kind 1 only while nothing is set yet, so a channel 07 seen earlier keeps
        // kind 2.
        if (e.bgaKind == 0) e.bgaKind = 1;
      } else if (channel == 7) {
        e.bgaKind = 2;
      } else if (channel == 3) {
        tempoChanges = true;
      }
      return;
    }
    const char* end = text + 1;
    while (*end != 0 && *end != ' ') ++end;
    std::string word(text + 1, end);
    ToUpperAscii(word.data());
    const char* value = end;
    while (*value == ' ') ++value;
    if (word == "GENRE") SetText(e.genre, value);
    else if (word == "TITLE") SetText(e.title, value);
    else if (word == "ARTIST") SetText(e.artist, value);
    else if (word == "STAGEFILE") SetText(e.stageFile, value);
    else if (word == "PLAYLEVEL") e.playLevel = static_cast<int8_t>(ParseSignedInt(value) & 0xFF);
    else if (word == "RANK") e.judgeRank = static_cast<int8_t>(ParseSignedInt(value) & 0xFF);
    else if (word == "PLAYER") e.player = static_cast<int8_t>(ParseSignedInt(value) & 0xFF);
    else if (word == "BPM") {
      // A value that is no tempo (none, 0, more than a float holds) gives the default.
      if (!ParseTempo(value, &e.bpm)) e.bpm = kDefaultTempo;
    } else if (word == "MIDIFILE") e.hasMidi = 1;
    else if (word.compare(0, 3, "WAV") == 0) {
      const int index = ParseBase36Pair(word.c_str() + 3);
      if (index >= 0) defined[static_cast<size_t>(index)] = 1;
    } else if (word.compare(0, 3, "BMP") == 0) {
      if (e.bgaKind == 0) e.bgaKind = 1;
    }
  });

  e.checksum = checksum;
  if (tempoChanges) e.bpm = -e.bpm;
  // Any note on channel 18, 19, 28 or 29 marks the chart as seven-key.
  if (channelSeen[18] || channelSeen[19] || channelSeen[28] || channelSeen[29]) e.sevenKey = 1;
}

bool ScanChartHeader(int index, const char* folder, const char* name, const RecordPlace& place) {
  // Index kMaxSongs is accepted; it is the table's extra slot after the last chart.
  if (index < 0 || index > kMaxSongs) return false;
  return ScanChartHeaderInto(g_songTable[index], folder, name, place);
}

void CopySongEntry(SongEntry& d, const char* fileName, const char* folder, const char* genre, const char* title,
                   const char* artist, const char* stageFile, uint32_t bytes0to3, uint32_t bytes4to7, float bpm) {
  SetText(d.fileName, fileName);
  SetText(d.folder, folder);
  SetText(d.genre, genre);
  SetText(d.title, title);
  SetText(d.artist, artist);
  SetText(d.stageFile, stageFile);
  // Lowest byte first: bytes0to3 = 0x00010207 gives level 7, rank 2, player 1 and no MIDI.
  d.playLevel = static_cast<int8_t>(bytes0to3 & 0xFF);
  d.judgeRank = static_cast<int8_t>((bytes0to3 >> 8) & 0xFF);
  d.player = static_cast<int8_t>((bytes0to3 >> 16) & 0xFF);
  d.hasMidi = static_cast<uint8_t>(bytes0to3 >> 24);
  d.bgmSounds = static_cast<uint8_t>(bytes4to7 & 0xFF);
  d.keySounds = static_cast<uint8_t>((bytes4to7 >> 8) & 0xFF);
  d.bgaKind = static_cast<uint8_t>((bytes4to7 >> 16) & 0xFF);
  d.sevenKey = static_cast<uint8_t>(bytes4to7 >> 24);
  d.bpm = bpm;
}

namespace {
// Swapping with a fresh empty HeapText hands the old contents to the temporary, which frees them
// when it is destroyed.
void Release(HeapText& t) { HeapText().swap(t); }
}  // namespace

void ReleaseEntryTexts(SongEntry& e) {
  for (HeapText* t : {&e.fileName, &e.folder, &e.genre, &e.title, &e.artist, &e.stageFile}) Release(*t);
}

void ReleaseSongTexts() {
  for (Jukebox& j : g_jukeboxes) {
    Release(j.name);
    Release(j.path);
  }
  for (int i = 0; i < kMaxSongs; ++i) ReleaseEntryTexts(g_songTable[i]);
}
