/*
 * Keeps the number of pads the game reads and turns their polled states into snapshots that joypad
 * codes are tested against. OpenJoypads sets the count that PollJoypads walks, and CloseJoypads
 * sets it to 0, after which a poll only zeroes the axes. NewlyActiveJoyCode compares two snapshots
 * code by code through JoyCodeActive, and JoyCodeName gives any code a short text.
 */
#include "input/joypad.h"

#include "platform/platform.h"

namespace {

// Number of pads PollJoypads reads, kept within 0..kJoypads by OpenJoypads.
int g_joypadCount = 0;

constexpr int32_t kLastButtonCode = kJoypads * kJoypadButtons - 1;          // 255
constexpr int32_t kLastDirectionCode = kFirstJoyDirectionCode + kJoypads * 4 - 1;  // 287
constexpr int32_t kAxisThreshold = 1;  // beyond +-1 counts as pushed

}  // namespace

int OpenJoypads(bool useJoypad) {
  g_joypadCount = 0;
  if (!useJoypad) return 0;
  const int count = plat::Current().JoyCount();
  // Clamped so the snapshot arrays are never indexed past pad 7: a platform reporting 10 pads
  // gives 8, and a negative count gives 0.
  g_joypadCount = count < 0 ? 0 : count > kJoypads ? kJoypads : count;
  return g_joypadCount;
}

int JoypadCount() { return g_joypadCount; }

void CloseJoypads() { g_joypadCount = 0; }

bool PollJoypads(JoypadSnapshot* s) {
  for (int pad = 0; pad < kJoypads; ++pad) {
    s->x[pad] = 0;
    s->y[pad] = 0;
  }
  for (int pad = 0; pad < g_joypadCount; ++pad) {
    plat::JoyState state;
    if (!plat::Current().JoyRead(pad, &state)) return false;
    s->x[pad] = state.x;
    s->y[pad] = state.y;
    for (int b = 0; b < kJoypadButtons; ++b) s->buttons[pad][b] = state.buttons[b] ? 1 : 0;
  }
  return true;
}

bool JoyCodeActive(int32_t code, const JoypadSnapshot& s) {
  if (code >= 0 && code <= kLastButtonCode) return s.buttons[code / kJoypadButtons][code % kJoypadButtons] == 1;
  if (code < kFirstJoyDirectionCode || code > kLastDirectionCode) return false;  // 999 and the rest
  // Example: code 261 is pad (261 - 256) / 4 = 1 with direction 5 % 4 = 1, down, which is active
  // when that pad's Y is above 1.
  const int pad = (code - kFirstJoyDirectionCode) / 4;
  switch ((code - kFirstJoyDirectionCode) % 4) {
    case 0: return s.y[pad] < -kAxisThreshold;
    case 1: return s.y[pad] > kAxisThreshold;
    case 2: return s.x[pad] < -kAxisThreshold;
    default: return s.x[pad] > kAxisThreshold;
  }
}

int32_t NewlyActiveJoyCode(const JoypadSnapshot& now, const JoypadSnapshot& before) {
  for (int32_t code = 0; code <= kLastDirectionCode; ++code) {
    // Jumps over any codes between the last button and the first direction, so they are never
    // tested.
    if (code > kLastButtonCode && code < kFirstJoyDirectionCode) code = kFirstJoyDirectionCode;
    if (JoyCodeActive(code, now) && !JoyCodeActive(code, before)) return code;
  }
  return kJoyCodeNone;
}

std::string JoyCodeName(int32_t code) {
  if (code >= 0 && code <= kLastButtonCode) {
    return "PAD " + std::to_string(code / kJoypadButtons + 1) + " BUTTON " + std::to_string(code % kJoypadButtons + 1);
  }
  if (code >= kFirstJoyDirectionCode && code <= kLastDirectionCode) {
    static const char* const kDirections[4] = {"UP", "DOWN", "LEFT", "RIGHT"};
    const int n = code - kFirstJoyDirectionCode;
    return "PAD " + std::to_string(n / 4 + 1) + " " + kDirections[n % 4];
  }
  return "NONE";
}
