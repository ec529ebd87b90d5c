// The music select: the visible list of the loaded jukebox (or the list of
// jukeboxes), the header and the top-five ranking of the highlighted chart,
// the play options on single keys, and the choice of a chart.
#pragma once

#include <cstdint>

enum MusicSelectMode : int {
  kSelectFree = 0,     // free choice with the option hotkeys
  kSelectStage = 1,    // a course stage: no option hotkeys, F1/F2 ignored
  kSelectJukebox = 2,  // a jukebox only: opens on the jukebox list
};

enum MusicSelectResult : int {
  kSelectBack = 0,     // Esc: back to the title
  kSelectChosen = 1,   // a chart (mode 2: a jukebox); the chart is g_run.selectedSong
  kSelectOptions = 2,  // F1: the main options
  kSelectSystem = 3,   // F2: the system options
  kSelectQuit = -1,    // the quit message came
};

constexpr int kSelectListRows = 42;

struct MusicSelectState {
  int32_t songCursor;      // position in the visible list, 0..visible count
  int32_t jukeboxCursor;   // index into the jukebox list
  uint8_t pickingJukebox;  // the list shows the jukeboxes
};
extern MusicSelectState g_select;

// Back to the start state: both cursors 0, on the jukebox list.
void ResetMusicSelect();

// After the start-up loaded the one jukebox there is (or the single chart):
// the song list shows it.
void OpenLoadedJukebox();

// Runs the screen until a result. On kSelectChosen the loading screen of
// the chart (mode 0 outside puzzle play) or the wipe has run.
MusicSelectResult RunMusicSelect(int mode, const char* caption);

// The option hotkeys, one press each, as the screen applies them: the key's
// code (with Shift held for Shift+O). True when the key is one of them.
bool ApplyOptionKey(int vk, bool shift);

// The names the option panel shows.
const char* SpeedName(int speed);
const char* ObjectName(int object);
