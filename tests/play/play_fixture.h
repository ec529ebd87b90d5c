// A chart played by the real play loop against the virtual clock, with key
// changes scripted at exact times computed from the chart's own ticks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_reset.h"
#include "base/random.h"
#include "chart/chart.h"
#include "chart/media.h"
#include "chart/options.h"
#include "chart/parser.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/headless/script.h"
#include "platform/keys.h"
#include "play/chart_load.h"
#include "play/judge.h"
#include "play/objects.h"
#include "play/play_flags.h"
#include "play/play_loop.h"
#include "play/play_state.h"
#include "play/run_state.h"
#include "test_support.h"

class PlayFixture : public ::testing::Test {
 protected:
  // The first pass of the loop pumps once (10 us of virtual time), then the
  // chart's clock starts; the pre-roll leaves two measures before measure 0.
  static constexpr double kStartUs = 10.0;
  static constexpr int kLeadTicks = 384;

  void SetUp() override {
    ResetProgramState();
    SeedRandom(1);
  }
  void TearDown() override { ResetProgramState(); }

  // Parses `text` with the current settings (nothing loaded).
  void Load(const std::string& text) {
    SongEntry entry;
    entry.bpm = static_cast<float>(bpm_);
    entry.player = player_;
    entry.judgeRank = judgeRank_;
    NoMedia media;
    ASSERT_TRUE(ParseChartText(entry, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                               ChartLoadOptionsFromSettings(), media)
                    .loaded);
    g_run.playMode = g_laneOptions.playMode;
    g_run.playStyle = g_laneOptions.playStyle;
  }

  // The clock time of the tick at which the play cursor reaches absolute
  // tick `abs` (constant tempo).
  double TickTimeUs(double abs) const { return kStartUs + (kLeadTicks + abs) * TickUs(); }
  double TickUs() const { return 1e6 / (bpm_ * 48.0 / 60.0); }

  // A key down at `downUs` and up `lengthUs` later.
  void Press(int vk, double downUs, double lengthUs = 5000.0) {
    events_.push_back(Key(vk, true, downUs));
    events_.push_back(Key(vk, false, downUs + lengthUs));
  }
  void Down(int vk, double us) { events_.push_back(Key(vk, true, us)); }
  void Up(int vk, double us) { events_.push_back(Key(vk, false, us)); }
  void QuitAt(double us) {
    plat::ScriptEvent e{};
    e.timeUs = static_cast<uint64_t>(us);
    e.op = plat::ScriptOp::kQuit;
    events_.push_back(e);
  }

  // Plays the loaded chart with the scripted keys; `draw` with the plain
  // renderer at the MAXFPS setting.
  PlayLoopResult Play(bool draw = false) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const plat::ScriptEvent& a, const plat::ScriptEvent& b) { return a.timeUs < b.timeUs; });
    testing_support::HeadlessScope scope(events_);
    FrameClockStart(g_settings.MAXFPS);
    StartMsTimer();
    PlainRenderer renderer;
    PlayLoopOptions options;
    options.draw = draw;
    const PlayLoopResult result = RunPlayLoop(SongEntry{}, renderer, options);
    KillMsTimer();
    return result;
  }

  // The key of a lane's slot (KEYCODE) in the play's style.
  static int KeyOf(int lane) { return g_settings.KEYCODE[LaneSlot(g_run.playStyle, lane)]; }

  double bpm_ = 125.0;  // 100 ticks a second: 10 ms a tick
  int8_t player_ = 1;
  int8_t judgeRank_ = 2;
  std::vector<plat::ScriptEvent> events_;

 private:
  static plat::ScriptEvent Key(int vk, bool down, double us) {
    plat::ScriptEvent e{};
    e.timeUs = static_cast<uint64_t>(us);
    e.op = down ? plat::ScriptOp::kKeyDown : plat::ScriptOp::kKeyUp;
    e.key = vk;
    return e;
  }
};
