// Windows virtual-key codes: the settings store keys this way ("KEYCODE"), so
// the game asks for keys by these numbers on every platform.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat {

enum VirtualKey : uint8_t {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_CLEAR = 0x0C,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,  // Alt
  VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14,
  VK_KANA = 0x15,  // also Hangul
  VK_HANJA = 0x19,  // also Kanji
  VK_ESCAPE = 0x1B,
  VK_CONVERT = 0x1C,
  VK_NONCONVERT = 0x1D,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,  // Page Up
  VK_NEXT = 0x22,   // Page Down
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_SELECT = 0x29,
  VK_EXECUTE = 0x2B,
  VK_SNAPSHOT = 0x2C,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_HELP = 0x2F,
  VK_0 = 0x30,  // '0'..'9' are 0x30..0x39
  VK_A = 0x41,  // 'A'..'Z' are 0x41..0x5A
  VK_LWIN = 0x5B,
  VK_RWIN = 0x5C,
  VK_APPS = 0x5D,
  VK_SLEEP = 0x5F,
  VK_NUMPAD0 = 0x60,  // ..0x69
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SEPARATOR = 0x6C,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,  // ..F24 = 0x87
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
  VK_LSHIFT = 0xA0,
  VK_RSHIFT = 0xA1,
  VK_LCONTROL = 0xA2,
  VK_RCONTROL = 0xA3,
  VK_LMENU = 0xA4,
  VK_RMENU = 0xA5,
  VK_VOLUME_MUTE = 0xAD,
  VK_VOLUME_DOWN = 0xAE,
  VK_VOLUME_UP = 0xAF,
  VK_MEDIA_NEXT_TRACK = 0xB0,
  VK_MEDIA_PREV_TRACK = 0xB1,
  VK_MEDIA_STOP = 0xB2,
  VK_MEDIA_PLAY_PAUSE = 0xB3,
  VK_OEM_1 = 0xBA,       // ;:
  VK_OEM_PLUS = 0xBB,    // =+
  VK_OEM_COMMA = 0xBC,   // ,<
  VK_OEM_MINUS = 0xBD,   // -_
  VK_OEM_PERIOD = 0xBE,  // .>
  VK_OEM_2 = 0xBF,       // /?
  VK_OEM_3 = 0xC0,       // `~
  VK_OEM_4 = 0xDB,       // [{
  VK_OEM_5 = 0xDC,       // \|  (the yen key on Japanese keyboards)
  VK_OEM_6 = 0xDD,       // ]}
  VK_OEM_7 = 0xDE,       // '"
  VK_OEM_102 = 0xE2,     // the extra key left of Z on ISO keyboards; the ro key on Japanese ones
};

// Whether `vk` is down in a table of 256 key states, the generic Shift,
// Control and Alt codes down when either side is, and the side codes down
// when the generic one is (as scripts and some keyboards report them).
bool KeyDownInTable(const bool keys[256], int vk);

// The keys the screens look at when they wait for "any key" or learn a key
// for a slot: the codes 8 to 222, but for those that name no key a player
// presses (0x0A, 0x0B, 0x0C, 0x0E, 0x0F, 0x13 pause, 0x15 to 0x1A the
// input-method keys, 0x1C to 0x1F).
constexpr int kFirstScannedKey = 0x08;
constexpr int kLastScannedKey = 0xDE;
bool IsScannedKey(int vk);
// The lowest scanned code that is down now, -1 when none is.
int FirstScannedKeyDown();

// The key names of headless scripts: A-Z, 0-9, F1-F12, UP, DOWN, LEFT, RIGHT,
// ENTER, SPACE, ESC, TAB, SHIFT, BACKSPACE, DEL, HOME, END, PGUP, PGDN, COMMA,
// PERIOD, and VK<decimal code> for any other. Case-insensitive. Returns -1 for
// a name that is none of these.
int VirtualKeyFromName(std::string_view name);

// A short readable name of a key code ("A", "F5", "SPACE", "VK186"), for
// messages and the key definition screen.
const char* VirtualKeyName(int vk, char* buffer, int size);

}  // namespace plat
