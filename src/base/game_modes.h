// The game styles, play styles and play modes the settings, the chart loader,
// the play engine and the screens share.
#pragma once

#include <cstdint>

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
