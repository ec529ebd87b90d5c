// The scan renderer: notes on the upper track meet the scan line when they
// are judged, the lower track shows the next sweep, and the speeds the scan
// styles do not have are reset.
#include <gtest/gtest.h>

#include "render/render_fixture.h"
#include "render/speed.h"

namespace {

class ScanRendererTest : public RenderFixture {
 protected:
  PlayRenderer& Start(int style) {
    g_settings.STYLE = 4;
    g_settings.NOTEFORM = static_cast<int8_t>(style - 4);
    Load("#00111:01\n#00116:01\n");
    PlayRenderer& r = Prepare();
    ClearObjects();
    g_play.play.tick = 10;  // not the blink of a beat's first ticks
    return r;
  }
  // Nine tenths of a distance below a row, as the tracks squeeze it.
  static int Squeezed(int base, int distance) { return base + static_cast<int>(0.9 * distance); }
};

TEST_F(ScanRendererTest, NotesMeetTheScanLineWhenJudgedAndTheNextSweepIsOnTheLowerTrack) {
  struct Case {
    const char* what;
    int style, lane;
    int32_t scan, position;
    int x1, x2;  // the upper and lower track x of the lane
    bool upper, lower;
  } cases[] = {
      {"on the line: at the scan line", 4, 0, 384, 384, 104, 173, true, false},
      {"the next sweep: the lower track only", 4, 2, 100, 100, 104 + 21, 173 + 21, false, true},
      {"style 5, ahead of the scan line", 5, 3, 200, 250, 119 + 47, 203 + 47, true, false},
  };
  for (const Case& c : cases) {
    Restart();
    PlayRenderer& r = Start(c.style);
    g_play.scrollPhase = c.scan;
    PlaceNote(0, c.lane, c.position);
    r.Frame(false, 0.0);
    const int picture = 3 + 4 * LaneSprite(c.lane);
    const int u = c.scan - 384 + c.position - kNoteLift;
    EXPECT_EQ(SkinAt(c.x1, Squeezed(108, u), picture), c.upper) << c.what;
    EXPECT_EQ(SkinAt(c.x2, Squeezed(453, u), picture), c.lower) << c.what;
    if (c.position == 384) {
      // The scan line's row, four rows under the note's top.
      EXPECT_TRUE(SkinAt(35, Squeezed(104, c.scan), 34));
      EXPECT_EQ(Squeezed(104, c.scan), Squeezed(108, u) + 4);
    }
  }
}

TEST_F(ScanRendererTest, TheScanLineAndTheBlinkFollowThePlay) {
  PlayRenderer& r = Start(4);
  g_play.scrollPhase = 200;
  PlaceNote(0, 5, 300);  // the scratch
  r.Frame(false, 0.0);
  EXPECT_TRUE(SkinAt(35, Squeezed(104, 200), 34));
  const int u = 200 - 384 + 300 - kNoteLift;
  EXPECT_TRUE(SkinAt(104, Squeezed(108, u), 3 + 4 * 2));
  // The first three ticks of a beat show the blink frame; half a tick later
  // the scan line has moved on by half the tick's step.
  g_play.play.tick = 49;
  r.Frame(false, 0.5);
  EXPECT_TRUE(SkinAt(104, Squeezed(108, u), 3 + 1 + 4 * 2));
  EXPECT_TRUE(SkinAt(35, 104 + static_cast<int>(0.9 * 199.5), 34));
}

TEST_F(ScanRendererTest, SpeedsTheScanStylesDoNotHaveAreReset) {
  g_settings.SPEED = kSpeedGravity;
  PlayRenderer& r = Start(4);
  r.Frame(false, 0.0);
  EXPECT_EQ(g_settings.SPEED, 0);
  g_settings.SPEED = 8;
  r.Frame(false, 0.0);
  EXPECT_EQ(g_settings.SPEED, 8);
}

}  // namespace
