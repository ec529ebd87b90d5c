// A play screen drawn headless with the game's own skin: a chart parsed from
// text, the play set up, objects placed by hand, and probes of what the back
// buffer shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/program_reset.h"
#include "base/surface_slots.h"
#include "chart/media.h"
#include "chart/options.h"
#include "chart/parser.h"
#include "config/settings.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "play/chart_load.h"
#include "play/play_loop.h"
#include "play/play_state.h"
#include "play/run_state.h"
#include "render/bga.h"
#include "render/layout.h"
#include "render/play_screen.h"
#include "test_support.h"

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ResetPlayState();
    scope_ = std::make_unique<testing_support::HeadlessScope>();
    folder_ = std::make_unique<testing_support::InDirectory>(PULSORIA_GAME_DIR);
    ASSERT_TRUE(folder_->entered());
    BuildFontLayouts();
    for (int slot : kStartupSurfaceSlots) ASSERT_TRUE(CreateSlotSurface(slot, kScreenW, kScreenH, 0));
  }
  void TearDown() override {
    renderer_.reset();
    folder_.reset();
    scope_.reset();
    ResetProgramState();
    ResetPlayState();
  }

  // Everything back to the start, for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }

  // Parses `text` with the current settings (nothing loaded), sets the run's
  // style and mode as a load does, and sets the play up.
  void Load(const std::string& text, int8_t player = 1, uint8_t bgaKind = 0) {
    entry_.player = player;
    entry_.bgaKind = bgaKind;
    entry_.bpm = 120.0f;
    NoMedia media;
    ASSERT_TRUE(ParseChartText(entry_, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                               ChartLoadOptionsFromSettings(), media)
                    .loaded);
    g_run.playMode = g_laneOptions.playMode;
    g_run.playStyle = g_laneOptions.playStyle;
    SetUpPlay(false);
  }
  // The renderer of the play style, prepared.
  PlayRenderer& Prepare() {
    renderer_ = MakePlayRenderer(g_run.playStyle);
    EXPECT_TRUE(renderer_->Prepare(entry_));
    return *renderer_;
  }
  // Everything off the lanes: a frame then shows only what a test places.
  static void ClearObjects() {
    for (NoteObject& o : g_play.notes) o = NoteObject{};
    for (BarLine& b : g_play.bars) b = BarLine{};
    for (SecondaryObject& o : g_play.secondary) o = SecondaryObject{};
    for (ScanEffect& e : g_play.scanEffects) e = ScanEffect{};
  }
  static NoteObject& PlaceNote(int slot, int lane, int32_t position, int32_t state = kPhaseApproaching) {
    NoteObject& o = g_play.notes[slot];
    o.state = state;
    o.lane = lane;
    o.position = position;
    o.sprite = std::max(0, LaneSprite(lane));
    return o;
  }

  static uint16_t Back(int x, int y) { return BackBuffer()->pixels[y * kScreenW + x]; }
  // Whether every visible (non-black) pixel of `source` on `slot` stands at
  // (x, y) of the back buffer.
  static bool DrawnAt(int x, int y, const Rect& source, int slot) {
    const Surface* s = SlotSurface(slot);
    if (s == nullptr || x < 0 || y < 0 || x + source.right - source.left > kScreenW ||
        y + source.bottom - source.top > kScreenH) {
      return false;
    }
    int visible = 0;
    for (int j = source.top; j < source.bottom; ++j) {
      for (int i = source.left; i < source.right; ++i) {
        const uint16_t p = s->pixels[j * s->pitch + i];
        if (p == 0) continue;
        ++visible;
        if (Back(x + i - source.left, y + j - source.top) != p) return false;
      }
    }
    return visible > 0;
  }
  static bool SkinAt(int x, int y, int entry) { return DrawnAt(x, y, g_playSkinRects[entry], kSheetSlot); }
  static bool FontAt(int x, int y, int entry) { return DrawnAt(x, y, g_fontSheetRects[entry], kFontSheetSlot); }
  // A slot of one colour (never black).
  static void SolidSlot(int slot, int w, int h, uint16_t colour) {
    ASSERT_TRUE(CreateSlotSurface(slot, w, h, 0));
    FillRect(SlotSurface(slot), nullptr, colour);
  }

  SongEntry entry_;
  std::unique_ptr<PlayRenderer> renderer_;

 private:
  std::unique_ptr<testing_support::HeadlessScope> scope_;
  std::unique_ptr<testing_support::InDirectory> folder_;
};
