// The run state of the screen flow and the enumerations the screens and the
// play engine share.
#pragma once

#include <cstdint>
#include <string>

#include "library/song_entry.h"

// GameStyle (the STYLE setting): 0 "BEMUSIC", 2 "SEVEN", 4 "SCAN", 6 "LISTEN",
// 7 "AUTO" (from the chart); 1, 3 and 5 pass through unchanged.
enum GameStyle : int8_t {
  kStyleBeMusic = 0,
  kStyleSeven = 2,
  kStyleScan = 4,
  kStyleListen = 6,
  kStyleAuto = 7,
};

// PlayStyle: 0/1 five keys, 2/3 seven keys, 4/5 scan (odd: second note form), 6 listen.
constexpr int kPlayStyleListen = 6;

enum PlayMode : int8_t {
  kPlayNormal = 0,
  kPlayAuto = 1,
  kPlayReplay = 2,
};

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
