// Joypads as the game reads them, and the joypad codes of the JOYCODE setting.
//
// A joypad code names one control of one of up to 8 pads:
// - 999: nothing assigned;
// - 0..255: a button, pad = code / 32, button = code % 32;
// - 256 and up: a stick direction, pad = (code - 256) / 4, direction =
//   (code - 256) % 4: 0 up (Y below -1), 1 down (Y above 1), 2 left (X below
//   -1), 3 right (X above 1).
// The play engine and the joypad definition screen poll once per pass into a
// snapshot and test codes against it.
#pragma once

#include <cstdint>
#include <string>

constexpr int kJoypads = 8;
constexpr int kJoypadButtons = 32;
constexpr int32_t kJoyCodeNone = 999;
constexpr int32_t kFirstJoyDirectionCode = 256;

// One poll of every pad: axes in -127..127 and button flags (1 = pressed).
struct JoypadSnapshot {
  int32_t x[kJoypads];
  int32_t y[kJoypads];
  uint8_t buttons[kJoypads][kJoypadButtons];
};

// With `useJoypad` (the USEJOYPAD setting), takes the pads the platform has
// opened, at most 8; without it, none. Returns the count.
int OpenJoypads(bool useJoypad);
int JoypadCount();
// No pads any more.
void CloseJoypads();

// Reads every pad into the snapshot: the axes of all 8 are set to 0 first,
// button flags are kept for pads not read. False when a pad could not be
// read; the pads after it keep their axes at 0 for this poll.
bool PollJoypads(JoypadSnapshot* snapshot);

// Whether a code's control is active in the snapshot (999 never is).
bool JoyCodeActive(int32_t code, const JoypadSnapshot& snapshot);
// The first code (buttons of pad 0 first, then directions) active in `now`
// and not in `before`; kJoyCodeNone when there is none.
int32_t NewlyActiveJoyCode(const JoypadSnapshot& now, const JoypadSnapshot& before);
// A short name of a code for the screens: "PAD 2 BUTTON 6", "PAD 2 UP",
// "NONE".
std::string JoyCodeName(int32_t code);
