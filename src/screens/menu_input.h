// What the menu and result screens share: their 12 ms step and the key
// presses they act on.
//
// A menu acts once per press. Presses are taken from the platform's key
// events, not from the key states of each step, so a short tap between two
// steps is never lost and keys typed quickly act in the order they were hit.
#pragma once

#include <cstdint>

// Menu screens advance in steps of this many milliseconds of the menu clock.
constexpr int kMenuTickMs = 12;
// Presses kept between two steps; further ones are dropped.
constexpr int kMenuKeyQueue = 64;

struct MenuKeys {
  uint8_t vk[kMenuKeyQueue];  // virtual-key codes, oldest first
  int32_t count;
  int32_t next;               // the first press not yet taken
};

extern MenuKeys g_menuKeys;

// A screen begins: presses made before it (and keys still held from the
// screen before) are not its presses.
void BeginMenuKeys();
// After each pump: the presses it brought join the queue.
void CollectMenuKeys();
// The oldest press not yet taken, or 0 when there is none.
int TakeMenuKey();

// Back to the start state: no presses.
void ResetMenuKeys();
