// The sound configuration "QZSOUND.CFG": which files the menus' system sounds
// come from. Read once at start-up from the program folder.
#pragma once

#include <string>
#include <vector>

constexpr const char* kSoundConfigFile = "QZSOUND.CFG";

// The keys in the order of their slots, 577 (TITLEMUSIC) to 586 (RESULTCHECK).
extern const char* const kSystemSoundKeys[10];

// The file written when there is none: every key without a file name.
extern const char* const kSoundConfigTemplate;

// One line of the file that names a key: the key's index in
// kSystemSoundKeys and the rest of the line (empty: no sound).
struct SoundConfigLine {
  int key;
  std::string fileName;
};

// Reads "QZSOUND.CFG" from the current folder: the lines that name a key, in
// the file's order (a key may come twice). False when the file is missing;
// the template is written in its place then.
bool ReadSoundConfig(std::vector<SoundConfigLine>* lines);
