/*
 * Keeps a ring buffer of timestamped key and joypad changes. CollectInput pushes them, and
 * NextInputUpTo takes them in insertion order up to a given time. Each taken change is applied to
 * keys, wentDown and joy, which is the state the judge reads. BeginInput must run first: it
 * empties the queue, discards pending key events and seeds the state from the live devices. Joypad
 * changes are found by comparing each poll with lastPoll, while joy only moves as changes are
 * taken.
 */
#include "play/input_queue.h"

#include "platform/keys.h"
#include "platform/platform.h"

namespace {

// Unsigned head and tail grow without bound. Because the size divides 2^32, tail % kQueueSize
// stays continuous when they wrap, and tail - head stays the count.
constexpr int kQueueSize = 4096;  // a power of two

struct InputQueue {
  InputChange ring[kQueueSize];
  uint32_t head;  // next to take
  uint32_t tail;  // next to fill
  bool keys[256];
  bool wentDown[256];
  JoypadSnapshot joy;       // as the taken changes leave it
  JoypadSnapshot lastPoll;  // as the last poll saw it
  bool useJoypad;
};
InputQueue g_input;

void Push(const InputChange& c) {
  // A full queue (a stuck loop) drops the oldest change, never the newest.
  if (g_input.tail - g_input.head == kQueueSize) ++g_input.head;
  // The slot is the count modulo the size, so change 4097 reuses slot 0.
  g_input.ring[g_input.tail % kQueueSize] = c;
  ++g_input.tail;
}

void PushJoy(uint64_t nowUs, int pad, int control, int32_t value) {
  InputChange c{};
  c.timeUs = nowUs;
  c.kind = kJoyChange;
  c.pad = static_cast<uint8_t>(pad);
  c.control = static_cast<int8_t>(control);
  c.value = value;
  Push(c);
}

// For a joypad change, the control value is the button index unless it is one of the two axis
// codes.
void Apply(const InputChange& c) {
  if (c.kind == kKeyChange) {
    g_input.keys[c.vk] = c.down;
    if (c.down) g_input.wentDown[c.vk] = true;
    return;
  }
  JoypadSnapshot& j = g_input.joy;
  if (c.control == kJoyAxisX) {
    j.x[c.pad] = c.value;
  } else if (c.control == kJoyAxisY) {
    j.y[c.pad] = c.value;
  } else {
    j.buttons[c.pad][c.control] = static_cast<uint8_t>(c.value);
  }
}

}  // namespace

void BeginInput(bool useJoypad) {
  g_input.head = g_input.tail = 0;
  plat::KeyEvent e;
  while (plat::Current().NextKeyEvent(&e)) {
  }
  for (int vk = 0; vk < 256; ++vk) {
    // Code 0 is never treated as down.
    g_input.keys[vk] = vk > 0 && plat::KeyDown(vk);
    g_input.wentDown[vk] = false;
  }
  g_input.useJoypad = useJoypad;
  g_input.joy = JoypadSnapshot{};
  if (useJoypad) PollJoypads(&g_input.joy);
  g_input.lastPoll = g_input.joy;
}

void CollectInput(uint64_t nowUs) {
  plat::KeyEvent e;
  while (plat::Current().NextKeyEvent(&e)) {
    InputChange c{};
    c.timeUs = e.timeUs;
    c.kind = kKeyChange;
    c.vk = e.vk;
    c.down = e.down;
    Push(c);
  }
  if (!g_input.useJoypad) return;
  // Starting from the last poll means anything PollJoypads leaves unwritten compares equal and
  // pushes no change.
  JoypadSnapshot now = g_input.lastPoll;
  PollJoypads(&now);
  const JoypadSnapshot& was = g_input.lastPoll;
  for (int pad = 0; pad < kJoypads; ++pad) {
    if (now.x[pad] != was.x[pad]) PushJoy(nowUs, pad, kJoyAxisX, now.x[pad]);
    if (now.y[pad] != was.y[pad]) PushJoy(nowUs, pad, kJoyAxisY, now.y[pad]);
    for (int b = 0; b < kJoypadButtons; ++b) {
      if (now.buttons[pad][b] != was.buttons[pad][b]) PushJoy(nowUs, pad, b, now.buttons[pad][b]);
    }
  }
  g_input.lastPoll = now;
}

bool NextInputUpTo(double timeUs, InputChange* change) {
  if (g_input.head == g_input.tail) return false;
  const InputChange& c = g_input.ring[g_input.head % kQueueSize];
  // Only the head is checked. Key changes carry the platform's time and joypad changes carry
  // nowUs, so a later-stamped head holds back everything behind it.
  if (static_cast<double>(c.timeUs) > timeUs) return false;
  *change = c;
  ++g_input.head;
  Apply(c);
  return true;
}

// Range checks for vk are left to KeyDownInTable.
bool InputKeyDown(int vk) { return plat::KeyDownInTable(g_input.keys, vk); }

bool TakeKeyPress(int vk) {
  // Outside 1..255 this returns false and clears nothing.
  if (vk <= 0 || vk > 255) return false;
  const bool pressed = g_input.wentDown[vk];
  g_input.wentDown[vk] = false;
  return pressed;
}

const JoypadSnapshot& InputJoypads() { return g_input.joy; }
