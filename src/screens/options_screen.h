// The option screens: "MAIN OPTION" (game rules, the song list's filters and
// order, records) and "SYSTEM OPTION" (display, sound and presentation, the
// key and joypad definitions, the timing offset and its calibration).
//
// Each row shows one text of a fixed list; Up and Down move the cursor,
// Enter, Space or Right step the value up and Left down, both wrapping (BGA
// SMALL, value 3, is stepped over). The screen works on copies and writes
// every row back to the settings when it is left by EXIT, Esc or one of its
// actions; "QZ.CFG" itself is written at the end of the run. The timing
// offset is written to its own file as soon as the screen is left with a
// new value.
#pragma once

#include <string>

constexpr int kMainOptions = 0;
constexpr int kSystemOptions = 1;

// Runs the options of `mode`. Returns 1 when the screen was left, 0 when the
// quit message came (the changes made on the screen are then dropped).
// "DEFINE KEYS", "CALIBRATE TIMING" and, with USEJOYPAD on, "DEFINE JOYPAD"
// run their screen and come back here; with USEJOYPAD off "DEFINE JOYPAD"
// leaves the screen.
int RunOptionsScreen(int mode);

// The way in from the music select (F1 main, F2 system): the title music
// plays only while the screen is open, and after the main options
// `rebuildList` (the screen flow's rebuild of the visible song list, whose
// filters and order may have changed) runs before the music stops. Returns
// as RunOptionsScreen; nothing is rebuilt after a quit.
int RunOptionsFromSelect(int mode, void (*rebuildList)());

// The rows, for the screen and its tests.
enum class OptionRowKind { kValue, kTimingOffset, kDefineKeys, kDefineJoypad, kCalibrate, kExit };
int OptionRowCount(int mode);
OptionRowKind OptionRowKindOf(int mode, int row);
// The text of a row at `value` ("SORT GENRE", "TIMING OFFSET +12 MS",
// "DEFINE KEYS").
std::string OptionRowText(int mode, int row, int value);
// The value a row steps to from `value` by `direction` (+1 or -1): value
// rows wrap (BGA steps over 3), the timing offset stops at -99 and +99,
// action rows keep theirs.
int StepOptionRow(int mode, int row, int value, int direction);
