#include "screens/define_keys.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/surface_slots.h"
#include "config/settings.h"
#include "config/skin.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "input/joypad.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "play/chart_load.h"
#include "screens/menu_draw.h"
#include "screens/menu_input.h"

namespace {

constexpr int kSlotsPerPlayer = 9;
constexpr const char* kSlotNames[kSlotsPerPlayer] = {"EFFECT 1",   "KEYBOARD 1", "KEYBOARD 2",
                                                     "KEYBOARD 3", "KEYBOARD 4", "KEYBOARD 5",
                                                     "KEYBOARD 6", "KEYBOARD 7", "EFFECT 2"};

// The key caps on the first font sheet: narrow and wide, then the same lit.
constexpr int kNarrowCap = 146, kWideCap = 147, kNarrowCapLit = 148, kWideCapLit = 149;
// Each player's keyboard: the seven keys in a row of narrow caps, the two
// effect keys below them as wide caps at its two ends.
constexpr int kKeyboardLeft[2] = {96, 391};
constexpr int kKeyboardWidth = 114;
constexpr int kNarrowCapY = 341, kWideCapY = 362;
constexpr int kNarrowCapPitch = 16;
// The keyboards slide in from the sides.
constexpr int kSlideDistance = 200, kSlideStep = 8;

struct DefineTexts {
  const char* caption;
  const char* prompt;  // with the player and the slot's name
  const char* skipLine;  // or null
};
constexpr DefineTexts kKeyTexts{"DEFINE KEYS", "PRESS KEY FOR %dP %s", nullptr};
constexpr DefineTexts kJoypadTexts{"DEFINE JOYPAD", "PRESS BUTTON FOR %dP %s", "PRESS SPACE TO SKIP KEY"};
constexpr int kCaptionX = 260, kCaptionY = 80;
constexpr int kTextX = 140, kPromptY = 200, kLineStep = 40;
// What the slot before took, above the prompt.
constexpr int kLearntY = 150;

void DrawCap(int slot, int x0, bool lit) {
  const int i = slot % kSlotsPerPlayer;
  const bool wide = i == 0 || i == kSlotsPerPlayer - 1;
  const int picture = wide ? (lit ? kWideCapLit : kWideCap) : (lit ? kNarrowCapLit : kNarrowCap);
  const Rect& r = g_fontSheetRects[picture];
  int x = x0 + kNarrowCapPitch * (i - 1);
  if (i == 0) x = x0;
  if (i == kSlotsPerPlayer - 1) x = x0 + kKeyboardWidth - (r.right - r.left);
  DrawSlotKeyed(x, wide ? kWideCapY : kNarrowCapY, r, kFontSheetSlot);
}

void DrawKeyboards(int current, int slide) {
  for (int player = 0; player < 2; ++player) {
    const int x0 = kKeyboardLeft[player] + (player == 0 ? -slide : slide);
    for (int i = 0; i < kSlotsPerPlayer; ++i) {
      const int slot = player * kSlotsPerPlayer + i;
      if (slot != current) DrawCap(slot, x0, false);
    }
    // The slot being defined last, so its neighbours never cover it.
    if (current / kSlotsPerPlayer == player) DrawCap(current, x0, true);
  }
}

// `learnt`: what the slot before took, in words, or empty.
void DrawDefineScreen(const DefineTexts& texts, int slot, int slide, const std::string& learnt) {
  DrawFullSlot(kBackgroundSlot);
  DrawMenuText(kCaptionX, kCaptionY, texts.caption, false);
  char prompt[64];
  if (!learnt.empty() && slot > 0) {
    std::snprintf(prompt, sizeof prompt, "%dP %s IS %s", (slot - 1) / kSlotsPerPlayer + 1, KeySlotName(slot - 1),
                  learnt.c_str());
    DrawMenuText(kTextX, kLearntY, prompt, false);
  }
  std::snprintf(prompt, sizeof prompt, texts.prompt, slot / kSlotsPerPlayer + 1, KeySlotName(slot));
  DrawMenuText(kTextX, kPromptY, prompt, true);
  int y = kPromptY + kLineStep;
  if (texts.skipLine != nullptr) {
    DrawMenuText(kTextX, y, texts.skipLine, false);
    y += kLineStep;
  }
  DrawMenuText(kTextX, y, "PRESS ESC TO QUIT", false);
  DrawKeyboards(slot, slide);
}

constexpr int32_t kNothingLearnt = -1;

// What a slot learns on one pass of the screen.
class SlotLearner {
 public:
  virtual ~SlotLearner() = default;
  // The code for the slot being defined, or kNothingLearnt.
  virtual int32_t Learn() = 0;
  // A code in words.
  virtual std::string Name(int32_t code) const = 0;
};

// Keys: the lowest scanned key down while armed; every key up arms.
class KeyLearner : public SlotLearner {
 public:
  int32_t Learn() override {
    const int vk = plat::FirstScannedKeyDown();
    if (vk < 0) {
      armed_ = true;
      return kNothingLearnt;
    }
    if (!armed_) return kNothingLearnt;
    armed_ = false;
    return vk;
  }
  std::string Name(int32_t code) const override {
    char buffer[16];
    return plat::VirtualKeyName(code, buffer, sizeof buffer);
  }

 private:
  bool armed_ = false;  // the key that opened the screen may still be down
};

// Joypads: the first control newly active since the pass before; Space for
// none, once per press.
class JoypadLearner : public SlotLearner {
 public:
  JoypadLearner() : spaceHeld_(plat::KeyDown(plat::VK_SPACE)) { PollJoypads(&before_); }
  int32_t Learn() override {
    JoypadSnapshot now = before_;
    PollJoypads(&now);
    const int32_t code = NewlyActiveJoyCode(now, before_);
    before_ = now;
    const bool space = plat::KeyDown(plat::VK_SPACE);
    const bool spacePressed = space && !spaceHeld_;
    spaceHeld_ = space;
    if (code != kJoyCodeNone) return code;
    return spacePressed ? kJoyCodeNone : kNothingLearnt;
  }
  std::string Name(int32_t code) const override { return JoyCodeName(code); }

 private:
  JoypadSnapshot before_{};
  bool spaceHeld_;
};

enum class Learnt { kQuit, kEscape, kComplete };

// Learns the eighteen slots in turn into `codes`.
Learnt LearnSlots(const DefineTexts& texts, SlotLearner& learner, int32_t codes[kKeySlots]) {
  LoadSkinPicture(kBackgroundSlot, kSkinTitle);
  int slot = 0;
  int slide = kSlideDistance;
  SetMenuClock(0);
  for (;;) {
    if (!PumpMessages()) return Learnt::kQuit;
    // Esc first: it ends the screen and is never learnt.
    if (plat::KeyDown(plat::VK_ESCAPE)) return Learnt::kEscape;
    slide = std::max(0, slide - kSlideStep * TakeMenuTicks());
    const int32_t code = learner.Learn();
    if (code != kNothingLearnt) {
      codes[slot++] = code;
      if (slot == kKeySlots) return Learnt::kComplete;
    }
    if (FrameDue()) {
      DrawDefineScreen(texts, slot, slide, slot > 0 ? learner.Name(codes[slot - 1]) : std::string());
      PresentFrame();
    }
  }
}

}  // namespace

const char* KeySlotName(int slot) { return kSlotNames[((slot % kSlotsPerPlayer) + kSlotsPerPlayer) % kSlotsPerPlayer]; }

int RunDefineKeys() {
  KeyLearner learner;
  int32_t codes[kKeySlots];
  const Learnt learnt = LearnSlots(kKeyTexts, learner, codes);
  if (learnt == Learnt::kComplete) {
    for (int slot = 0; slot < kKeySlots; ++slot) g_settings.KEYCODE[slot] = static_cast<uint8_t>(codes[slot]);
  }
  return learnt == Learnt::kQuit ? 0 : 1;
}

int RunDefineJoypad() {
  JoypadLearner learner;
  int32_t codes[kKeySlots];
  const Learnt learnt = LearnSlots(kJoypadTexts, learner, codes);
  if (learnt == Learnt::kComplete) {
    for (int slot = 0; slot < kKeySlots; ++slot) g_settings.JOYCODE[slot] = codes[slot];
  }
  return learnt == Learnt::kQuit ? 0 : 1;
}
