// The run state of the screen flow and the enumerations the screens and the
// play engine share.
#pragma once

#include <cstdint>
#include <string>

#include "base/game_modes.h"
#include "chart/song_entry.h"
#include "library/header_scan.h"
#include "library/song_table.h"

// PlayEndCode
enum PlayEndCode : int32_t {
  kPlaying = 0,
  kPlayPassed = 1,
  kPlayStopped = 2,
  kPlayRestart = 998,
  kPlayLeave = 999,
};

struct RunState {
  std::string commandLine;       // a chart given on the command line, or ""
  uint8_t chartOnCommandLine;
  std::string programDirectory;  // ends in "/"
  uint8_t courseFlag;            // a course (or jukebox) is being played
  uint8_t puzzleFlag;            // puzzle play is selected
  int8_t courseStage;            // 0..4
  SongEntry courseStages[kCourseStages];
  int32_t selectedSong;
  int8_t playMode;               // PlayMode
  int8_t playStyle;              // PlayStyle of the current play
  int32_t playEndCode;           // PlayEndCode
  uint8_t stageCleared;
  int32_t stageResults[kCourseStages][8];
};

extern RunState g_run;

// Back to the state of a fresh start (texts emptied, flags and numbers 0).
void ResetRunState();

// Frees the texts of the jukebox list, the song table and the course stages.
void ReleaseRunTexts();

// Where the ranking records are, by the RANKING setting and the program folder.
RecordPlace RecordPlaceFromSettings();
