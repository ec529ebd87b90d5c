// The option screens: stepping every kind of row, the cursor wrapping, Esc
// keeping the changes and a quit dropping them, the actions (key and joypad
// definition, calibration) and the way in from the music select.
#include "screens/options_screen.h"

#include <initializer_list>

#include "base/sound_slots.h"
#include "config/timing_offset.h"
#include "screens/device_screen_fixture.h"
#include "sound/wave.h"

namespace {

using plat::VK_DOWN;
using plat::VK_ESCAPE;
using plat::VK_LEFT;
using plat::VK_RETURN;
using plat::VK_RIGHT;
using plat::VK_SPACE;
using plat::VK_UP;

// Rows named by what they set.
constexpr int kComboRow = 0, kSortRow = 3, kMainExitRow = 10;
constexpr int kColourRow = 0, kBgaRow = 3, kDefineKeysRow = 9, kDefineJoypadRow = 10, kOffsetRow = 11,
              kCalibrateRow = 12, kSystemExitRow = 13;

TEST(OptionRows, StepsWrapAndBgaSmallIsSteppedOver) {
  const struct {
    int mode, row, value, direction, expected;
  } cases[] = {
      {kMainOptions, kSortRow, 5, +1, 0},     // SORT GENRE -> SORT NONE
      {kMainOptions, kSortRow, 0, -1, 5},
      {kMainOptions, kComboRow, 0, -1, 2},    // COMBO GREAT -> COMBO OFF
      {kMainOptions, kComboRow, 2, +1, 0},
      {kMainOptions, 4, 1, +1, 0},            // IGNORE MISS ON -> OFF
      {kSystemOptions, kBgaRow, 2, +1, 4},    // BGA BIG -> BGA TILE
      {kSystemOptions, kBgaRow, 4, -1, 2},    // BGA TILE -> BGA BIG
      {kSystemOptions, kBgaRow, 8, +1, 0},
      {kSystemOptions, kBgaRow, 0, -1, 8},
      {kSystemOptions, kBgaRow, 1, +1, 2},
      {kSystemOptions, kColourRow, 1, +1, 0},
      {kSystemOptions, kOffsetRow, 0, +1, 1},  // the offset counts, and stops at its ends
      {kSystemOptions, kOffsetRow, 0, -1, -1},
      {kSystemOptions, kOffsetRow, 99, +1, 99},
      {kSystemOptions, kOffsetRow, -99, -1, -99},
      {kSystemOptions, kDefineKeysRow, 0, +1, 0},  // actions keep theirs
      {kMainOptions, kMainExitRow, 0, -1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StepOptionRow(c.mode, c.row, c.value, c.direction), c.expected)
        << OptionRowText(c.mode, c.row, c.value) << " by " << c.direction;
  }
}

TEST(OptionRows, TextsAndKinds) {
  EXPECT_EQ(OptionRowCount(kMainOptions), 11);
  EXPECT_EQ(OptionRowCount(kSystemOptions), 14);
  EXPECT_EQ(OptionRowText(kMainOptions, kSortRow, 5), "SORT GENRE");
  EXPECT_EQ(OptionRowText(kMainOptions, 6, 2), "SCORE RANK QZ FOLDER");
  EXPECT_EQ(OptionRowText(kSystemOptions, kBgaRow, 3), "BGA SMALL");
  EXPECT_EQ(OptionRowText(kSystemOptions, 2, 1), "SOUND HIGH QUALITY");
  EXPECT_EQ(OptionRowText(kSystemOptions, kOffsetRow, 12), "TIMING OFFSET +12 MS");
  EXPECT_EQ(OptionRowText(kSystemOptions, kOffsetRow, -7), "TIMING OFFSET -7 MS");
  EXPECT_EQ(OptionRowText(kSystemOptions, kOffsetRow, 0), "TIMING OFFSET +0 MS");
  EXPECT_EQ(OptionRowText(kSystemOptions, kCalibrateRow, 0), "CALIBRATE TIMING");
  EXPECT_EQ(OptionRowKindOf(kSystemOptions, kDefineKeysRow), OptionRowKind::kDefineKeys);
  EXPECT_EQ(OptionRowKindOf(kSystemOptions, kDefineJoypadRow), OptionRowKind::kDefineJoypad);
  EXPECT_EQ(OptionRowKindOf(kSystemOptions, kSystemExitRow), OptionRowKind::kExit);
  EXPECT_EQ(OptionRowKindOf(kMainOptions, kMainExitRow), OptionRowKind::kExit);
}

class OptionsTest : public DeviceScreenFixture {
 protected:
  // The keys pressed one after another, 60 ms apart, from 300 ms on.
  void Keys(std::initializer_list<int> keys) {
    for (int vk : keys) {
      Press(vk, next_);
      next_ += 60;
    }
  }
  double next_ = 300;
};

TEST_F(OptionsTest, TheCursorWrapsBothWaysAndExitLeaves) {
  // Up from the first row is EXIT, Down from there the first row again.
  Keys({VK_UP, VK_DOWN, VK_RIGHT, VK_UP, VK_RETURN});
  QuitAt(5000);
  EXPECT_EQ(Run([] { return RunOptionsScreen(kMainOptions); }), 1);
  EXPECT_EQ(g_settings.COMBO, 1);
}

TEST_F(OptionsTest, EscKeepsAChangedSortAndAQuitDropsIt) {
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "Esc");
    ResetProgramState();
    events_.clear();
    next_ = 300;
    Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_SPACE, VK_LEFT, VK_RETURN});  // SORT NAME, LEVEL, NAME, LEVEL
    if (quit) {
      QuitAt(next_);
    } else {
      Keys({VK_ESCAPE});
    }
    QuitAt(5000);
    EXPECT_EQ(Run([] { return RunOptionsScreen(kMainOptions); }), quit ? 0 : 1);
    EXPECT_EQ(g_settings.SORT, quit ? 0 : 2);
  }
}

TEST_F(OptionsTest, TheKeyThatOpenedTheScreenDoesNothing) {
  Key(VK_RETURN, true, 0);
  Key(VK_RETURN, false, 200);
  Keys({VK_RIGHT, VK_ESCAPE});
  QuitAt(5000);
  EXPECT_EQ(Run([] { return RunOptionsScreen(kMainOptions); }), 1);
  EXPECT_EQ(g_settings.COMBO, 1);  // stepped once, by Right
}

TEST_F(OptionsTest, SystemRowsStepAndTheOffsetIsWrittenOnLeaving) {
  testing_support::TempDir dir;
  testing_support::InDirectory in(dir.path());
  g_settings.BGA = 1;
  // BGA NORMAL -> BIG -> TILE -> BIG; COLOR 256; the offset +3 then -1.
  Keys({VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT, VK_LEFT});
  Keys({VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP});  // to the offset, row 11, going up from 3 through 0
  Keys({VK_RIGHT, VK_RIGHT, VK_SPACE, VK_RETURN, VK_LEFT, VK_ESCAPE});
  QuitAt(8000);
  EXPECT_EQ(Run([] { return RunOptionsScreen(kSystemOptions); }), 1);
  EXPECT_EQ(g_settings.BGA, 2);
  EXPECT_EQ(g_settings.COLOR256, 1);
  EXPECT_EQ(g_timingOffsetMs, 3);
  EXPECT_EQ(testing_support::ReadFile(dir.path() + kTimingOffsetFile), FormatTimingOffset(3));
}

TEST_F(OptionsTest, DefineJoypadClosesTheScreenWithoutJoypads) {
  testing_support::TempDir dir;
  testing_support::InDirectory in(dir.path());
  for (int8_t useJoypad : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(useJoypad));
    ResetProgramState();
    BuildFontLayouts();
    events_.clear();
    next_ = 300;
    g_settings.USEJOYPAD = useJoypad;
    Keys({VK_RIGHT, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN});  // COLOR 256, then DEFINE JOYPAD
    // With joypads, the joypad screen: Space for all eighteen, then back.
    for (int slot = 0; slot < kKeySlots; ++slot) Keys({VK_SPACE});
    Keys({VK_UP, VK_RIGHT, VK_ESCAPE});  // DEFINE KEYS is above: Right there opens it, Esc leaves it
    QuitAt(8000);
    const int result = Run([] { return RunOptionsScreen(kSystemOptions); });
    EXPECT_EQ(g_settings.COLOR256, 1);  // written back either way
    if (useJoypad == 0) {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(g_settings.JOYCODE[17], 0);  // no joypad screen ran
    } else {
      // Back on the options after both screens: only the quit ended it.
      EXPECT_EQ(result, 0);
      for (int slot = 0; slot < kKeySlots; ++slot) EXPECT_EQ(g_settings.JOYCODE[slot], kJoyCodeNone) << slot;
    }
  }
}

TEST_F(OptionsTest, CalibrationIsOpenedAndComesBack) {
  // Enter on CALIBRATE TIMING, Esc there, Esc here.
  Keys({VK_UP, VK_UP, VK_RETURN, VK_ESCAPE});
  const double back = next_;
  Keys({VK_ESCAPE});
  QuitAt(back + 1000);
  EXPECT_EQ(Run([] { return RunOptionsScreen(kSystemOptions); }), 1);
}

// The title music of the select's way in, and the list rebuilt after the
// main options only.
int g_rebuilds = 0;
bool g_musicAtRebuild = false;
void Rebuild() {
  ++g_rebuilds;
  g_musicAtRebuild = IsSamplePlaying(kTitleMusicSlot);
}

TEST_F(OptionsTest, FromTheSelectTheMusicPlaysOnlyWhileOpenAndTheListIsRebuilt) {
  const struct {
    int mode;
    bool quit;
    int rebuilds;
  } cases[] = {{kMainOptions, false, 1}, {kSystemOptions, false, 0}, {kMainOptions, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.quit ? " quit" : ""));
    ResetProgramState();
    BuildFontLayouts();
    events_.clear();
    next_ = 300;
    if (c.quit) {
      QuitAt(400);
    } else {
      Keys({VK_ESCAPE});
    }
    QuitAt(3000);
    g_rebuilds = 0;
    g_musicAtRebuild = false;
    bool musicAfter = true;
    const int result = Run(
        [&] {
          // A second of sound as the title music.
          auto music = std::make_unique<SampleBuffer>();
          music->encoding = SampleEncoding::kS16;
          music->channels = 1;
          music->bytesPerFrame = 2;
          music->rate = 22050;
          music->frames = music->totalFrames = 22050;
          music->data.assign(44100, 0x10);
          InstallSample(kTitleMusicSlot, music.release());
          const int r = RunOptionsFromSelect(c.mode, Rebuild);
          musicAfter = IsSamplePlaying(kTitleMusicSlot);
          return r;
        },
        true);
    EXPECT_EQ(result, c.quit ? 0 : 1);
    EXPECT_EQ(g_rebuilds, c.rebuilds);
    EXPECT_EQ(g_musicAtRebuild, c.rebuilds > 0);
    EXPECT_FALSE(musicAfter);
  }
}

}  // namespace
