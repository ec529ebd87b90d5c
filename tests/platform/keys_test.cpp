/*
 * Checks two mappings: virtual-key codes to and from the key names that scripts use, and SDL
 * scancodes to virtual keys. The name tests try good and bad spellings. They also require that,
 * for every code from 1 to 254, the name VirtualKeyName gives parses back to the same code. The
 * scancode test checks single keys, then searches every scancode for each default key of the
 * settings.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>

#include "platform/sdl/sdl_keymap.h"

namespace {

using namespace plat;

// Names match without regard to case ("z" and "f12" pass). F keys run only from F1 to F12. The
// "VKn" form takes a decimal code but refuses 0, 255, 1000 and a bare "VK". Trailing letters
// ("ENTERX"), the empty string and punctuation all give -1.
TEST(KeyNames, ScriptNames) {
  struct Case {
    const char* name;
    int vk;
  } cases[] = {
      {"A", 'A'},           {"z", 'Z'},          {"0", '0'},          {"9", '9'},
      {"F1", VK_F1},        {"f12", VK_F1 + 11}, {"F13", -1},         {"F0", -1},
      {"UP", VK_UP},        {"down", VK_DOWN},   {"LEFT", VK_LEFT},   {"RIGHT", VK_RIGHT},
      {"ENTER", VK_RETURN}, {"SPACE", VK_SPACE}, {"ESC", VK_ESCAPE},  {"TAB", VK_TAB},
      {"SHIFT", VK_SHIFT},  {"BACKSPACE", VK_BACK}, {"DEL", VK_DELETE}, {"HOME", VK_HOME},
      {"END", VK_END},      {"PGUP", VK_PRIOR},  {"PGDN", VK_NEXT},   {"COMMA", VK_OEM_COMMA},
      {"PERIOD", VK_OEM_PERIOD}, {"VK188", 188}, {"vk46", 46},        {"VK0", -1},
      {"VK255", -1},        {"VK1000", -1},      {"VK", -1},          {"ENTERX", -1},
      {"", -1},             {"!", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromName(c.name), c.vk) << c.name;

  // Letters name themselves and F keys count up from VK_F1. A few OEM keys have a word. Any other
  // code falls back to "VK" plus its decimal number, so VK_OEM_1 comes out as "VK186".
  char buffer[16];
  EXPECT_STREQ(VirtualKeyName('Q', buffer, sizeof buffer), "Q");
  EXPECT_STREQ(VirtualKeyName(VK_F1 + 4, buffer, sizeof buffer), "F5");
  EXPECT_STREQ(VirtualKeyName(VK_OEM_COMMA, buffer, sizeof buffer), "COMMA");
  EXPECT_STREQ(VirtualKeyName(VK_OEM_1, buffer, sizeof buffer), "VK186");
}

TEST(KeyNames, EveryNameComesBack) {
  char buffer[16];
  // Codes 0 and 255 are left out because the first test shows "VK0" and "VK255" are refused.
  for (int vk = 1; vk < 255; ++vk) {
    EXPECT_EQ(VirtualKeyFromName(VirtualKeyName(vk, buffer, sizeof buffer)), vk) << buffer;
  }
}

// Left and right Shift both give VK_SHIFT, and both Enter keys give VK_RETURN. Punctuation keys
// map to fixed codes between 186 and 222, and the keypad digits count up from VK_NUMPAD0.
// SDL_SCANCODE_UNKNOWN gives 0.
TEST(Scancodes, TheKeysOfTheSettingsAndTheGame) {
  struct Case {
    SDL_Scancode scancode;
    int vk;
  } cases[] = {
      {SDL_SCANCODE_Z, 'Z'},           {SDL_SCANCODE_A, 'A'},           {SDL_SCANCODE_0, '0'},
      {SDL_SCANCODE_9, '9'},           {SDL_SCANCODE_F1, VK_F1},        {SDL_SCANCODE_F12, VK_F1 + 11},
      {SDL_SCANCODE_UP, VK_UP},        {SDL_SCANCODE_LEFT, VK_LEFT},    {SDL_SCANCODE_RETURN, VK_RETURN},
      {SDL_SCANCODE_KP_ENTER, VK_RETURN}, {SDL_SCANCODE_SPACE, VK_SPACE}, {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
      {SDL_SCANCODE_TAB, VK_TAB},      {SDL_SCANCODE_LSHIFT, VK_SHIFT}, {SDL_SCANCODE_RSHIFT, VK_SHIFT},
      {SDL_SCANCODE_BACKSPACE, VK_BACK}, {SDL_SCANCODE_DELETE, VK_DELETE}, {SDL_SCANCODE_HOME, VK_HOME},
      {SDL_SCANCODE_END, VK_END},      {SDL_SCANCODE_PAGEUP, VK_PRIOR}, {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
      {SDL_SCANCODE_COMMA, 188},       {SDL_SCANCODE_PERIOD, 190},      {SDL_SCANCODE_SEMICOLON, 186},
      {SDL_SCANCODE_SLASH, 191},       {SDL_SCANCODE_GRAVE, 192},       {SDL_SCANCODE_LEFTBRACKET, 219},
      {SDL_SCANCODE_BACKSLASH, 220},   {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222},
      {SDL_SCANCODE_MINUS, 189},       {SDL_SCANCODE_EQUALS, 187},      {SDL_SCANCODE_KP_0, VK_NUMPAD0},
      {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9}, {SDL_SCANCODE_KP_PLUS, VK_ADD}, {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
      {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.vk) << SDL_GetScancodeName(c.scancode);

  // Every default key of the settings is reachable from some key position.
  const int defaults[] = {16, 90, 83, 88, 68, 67, 70, 86, 32, 13, 78, 74, 77, 75, 188, 76, 46, 37};
  for (int vk : defaults) {
    bool found = false;
    // The search stops at the first scancode that yields the wanted code.
    for (int sc = 0; sc < SDL_NUM_SCANCODES && !found; ++sc) {
      found = VirtualKeyFromScancode(static_cast<SDL_Scancode>(sc)) == vk;
    }
    EXPECT_TRUE(found) << vk;
  }
}

}  // namespace
