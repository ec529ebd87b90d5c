// Keys on the menu screens.
//
// Menus take the platform's key events after every pump. A tap that goes
// down and up again between two pumps still counts as down for the pass
// after it, so a quick press is never lost however slow a pass is; and the
// presses are also kept in the order they were hit, for screens that type
// (the name entry), where keys typed quickly must act in that order.
//
// One key press acts on one screen only: each screen keeps a latch over the
// keys it handles that starts set and is released only once all of them are
// up, so the key that ended the previous screen does nothing here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Menu screens advance in steps of this many milliseconds of the menu clock.
constexpr int kMenuTickMs = 12;
// Presses kept in order between two takes; further ones are dropped.
constexpr int kMenuKeyQueue = 64;

// Pumps the messages (with the SLEEP setting's rest) and takes the key
// changes since the previous pump. 0 once the quit message has arrived.
int MenuPump();

// Whether the key is down now, or went down since the previous pump.
bool MenuKeyDown(int vk);

// Whether a key that ends a wait for any key is down (or was tapped).
bool MenuAnyKeyDown();

// The number of kMenuTickMs steps the menu clock holds now; takes them from it.
int TakeMenuTicks();

// Forgets the taps taken so far (a screen starting after a long wait).
void ForgetMenuTaps();

// A typing screen begins: presses made before it are not its presses.
void BeginMenuKeys();
// The oldest press not yet taken, or 0 when there is none.
int TakeMenuKey();

// Back to the start state: no taps, no presses.
void ResetMenuKeys();

class KeyLatch {
 public:
  explicit KeyLatch(std::initializer_list<int> keys) : keys_(keys) {}
  // Whether a key may act now.
  bool Free() const { return !held_; }
  // A key acted: nothing more until every key is up.
  void Hold() { held_ = true; }
  // Once per pass: released when none of the keys is down.
  void Update();
  // Whether any of the keys is down.
  bool AnyDown() const;
  // Update, then: the first of the keys (in the order given) that is down
  // while the latch is free, which holds it; -1 when none acts.
  int Take();

 private:
  std::vector<int> keys_;
  bool held_ = true;
};
