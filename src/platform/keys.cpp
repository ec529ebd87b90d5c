/*
 * Translates between Windows virtual-key codes and the names that headless scripts and messages
 * use, and answers key-state questions over a 256-entry table or the installed backend. A name
 * resolves in a fixed order: a single letter or digit, then the named-key table, then F1 to F12,
 * then a raw "VK" number. VirtualKeyName writes names in much the same order. FirstScannedKeyDown
 * reads keys through KeyDown, so it needs a backend installed.
 */
#include "platform/keys.h"

#include <cstdio>

#include "platform/platform.h"

namespace plat {
namespace {

// One script name, already uppercase, and its code; both lookup directions scan the table in
// order, so the first entry for a code wins.
struct NamedKey {
  const char* name;
  int vk;
};

constexpr NamedKey kNamedKeys[] = {
    {"UP", VK_UP},         {"DOWN", VK_DOWN},       {"LEFT", VK_LEFT},
    {"RIGHT", VK_RIGHT},   {"ENTER", VK_RETURN},    {"SPACE", VK_SPACE},
    {"ESC", VK_ESCAPE},    {"TAB", VK_TAB},         {"SHIFT", VK_SHIFT},
    {"BACKSPACE", VK_BACK}, {"DEL", VK_DELETE},     {"HOME", VK_HOME},
    {"END", VK_END},       {"PGUP", VK_PRIOR},      {"PGDN", VK_NEXT},
    {"COMMA", VK_OEM_COMMA}, {"PERIOD", VK_OEM_PERIOD},
};

// ASCII-only and independent of locale; every byte outside 'a' to 'z' passes through unchanged.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Case-insensitive against an uppercase literal, and true only when the lengths match too: "Esc"
// matches "ESC", but "Escape" fails the length test after the loop.
bool EqualsUpper(std::string_view a, const char* upper) {
  size_t i = 0;
  for (; upper[i] != 0; ++i) {
    if (i >= a.size() || Upper(a[i]) != upper[i]) return false;
  }
  return i == a.size();
}

// Reads a plain decimal number of at most `maxDigits` digits; -1 when `s` is not one.
int Decimal(std::string_view s, size_t maxDigits) {
  // The digit limit also bounds the value, so `v` cannot overflow: three digits give at most 999.
  if (s.empty() || s.size() > maxDigits) return -1;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

int VirtualKeyFromName(std::string_view name) {
  if (name.size() == 1) {
    char c = Upper(name[0]);
    // A letter's or digit's uppercase ASCII code is its virtual-key code, so "q" gives 0x51.
    if (c >= 'A' && c <= 'Z') return c;
    if (c >= '0' && c <= '9') return c;
    return -1;
  }
  for (const NamedKey& k : kNamedKeys) {
    if (EqualsUpper(name, k.name)) return k.vk;
  }
  // Any longer name starting with F that the table did not take is judged only as a function key:
  // "f5" gives VK_F1 + 4 = 0x74, while "F13", "F0" and "Foo" give -1.
  if (Upper(name[0]) == 'F') {
    int n = Decimal(name.substr(1), 2);
    if (n >= 1 && n <= 12) return VK_F1 + n - 1;
    return -1;
  }
  // The size test keeps "VK" alone out; "VK0" and "VK255" are refused by the range.
  if (name.size() > 2 && Upper(name[0]) == 'V' && Upper(name[1]) == 'K') {
    int n = Decimal(name.substr(2), 3);
    if (n >= 1 && n <= 254) return n;
  }
  return -1;
}

bool KeyDownInTable(const bool keys[256], int vk) {
  // Codes outside 1 to 255 are never down, so the table is never indexed out of range.
  if (vk <= 0 || vk > 255) return false;
  switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT: return keys[VK_SHIFT] || keys[vk];
    case VK_LCONTROL: case VK_RCONTROL: return keys[VK_CONTROL] || keys[vk];
    case VK_LMENU: case VK_RMENU: return keys[VK_MENU] || keys[vk];
    case VK_SHIFT: return keys[VK_SHIFT] || keys[VK_LSHIFT] || keys[VK_RSHIFT];
    case VK_CONTROL: return keys[VK_CONTROL] || keys[VK_LCONTROL] || keys[VK_RCONTROL];
    case VK_MENU: return keys[VK_MENU] || keys[VK_LMENU] || keys[VK_RMENU];
    default: return keys[vk];
  }
}

bool IsScannedKey(int vk) {
  if (vk < kFirstScannedKey || vk > kLastScannedKey) return false;
  switch (vk) {
    case 0x0A: case 0x0B: case 0x0C: case 0x0E: case 0x0F: case 0x13: case 0x15: case 0x16: case 0x17:
    case 0x18: case 0x19: case 0x1A: case 0x1C: case 0x1D: case 0x1E: case 0x1F:
      return false;
    default:
      return true;
  }
}

// With several keys down, the lowest code wins: with Space (0x20) and 'A' (0x41) both held, this
// returns 0x20.
int FirstScannedKeyDown() {
  for (int vk = kFirstScannedKey; vk <= kLastScannedKey; ++vk) {
    if (IsScannedKey(vk) && KeyDown(vk)) return vk;
  }
  return -1;
}

const char* VirtualKeyName(int vk, char* buffer, int size) {
  // With no room, the buffer is returned untouched; otherwise snprintf truncates to `size` and
  // always terminates.
  if (size <= 0) return buffer;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
    std::snprintf(buffer, static_cast<size_t>(size), "%c", vk);
    return buffer;
  }
  // Only F1 to F12 get an F name; F13 (0x7C) falls through to "VK124".
  if (vk >= VK_F1 && vk < VK_F1 + 12) {
    std::snprintf(buffer, static_cast<size_t>(size), "F%d", vk - VK_F1 + 1);
    return buffer;
  }
  for (const NamedKey& k : kNamedKeys) {
    if (k.vk == vk) {
      std::snprintf(buffer, static_cast<size_t>(size), "%s", k.name);
      return buffer;
    }
  }
  std::snprintf(buffer, static_cast<size_t>(size), "VK%d", vk);
  return buffer;
}

}  // namespace plat
