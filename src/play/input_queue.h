// Keys and joypads as the play engine reads them: every change with its own
// time, so that a press is judged at the time it happened whatever the frame
// rate. The loop collects after each pump; the judgement of a tick takes the
// changes up to that tick's time, in time order.
#pragma once

#include <cstdint>

#include "input/joypad.h"

struct InputChange {
  uint64_t timeUs;
  uint8_t kind;   // kKeyChange or kJoyChange
  uint8_t vk;     // key: its code
  bool down;      // key: down or up
  uint8_t pad;    // joypad: which, and which control
  int8_t control; // 0..31 a button, 32 the X axis, 33 the Y axis
  int32_t value;
};
constexpr uint8_t kKeyChange = 0;
constexpr uint8_t kJoyChange = 1;
constexpr int8_t kJoyAxisX = 32;
constexpr int8_t kJoyAxisY = 33;

// Starts reading: the queue empties and the state of every key (and, with
// `useJoypad`, of every pad) is taken as it is now, without changes.
void BeginInput(bool useJoypad);
// Takes the platform's key events and the joypads' changes since the last
// call (joypad changes stamped with `nowUs`, the time of the pump).
void CollectInput(uint64_t nowUs);
// The next change at or before `timeUs`; false when there is none. Applying
// it updates InputKeyDown and InputJoypads.
bool NextInputUpTo(double timeUs, InputChange* change);

// The state after the changes taken so far.
bool InputKeyDown(int vk);
// Whether the key went down in a change taken since the last call for it
// (a tap between two slow ticks still counts).
bool TakeKeyPress(int vk);
const JoypadSnapshot& InputJoypads();
