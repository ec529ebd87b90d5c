// Scripted input for headless runs, one event per line:
//   <ms> down|up|press <KEY>            press = down, and up 30 ms later
//   <ms> joy <pad> button <n> down|up
//   <ms> joy <pad> axis x|y <value>     value in -127..127
//   <ms> snap <file.png>                write the frame presented last
//   <ms> quit                           the quit message
// Times are virtual milliseconds since the start (a fraction down to the
// microsecond is allowed). "#" starts a comment; blank lines are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class ScriptOp { kKeyDown, kKeyUp, kJoyButton, kJoyAxis, kSnap, kQuit };

struct ScriptEvent {
  uint64_t timeUs;
  ScriptOp op;
  int key;     // virtual-key code (kKeyDown, kKeyUp)
  int pad;     // joypad 0..7
  int index;   // button 0..31, or axis 0 (x) / 1 (y)
  int value;   // button 1 down / 0 up, or the axis value
  std::string file;  // kSnap
};

constexpr uint64_t kPressLengthUs = 30000;

// Parses a whole script into events sorted by time (file order kept for equal
// times). Relative snapshot names are taken from `baseDir`. On a malformed line
// returns false with "line N: what is wrong" in `error`.
bool ParseScript(std::string_view text, const std::string& baseDir,
                 std::vector<ScriptEvent>* events, std::string* error);

}  // namespace plat
