// The key and joypad definition screens: a complete set of eighteen goes
// into the setting, anything less leaves it; held keys, the key that opened
// the screen, Esc and the codes that name no key are never taken; joypad
// controls give their codes and Space gives none, once per press.
#include "screens/define_keys.h"

#include <cstring>

#include "screens/device_screen_fixture.h"

namespace {

class DefineKeysTest : public DeviceScreenFixture {
 protected:
  // The eighteen keys "A" to "R", pressed from `fromMs`, one every 60 ms.
  static constexpr int kFirstKey = 'A';
  void PressEighteen(double fromMs) {
    for (int slot = 0; slot < kKeySlots; ++slot) Press(kFirstKey + slot, fromMs + 60.0 * slot);
  }
  static void ExpectKeysAToR() {
    for (int slot = 0; slot < kKeySlots; ++slot) EXPECT_EQ(g_settings.KEYCODE[slot], kFirstKey + slot) << slot;
  }
  static void ExpectDefaultKeys() {
    Settings defaults;
    ResetSettings(defaults);
    EXPECT_EQ(std::memcmp(g_settings.KEYCODE, defaults.KEYCODE, sizeof defaults.KEYCODE), 0);
  }
};

TEST_F(DefineKeysTest, EighteenKeysMakeTheSet) {
  PressEighteen(100);
  QuitAt(5000);  // never reached: the last key ends the screen
  EXPECT_EQ(Run(RunDefineKeys), 1);
  ExpectKeysAToR();
  EXPECT_EQ(KeySlotName(0), std::string("EFFECT 1"));
  EXPECT_EQ(KeySlotName(12), std::string("KEYBOARD 3"));
  EXPECT_EQ(KeySlotName(17), std::string("EFFECT 2"));
}

TEST_F(DefineKeysTest, EscAfterTwelveOrAQuitLeavesTheKeys) {
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "Esc");
    ResetProgramState();
    events_.clear();
    for (int slot = 0; slot < 12; ++slot) Press(kFirstKey + slot, 100 + 60.0 * slot);
    if (quit) {
      QuitAt(900);
    } else {
      Press(plat::VK_ESCAPE, 900);
    }
    PressEighteen(1000);  // after the screen has gone
    QuitAt(3000);
    EXPECT_EQ(Run(RunDefineKeys), quit ? 0 : 1);
    ExpectDefaultKeys();
  }
}

TEST_F(DefineKeysTest, HeldKeysAndTheOpeningKeyAreNotTaken) {
  // Enter opened the screen and is still held when it starts; "A" is held
  // on while "B" is prompted, then "B" follows.
  Key(plat::VK_RETURN, true, 0);
  Key(plat::VK_RETURN, false, 150);
  Key('A', true, 200);
  Key('A', false, 500);
  for (int slot = 1; slot < kKeySlots; ++slot) Press(kFirstKey + slot, 500 + 60.0 * slot);
  QuitAt(5000);
  EXPECT_EQ(Run(RunDefineKeys), 1);
  ExpectKeysAToR();
}

TEST_F(DefineKeysTest, EscAndKeysThatNameNoKeyAreNeverTaken) {
  // Codes the scan leaves out, held down through a whole definition.
  for (int excluded : {0x0C, 0x13, 0x15, 0x19, 0x1C, 0x1F}) {
    SCOPED_TRACE(excluded);
    ResetProgramState();
    events_.clear();
    Key(excluded, true, 50);
    PressEighteen(100);
    QuitAt(5000);
    EXPECT_EQ(Run(RunDefineKeys), 1);
    ExpectKeysAToR();
  }
  // Esc as the eighteenth key: the screen ends, the set stays incomplete.
  ResetProgramState();
  events_.clear();
  for (int slot = 0; slot < kKeySlots - 1; ++slot) Press(kFirstKey + slot, 100 + 60.0 * slot);
  Press(plat::VK_ESCAPE, 100 + 60.0 * (kKeySlots - 1));
  QuitAt(3000);
  EXPECT_EQ(Run(RunDefineKeys), 1);
  ExpectDefaultKeys();
}

TEST_F(DefineKeysTest, TheScanRangeAndItsGaps) {
  const struct {
    int vk;
    bool scanned;
  } cases[] = {{0x07, false}, {0x08, true},  {0x0C, false}, {0x0D, true},  {0x13, false}, {0x14, true},
               {0x1A, false}, {0x1B, true},  {0x1F, false}, {0x20, true},  {0xDE, true},  {0xDF, false},
               {0xE2, false}, {-1, false},   {256, false}};
  for (const auto& c : cases) EXPECT_EQ(plat::IsScannedKey(c.vk), c.scanned) << c.vk;
}

class DefineJoypadTest : public DeviceScreenFixture {};

TEST_F(DefineJoypadTest, ButtonsDirectionsAndSpaceGiveTheirCodes) {
  // Slot by slot: what is done and the code it must give.
  struct Step {
    int pad, button, axis, value;  // button >= 0: that button; else the axis (0 x, 1 y) to `value`
    int32_t code;
  };
  const Step steps[kKeySlots] = {
      {1, 5, 0, 0, 37},       // button 5 of the second pad
      {1, -1, 1, -127, 260},  // the second pad up
      {1, -1, 0, -127, 262},  // the second pad left
      {-1, 0, 0, 0, 999},     // Space: none
      {0, 0, 0, 0, 0},
      {0, 31, 0, 0, 31},
      {0, -1, 1, 127, 257},   // down
      {0, -1, 0, 127, 259},   // right
      {1, 31, 0, 0, 63},
      {1, -1, 1, 127, 261},
      {1, -1, 0, 127, 263},
      {0, 7, 0, 0, 7},
      {-1, 0, 0, 0, 999},
      {1, 0, 0, 0, 32},
      {0, 1, 0, 0, 1},
      {0, 2, 0, 0, 2},
      {0, 3, 0, 0, 3},
      {-1, 0, 0, 0, 999},
  };
  g_settings.USEJOYPAD = 1;
  double ms = 200;
  for (const Step& s : steps) {
    if (s.pad < 0) {
      Press(plat::VK_SPACE, ms);
    } else if (s.button >= 0) {
      Button(s.pad, s.button, true, ms);
      Button(s.pad, s.button, false, ms + 30);
    } else {
      Axis(s.pad, s.axis, s.value, ms);
      Axis(s.pad, s.axis, 0, ms + 30);
    }
    ms += 60;
  }
  QuitAt(5000);
  EXPECT_EQ(Run(RunDefineJoypad), 1);
  for (int slot = 0; slot < kKeySlots; ++slot) EXPECT_EQ(g_settings.JOYCODE[slot], steps[slot].code) << slot;
}

TEST_F(DefineJoypadTest, HeldControlsAndSpaceActOnce) {
  g_settings.USEJOYPAD = 1;
  // Space opened the screen and is held on; then held across three prompts.
  Key(plat::VK_SPACE, true, 0);
  Key(plat::VK_SPACE, false, 100);
  Key(plat::VK_SPACE, true, 200);
  Key(plat::VK_SPACE, false, 500);
  // Button 4 of pad 0 held from before the screen: never taken; the axis at
  // +-1 is not pushed.
  Button(0, 4, true, 0);
  Axis(0, 0, 1, 250);
  Axis(0, 1, -1, 260);
  for (int slot = 1; slot < kKeySlots; ++slot) {
    Button(0, 8 + slot, true, 600 + 60.0 * slot);
    Button(0, 8 + slot, false, 630 + 60.0 * slot);
  }
  QuitAt(5000);
  EXPECT_EQ(Run(RunDefineJoypad), 1);
  EXPECT_EQ(g_settings.JOYCODE[0], kJoyCodeNone);
  for (int slot = 1; slot < kKeySlots; ++slot) EXPECT_EQ(g_settings.JOYCODE[slot], 8 + slot) << slot;
}

TEST_F(DefineJoypadTest, EscLeavesTheCodes) {
  g_settings.USEJOYPAD = 1;
  for (int slot = 0; slot < 12; ++slot) Press(plat::VK_SPACE, 100 + 60.0 * slot);
  Press(plat::VK_ESCAPE, 900);
  QuitAt(3000);
  Settings defaults;
  ResetSettings(defaults);
  EXPECT_EQ(Run(RunDefineJoypad), 1);
  EXPECT_EQ(std::memcmp(g_settings.JOYCODE, defaults.JOYCODE, sizeof defaults.JOYCODE), 0);
}

}  // namespace
