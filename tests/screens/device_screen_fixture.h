// A screen run by itself against the virtual clock, with keys and joypads
// scripted at given milliseconds, as the start-up leaves the devices.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/program_reset.h"
#include "base/surface_slots.h"
#include "config/settings.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "input/joypad.h"
#include "platform/clock.h"
#include "platform/headless/script.h"
#include "platform/keys.h"
#include "sound/sound.h"
#include "test_support.h"

class DeviceScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    BuildFontLayouts();
  }
  void TearDown() override { ResetProgramState(); }

  // A key down at `ms` and up `lengthMs` later.
  void Press(int vk, double ms, double lengthMs = 30.0) {
    Key(vk, true, ms);
    Key(vk, false, ms + lengthMs);
  }
  void Key(int vk, bool down, double ms) {
    plat::ScriptEvent e = At(ms, down ? plat::ScriptOp::kKeyDown : plat::ScriptOp::kKeyUp);
    e.key = vk;
    events_.push_back(e);
  }
  void Button(int pad, int button, bool down, double ms) {
    plat::ScriptEvent e = At(ms, plat::ScriptOp::kJoyButton);
    e.pad = pad;
    e.index = button;
    e.value = down ? 1 : 0;
    events_.push_back(e);
  }
  // `axis` 0 x, 1 y.
  void Axis(int pad, int axis, int value, double ms) {
    plat::ScriptEvent e = At(ms, plat::ScriptOp::kJoyAxis);
    e.pad = pad;
    e.index = axis;
    e.value = value;
    events_.push_back(e);
  }
  void QuitAt(double ms) { events_.push_back(At(ms, plat::ScriptOp::kQuit)); }

  // Runs `screen` against the script with the display open, the joypads
  // opened by USEJOYPAD and, with `sound`, the sound device at SOUND44K;
  // keeps what the device played in `audio_`. Returns the screen's result.
  int Run(const std::function<int()>& screen, bool sound = false) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const plat::ScriptEvent& a, const plat::ScriptEvent& b) { return a.timeUs < b.timeUs; });
    testing_support::HeadlessScope scope(events_);
    EXPECT_TRUE(InitDisplay(0, 1));
    for (int slot : kStartupSurfaceSlots) CreateSlotSurface(slot, kScreenW, kScreenH, 0);
    if (sound) {
      EXPECT_TRUE(InitSound(g_settings.SOUND44K));
    }
    OpenJoypads(g_settings.USEJOYPAD != 0);
    FrameClockStart(g_settings.MAXFPS);
    StartMsTimer();
    // What the script does at 0 has been done when the screen starts.
    scope.backend().AdvanceTo(0);
    const int result = screen();
    KillMsTimer();
    CloseJoypads();
    audio_ = scope.backend().AudioOutput();
    audioRate_ = scope.backend().AudioRate();
    ShutdownSound();
    ReleaseDisplay();
    return result;
  }

  std::vector<plat::ScriptEvent> events_;
  std::vector<int16_t> audio_;  // stereo frames from virtual time 0
  int audioRate_ = 0;

 private:
  static plat::ScriptEvent At(double ms, plat::ScriptOp op) {
    plat::ScriptEvent e{};
    e.timeUs = static_cast<uint64_t>(ms * 1000.0 + 0.5);
    e.op = op;
    return e;
  }
};
