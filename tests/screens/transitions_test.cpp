// The blind effect, the loading screen, the wipe, the notice, the message of
// a chart that cannot be loaded, and the progress of a jukebox scan.
#include "screens/transitions.h"

#include <vector>

#include "config/settings.h"
#include "screens/screen_fixture.h"

namespace {

class TransitionsTest : public ScreenFixture {};

TEST(Blind, EveryLineOnceBottomUp) {
  for (int limit : {0, -50}) {
    Blind blind;
    StartBlind(blind);
    std::vector<int> drawn(480, 0);
    std::vector<int> order;
    int steps = 0, sweeps = 0;
    while (!BlindDone(blind, limit)) {
      ++steps;
      if (BlindStep(blind, [&](int y) {
            ++drawn[static_cast<size_t>(y)];
            order.push_back(y);
          })) {
        ++sweeps;
      }
    }
    for (int y = 0; y < 480; ++y) EXPECT_EQ(drawn[static_cast<size_t>(y)], 1) << y;
    // A sweep on every second step; the last position starts at 479 + 23 x 23
    // and moves 24 a sweep until it has passed the limit.
    EXPECT_EQ(sweeps, (479 + 23 * 23 - limit) / 24 + 1);
    EXPECT_EQ(steps, 2 * sweeps - 1);
    EXPECT_EQ(order.front(), 479);
    EXPECT_EQ(order.back(), 0);
  }
}

TEST_F(TransitionsTest, ScreenSkipShowsOneFrame) {
  for (int skip : {0, 1}) {
    Start("60000 quit");
    g_settings.SCREENSKIP = static_cast<int8_t>(skip);
    Songs({"a"});
    FillRect(BackBuffer(), nullptr, 0xFFFF);
    int before = Backend().PresentCount();
    ASSERT_EQ(RunWipe(), 1);
    const int wipeFrames = Backend().PresentCount() - before;
    // Whatever the way, the screen ends black.
    for (int i = 0; i < kScreenW * kScreenH; i += 997) ASSERT_EQ(Backend().LastFrame()[i], 0) << i;
    before = Backend().PresentCount();
    ASSERT_EQ(RunSongLoading(0), 1);
    const int loadingFrames = Backend().PresentCount() - before;
    if (skip == 1) {
      EXPECT_EQ(wipeFrames, 1);
      EXPECT_EQ(loadingFrames, 1);
    } else {
      // About a second each at 60 frames a second.
      EXPECT_GT(wipeFrames, 55);
      EXPECT_GT(loadingFrames, 60);
    }
  }
}

TEST_F(TransitionsTest, TheNoticeSweepsInThenWaitsForAKey) {
  const struct {
    const char* what;
    const char* script;
    int8_t skip;
    double endsAfter, endsBefore;
  } cases[] = {
      // Held since before: it ends as soon as the picture is complete (1.03 s), then the wipe.
      {"a key held", "0 down SPACE", 0, 2.0, 2.15},
      {"SCREENSKIP sweeps the notice in all the same", "0 down SPACE", 1, 1.0, 1.1},
      {"a key later", "3000 press X", 0, 4.0, 4.1},
      {"keys that end no wait", "1500 press VK12\n1600 press VK14\n3000 press A", 0, 4.0, 4.1},
  };
  for (const auto& c : cases) {
    Start(std::string(c.script) + "\n60000 quit");
    g_settings.SCREENSKIP = c.skip;
    EXPECT_EQ(RunNotice(), 1) << c.what;
    EXPECT_GT(Seconds(), c.endsAfter) << c.what;
    EXPECT_LT(Seconds(), c.endsBefore) << c.what;
  }
  Start("500 quit");
  EXPECT_EQ(RunNotice(), 0);
  EXPECT_LT(Seconds(), 0.55);
}

TEST_F(TransitionsTest, LoadFailureWaitsForANewKey) {
  // Enter still down from the music select does not dismiss the message.
  Start("0 down ENTER\n2000 up ENTER\n3000 press SPACE\n60000 quit");
  EXPECT_EQ(RunLoadFailure({"CHART ERROR !  NAME:x.bms", "x.bms is not there"}), 1);
  EXPECT_GT(Seconds(), 4.0);  // the key at 3 s, then the wipe
  EXPECT_LT(Seconds(), 4.1);
  Start("1000 quit");
  EXPECT_EQ(RunLoadFailure({"CHART ERROR !"}), 0);
}

TEST_F(TransitionsTest, ScanProgressOnlyForALongScan) {
  const struct {
    int charts;
    bool shown;
  } cases[] = {{5, false}, {31, false}, {32, true}, {200, true}};
  for (const auto& c : cases) {
    Start("60000 quit");
    ScanProgressScreen progress("BIG BOX");
    const int before = Backend().PresentCount();
    for (int n = 1; n <= c.charts; ++n) ASSERT_TRUE(progress.Report(n, "/songs/big box/folder"));
    EXPECT_EQ(progress.Shown(), c.shown) << c.charts;
    EXPECT_EQ(Backend().PresentCount() - before, c.charts / 32) << c.charts;
    EXPECT_FALSE(progress.Quit());
  }
  Start("0 quit");
  ScanProgressScreen progress("BIG BOX");
  EXPECT_FALSE(progress.Report(1, "x"));
  EXPECT_TRUE(progress.Quit());
}

}  // namespace
