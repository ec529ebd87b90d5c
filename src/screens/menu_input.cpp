/*
 * Gathers key presses for the menu screens. Each MenuPump clears the last pass's taps, pumps
 * messages and records every key-down event twice: as a tap for this pass and, while there is
 * room, in an ordered press queue. MenuKeyDown joins taps with live key state, KeyLatch builds
 * once-per-press keys on it, and TakeMenuKey drains the queue oldest first.
 */
#include "screens/menu_input.h"

#include <array>

#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "play/chart_load.h"

namespace {

struct MenuKeys {
  std::array<bool, 256> tapped;  // went down since the previous pump
  uint8_t presses[kMenuKeyQueue];  // in the order they were hit
  int32_t count;
  int32_t next;  // the first press not yet taken
};
MenuKeys g_keys{};

}  // namespace

void ResetMenuKeys() { g_keys = MenuKeys{}; }

int MenuPump() {
  g_keys.tapped.fill(false);
  // The queue rewinds only once every stored press has been taken, so untaken presses carry over
  // between pumps.
  if (g_keys.next == g_keys.count) g_keys.next = g_keys.count = 0;
  const int going = PumpMessages();
  plat::KeyEvent e;
  while (plat::Current().NextKeyEvent(&e)) {
    if (!e.down) continue;
    g_keys.tapped[e.vk] = true;
    // Once 64 presses are waiting, later ones are dropped.
    if (g_keys.count < kMenuKeyQueue) g_keys.presses[g_keys.count++] = e.vk;
  }
  return going;
}

bool MenuKeyDown(int vk) {
  if (vk <= 0 || vk > 255) return false;
  return g_keys.tapped[static_cast<size_t>(vk)] || plat::KeyDown(vk);
}

bool MenuAnyKeyDown() {
  for (int vk = plat::kFirstScannedKey; vk <= plat::kLastScannedKey; ++vk) {
    if (plat::IsScannedKey(vk) && MenuKeyDown(vk)) return true;
  }
  return false;
}

void ForgetMenuTaps() { g_keys.tapped.fill(false); }

void BeginMenuKeys() {
  plat::KeyEvent e;
  while (plat::Current().NextKeyEvent(&e)) {
  }
  ResetMenuKeys();
}

int TakeMenuKey() {
  if (g_keys.next >= g_keys.count) return 0;
  return g_keys.presses[g_keys.next++];
}

bool KeyLatch::AnyDown() const {
  for (int vk : keys_) {
    if (MenuKeyDown(vk)) return true;
  }
  return false;
}

void KeyLatch::Update() {
  if (held_ && !AnyDown()) held_ = false;
}

// While held, it answers -1 even with a key down; a pass where none of its keys reads down, taps
// included, frees it.
int KeyLatch::Take() {
  Update();
  if (held_) return -1;
  for (int vk : keys_) {
    if (MenuKeyDown(vk)) {
      held_ = true;
      return vk;
    }
  }
  return -1;
}

int TakeMenuTicks() {
  int ticks = 0;
  while (MenuClock() > 0) {
    AddMenuClock(-kMenuTickMs);
    ++ticks;
  }
  return ticks;
}
