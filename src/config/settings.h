// The main settings file "QZ.CFG" and the program-wide record it fills.
//
// Read once at start-up, changed by the option and music select screens,
// written back at the normal end. Fields carry the names of their keys in the
// file; the three keys that begin with a digit are spelt with the digits last
// (COLOR256 is "256COLOR", PLAY2 is "2PLAY", BUFFERS3 is "3BUFFERS").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kKeySlots = 18;          // KEYCODE / JOYCODE slots, nine per player
constexpr int kMaxPaths = 56;          // PATH lines kept; further ones are ignored
constexpr size_t kFaceNameSize = 64;   // LFONT / SFONT: at most 63 characters
constexpr int32_t kJoyNone = 999;      // JOYCODE: no control assigned
constexpr const char* kSettingsFile = "QZ.CFG";

struct Settings {
  int8_t STYLE;
  int8_t COLOR256;
  int8_t WINDOW;
  int8_t SOUND44K;
  int8_t COMBO;
  int8_t FILTER;
  int8_t FILTER2;
  int8_t SORT;
  int8_t GAUGE;
  int8_t BGA;
  int8_t IGNOREMISS;
  int8_t IGNORECOOL;
  int8_t BLACKSCR;
  int8_t RANKING;
  int8_t BACKGROUND;
  int8_t TEMPO;
  int8_t JUDGEMSG;
  int8_t EFFECTPOS;
  int8_t GUIDE;
  int8_t GAUGELEVEL;
  int8_t TITLESKIP;
  int8_t CURSKIN;
  int8_t NOTEFORM;
  int8_t SPEED;
  int8_t OBJECT;
  int8_t VIEW;
  int8_t AUTOPLAY;
  int8_t REPLAY;
  int8_t PLAY2;
  int8_t BATTLE;
  int8_t NONSTOP;
  int32_t FREESPD;
  uint8_t KEYCODE[kKeySlots];
  int32_t JOYCODE[kKeySlots];
  int8_t SLEEP;
  int8_t SCREENSKIP;
  int8_t BUFFERS3;
  int8_t USESYSMEM;
  int8_t FLIP;
  int8_t WAIT;
  int8_t WAVLOAD;
  int32_t MAXFPS;
  int8_t USEJOYPAD;
  char DEFNAME[4];  // exactly four characters, no terminator
  int32_t SPDCHANGE;
  int8_t KOREAN;
  char LFONT[kFaceNameSize];
  char SFONT[kFaceNameSize];
  std::string PATH[kMaxPaths];  // song folders, each kept whole, however long
  int32_t pathCount;
};

extern Settings g_settings;

// Every key at its default (what a missing file gives).
void ResetSettings(Settings& s);

// Applies the text of a settings file to `s` (which keeps what the text does
// not set). Never fails: unknown keys and malformed lines are ignored, values
// out of range take the key's fallback.
void ApplySettingsText(Settings& s, const uint8_t* data, size_t size);

// The file's text for `s`, in the key order of the file, lines ending in CR LF
// as the game has always written them.
std::string FormatSettings(const Settings& s);

// Whether `key` (any letter case) is a key of the settings file.
bool IsSettingsKey(const char* key);

// Sets the defaults, then reads "QZ.CFG" from the current folder (the program
// folder). False when it could not be opened; `why` then says why, or is
// empty when there is no such file (a first start).
bool ReadSettings(std::string* why = nullptr);
// Writes "QZ.CFG" into the current folder; nothing is written (and false
// returned, with the reason in `why`) when the file cannot be created.
bool WriteSettings(std::string* why = nullptr);
