// The title: the main menu and, on the same screen, the game style of the
// plays that follow; F1 switches skins.
#pragma once

#include <cstdint>

// What the title returns: the menu entry chosen, or the quit message.
enum TitleChoice : int {
  kTitleFreePlay = 0,  // "FREE PLAY" ("SINGLE PLAY" with a chart on the command line)
  kTitleCourse = 1,
  kTitlePuzzle = 2,
  kTitleOption = 3,
  kTitleSystem = 4,
  kTitleExit = 5,
  kTitleQuit = -1,  // the quit message came: never a menu choice
};
constexpr int kTitleEntries = 6;
constexpr int kGameStyles = 5;

struct TitleState {
  int8_t cursor;  // 0..5, kept while the program runs
};
extern TitleState g_title;

// Back to the start state: the cursor on the first entry.
void ResetTitle();

// The style's place in the menu (0..4) for a STYLE value 0..7, and back.
int StyleMenuIndex(int style);
int StyleOfMenuIndex(int index);

// Runs the title until an entry is chosen (Enter or Space; Esc twice from
// anywhere is EXIT) or the quit message comes. The style chosen with the
// left and right keys is stored in STYLE when the screen ends.
TitleChoice RunTitle(bool singleChart);
