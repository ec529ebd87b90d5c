// Menu screens run headless: the default skin from the game folder, a
// display that paces frames at 60 Hz of virtual time, the menu clock running,
// and scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/program_reset.h"
#include "base/surface_slots.h"
#include "base/text.h"
#include "config/skin.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "library/song_list.h"
#include "platform/clock.h"
#include "platform/headless/script.h"
#include "screens/menu_draw.h"
#include "screens/music_select.h"
#include "test_support.h"

class ScreenFixture : public ::testing::Test {
 protected:
  void TearDown() override { Stop(); }

  // Starts with the script (lines of the headless script format), in the
  // program folder `folder` (the game folder when empty).
  void Start(const std::string& script, const std::string& folder = "") {
    Stop();
    ResetProgramState();
    std::vector<plat::ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(plat::ParseScript(script, "/", &events, &error)) << error;
    scope_ = std::make_unique<testing_support::HeadlessScope>(std::move(events));
    in_ = std::make_unique<testing_support::InDirectory>(folder.empty() ? PULSORIA_GAME_DIR : folder);
    ASSERT_TRUE(in_->entered());
    BuildFontLayouts();
    ASSERT_TRUE(InitDisplay(0, 0));
    for (int slot : kStartupSurfaceSlots) ASSERT_TRUE(CreateSlotSurface(slot, kScreenW, kScreenH, 0));
    // The skin's first font sheet, as the start-up loads it (when the folder has it).
    LoadSkinPicture(kFontSheetSlot, kSkinFont);
    StartMsTimer();
  }
  void Stop() {
    if (!scope_) return;
    ReleaseDisplay();
    in_.reset();
    scope_.reset();
    ResetProgramState();
  }
  plat::HeadlessBackend& Backend() { return scope_->backend(); }
  double Seconds() { return static_cast<double>(Backend().MicroTime()) / 1e6; }

  // Starts with the script and the song list of `titles`, the music select
  // on the song list.
  void StartWithSongs(const std::string& script, const std::vector<std::string>& titles) {
    Start(script + "\n60000 quit\n");
    Songs(titles);
    OpenLoadedJukebox();
  }

  // A song table of `titles` (one player, five keys), its visible list made.
  static void Songs(const std::vector<std::string>& titles) {
    for (size_t i = 0; i < titles.size(); ++i) {
      SongEntry& e = g_songTable[i];
      SetText(e.title, titles[i].c_str());
      SetText(e.fileName, (titles[i] + ".bms").c_str());
      e.player = 1;
      e.playLevel = 3;
      e.bpm = 120.0f;
    }
    g_chartCount = static_cast<int32_t>(titles.size());
    g_jukeboxCount = 1;
    SetText(g_jukeboxes[0].name, "TEST");
    g_loadedJukebox = 0;
    RefreshVisibleList(0, 0, 0);
  }

 private:
  std::unique_ptr<testing_support::HeadlessScope> scope_;
  std::unique_ptr<testing_support::InDirectory> in_;
};
