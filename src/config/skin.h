// Skins: small text files ("*.qsk") in the program folder that name the
// pictures and colours of the menus, the loading screen and the play screen.
//
// The skin list is built once at start-up; the chosen skin (the CURSKIN
// setting, an index into the list) fills the element table, which every
// screen asks for its picture names and menu colours. Only names are kept
// here: loading the pictures is the screens' business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kMaxSkins = 50;  // entry 0 and at most 49 files
constexpr const char* kDefaultSkinName = "DEFAULT.QSK";

// The picture elements, in the order of their keys.
enum SkinPicture : int {
  kSkinTitle,    // TITLE: title and option screens
  kSkinSelect,   // SELECT: music select
  kSkinCSelect,  // CSELECT: course select
  kSkinResult,   // RESULT
  kSkinResult2,  // RESULT2
  kSkinBStyle,   // BSTYLE: play sheet of the five keys
  kSkin7Style,   // 7STYLE: play sheet of the seven keys
  kSkinSStyle,   // SSTYLE: play sheet of the scan style
  kSkinLStyle,   // LSTYLE: the listen screen
  kSkinFont,     // FONT: the first bitmap font
  kSkinFont2,    // FONT2: the second bitmap font
  kSkinLoad,     // LOAD: the loading screen
  kSkinBackgr,   // BACKGR: the play background
};
constexpr int kSkinPictures = 13;

// The colour elements (Windows colour references, 0x00BBGGRR).
enum SkinColour : int {
  kSkinFontColour,   // FONTCOLOR: menu text
  kSkinComColour,    // COMCOLOR: second menu text colour
  kSkinClearColour,  // CLEARCOLOR: charts with a ranked score
};
constexpr int kSkinColours = 3;

struct SkinList {
  std::string names[kMaxSkins];  // upper case; entry 0 is always "DEFAULT.QSK"
  int8_t count;                  // at least 1
};

struct Skin {
  std::string pictures[kSkinPictures];
  uint32_t colours[kSkinColours];
};

extern SkinList g_skinList;
extern Skin g_skin;

// The keys of the elements in table order (pictures, then colours).
extern const char* const kSkinKeys[kSkinPictures + kSkinColours];

// Every element at its default ("title.pic", ..., white, yellow, cyan).
void ResetSkin(Skin& skin);
// The list holds only "DEFAULT.QSK"; the element table its defaults.
void ResetSkins();

// Builds the list from file names in the order a folder listing gives them:
// entry 0 "DEFAULT.QSK", then each name upper-cased, a default.qsk in any
// case taking no entry of its own, until 50 entries.
void BuildSkinList(SkinList& list, const std::vector<std::string>& fileNames);
// The same from the "*.qsk" files of the current folder (any letter case).
void ListSkins();

// Applies a skin file's text to `skin` (which keeps what the text does not
// set). A picture name is taken only when `exists` says that file can be
// opened; colours are six hex digits RRGGBB (missing digits read as 0).
void ApplySkinText(Skin& skin, const uint8_t* data, size_t size, bool (*exists)(const std::string& name));
// Resets the element table, then reads the skin file (names relative to the
// current folder). False when it cannot be opened: the defaults stay.
bool ReadSkin(const std::string& fileName);
// The skin of list entry `index` (CURSKIN); an index outside the list names
// no file, so the defaults apply.
bool ReadSkinOfList(int index);

// The name of the next skin after `index` in the list, wrapping to 0.
int NextSkinIndex(int index);
