/*
 * Keeps the skin list and the current element table. BuildSkinList fills the list from file names
 * with entry 0 fixed, and ListSkins feeds it the folder's "*.qsk" names. ReadSkinOfList turns a
 * CURSKIN index into ReadSkin of that name. ReadSkin resets the table to the defaults before
 * parsing, so a skin overrides only the keys it names and a failed read leaves the defaults. Lines
 * are matched against kSkinKeys by index, so that table's order must stay in step with the
 * SkinPicture and SkinColour enums and with both default tables.
 */
#include "config/skin.h"

#include <cstring>

#include "base/text.h"
#include "platform/files.h"

const char* const kSkinKeys[kSkinPictures + kSkinColours] = {
    "TITLE",  "SELECT", "CSELECT", "RESULT", "RESULT2", "BSTYLE",    "7STYLE",   "SSTYLE",
    "LSTYLE", "FONT",   "FONT2",   "LOAD",   "BACKGR",  "FONTCOLOR", "COMCOLOR", "CLEARCOLOR",
};

namespace {

const char* const kDefaultPictures[kSkinPictures] = {
    "title.pic",    "select.pic",   "select.pic", "result.pic", "result.pic", "screen-b.pic", "screen-7.pic",
    "screen-m.pic", "listen.pic",   "font.pic",   "font2.pic",  "loading.pic", "backgr.bmp",
};
// White, yellow (red and green), cyan (green and blue).
constexpr uint32_t kDefaultColours[kSkinColours] = {0xFFFFFF, 0x00FFFF, 0xFFFF00};

constexpr size_t kKeyWordSize = 16;  // longer first words are no key

// RRGGBB as a colour reference: blue in bits 16..23, red in bits 0..7.
uint32_t ReadColour(const char* value) {
  // Each pair of hex digits fills one byte, with red in the low byte: "FF0080" gives parts 0xFF,
  // 0x00 and 0x80 and the result 0x8000FF, while "FF" alone gives 0x0000FF.
  uint32_t parts[3];
  const size_t length = std::strlen(value);
  for (size_t i = 0; i < 3; ++i) {
    // Past the end of a short value a component reads as 0.
    const int16_t v = 2 * i < length ? ParseHexPair(value + 2 * i) : 0;
    // A negative result from ParseHexPair counts as 0 instead of spoiling the whole colour.
    parts[i] = v < 0 ? 0 : static_cast<uint32_t>(v);
  }
  return parts[2] << 16 | parts[1] << 8 | parts[0];
}

bool PictureExists(const std::string& name) {
  std::string path;
  // An empty name is refused without asking the platform.
  return !name.empty() && plat::ResolvePath(name, plat::FileKind::kImage, &path);
}

Skin DefaultSkin() {
  Skin skin;
  ResetSkin(skin);
  return skin;
}

SkinList DefaultSkinList() {
  SkinList list;
  BuildSkinList(list, {});
  return list;
}

}  // namespace

// Both start as a program with no skin files has them.
SkinList g_skinList = DefaultSkinList();
Skin g_skin = DefaultSkin();

void ResetSkin(Skin& skin) {
  for (int i = 0; i < kSkinPictures; ++i) skin.pictures[i] = kDefaultPictures[i];
  for (int i = 0; i < kSkinColours; ++i) skin.colours[i] = kDefaultColours[i];
}

void ResetSkins() {
  BuildSkinList(g_skinList, {});
  ResetSkin(g_skin);
}

void BuildSkinList(SkinList& list, const std::vector<std::string>& fileNames) {
  // Every slot is cleared first, so names from an earlier build that lie past the new count cannot
  // linger.
  for (std::string& name : list.names) name.clear();
  list.names[0] = kDefaultSkinName;
  list.count = 1;
  for (const std::string& file : fileNames) {
    // Files beyond the 49th are dropped, so count never exceeds kMaxSkins.
    if (list.count >= kMaxSkins) break;
    std::string upper = file;
    ToUpperAscii(upper.data());
    // A default.qsk in any case is entry 0 already.
    if (upper == kDefaultSkinName) continue;
    list.names[list.count++] = upper;
  }
}

void ListSkins() {
  std::vector<plat::DirEntry> entries;
  std::vector<std::string> names;
  if (plat::ListDir("*.qsk", &entries)) {
    for (const plat::DirEntry& e : entries) {
      if (!e.isDir) names.push_back(e.name);
    }
  }
  BuildSkinList(g_skinList, names);
}

void ApplySkinText(Skin& skin, const uint8_t* data, size_t size, bool (*exists)(const std::string& name)) {
  ForEachLongLine(data, size, [&](const char* text) {
    while (*text == ' ') ++text;
    char key[kKeyWordSize];
    const size_t keyLength = static_cast<size_t>(ReadWord(text, key, sizeof key) - 1);
    // A reported length of 15 or more means the word filled the buffer, so it is no key and the
    // line is skipped.
    if (keyLength >= sizeof key - 1) return;
    ToUpperAscii(key);
    // The value starts right after the key word in the original text and keeps its letter case,
    // since only the copy in key was upper-cased.
    const char* value = text + keyLength;
    while (*value == ' ') ++value;
    for (int k = 0; k < kSkinPictures + kSkinColours; ++k) {
      if (std::strcmp(key, kSkinKeys[k]) != 0) continue;
      if (k < kSkinPictures) {
        // A picture that cannot be found leaves the element as it was.
        if (exists(value)) skin.pictures[k] = value;
      } else {
        skin.colours[k - kSkinPictures] = ReadColour(value);
      }
      // Only one key can match a line; a later line with the same key overwrites this element.
      return;
    }
  });
}

bool ReadSkin(const std::string& fileName) {
  ResetSkin(g_skin);
  std::string path;
  std::vector<uint8_t> data;
  if (fileName.empty() || !plat::ResolvePath(fileName, plat::FileKind::kFile, &path) ||
      !plat::ReadWholeFile(path, &data, size_t{16} << 20)) {
    return false;
  }
  ApplySkinText(g_skin, data.data(), data.size(), &PictureExists);
  return true;
}

bool ReadSkinOfList(int index) {
  // An index outside the list still resets the table, so the caller gets the defaults, as with an
  // unreadable file.
  if (index < 0 || index >= g_skinList.count) {
    ResetSkin(g_skin);
    return false;
  }
  return ReadSkin(g_skinList.names[index]);
}

int NextSkinIndex(int index) {
  const int next = index + 1;
  // With three entries, index 1 gives 2, index 2 wraps to 0, and a negative index such as -5 also
  // gives 0.
  return next >= g_skinList.count || next < 0 ? 0 : next;
}
