// The sound configuration "QZSOUND.CFG": which files the menus' system sounds
// come from. Read once at start-up from the program folder; each key's file
// goes into its own slot above the chart's, so releasing a chart never
// touches them.
#pragma once

constexpr const char* kSoundConfigFile = "QZSOUND.CFG";

// The keys in the order of their slots, 577 (TITLEMUSIC) to 586 (RESULTCHECK).
extern const char* const kSystemSoundKeys[10];

// The file written when there is none: every key without a file name.
extern const char* const kSoundConfigTemplate;

// Reads "QZSOUND.CFG" from the current folder and loads each named file into
// its key's slot (a key given twice: the second file wins; failures leave the
// slot empty and are not reported), then builds the silence in slot 587.
// When the file is missing, writes the template instead and loads nothing.
// Always 0.
int LoadSystemSounds();
