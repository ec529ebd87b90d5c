// The key renderer with the game's skin: where notes, bar lines, beams, keys,
// flashes, judgements, gauges and texts stand for each play style, scratch
// side and side arrangement.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/text.h"
#include "platform/keys.h"
#include "render/render_fixture.h"
#include "render/speed.h"

namespace {

class KeyRendererTest : public RenderFixture {
 protected:
  // A one-player chart of the style (lanes 0..8 in use), its play screen
  // prepared and the lanes emptied.
  PlayRenderer& Start(int style, const std::string& chart = "#00111:01\n", int8_t player = 1) {
    g_settings.STYLE = static_cast<int8_t>(style & ~1);
    g_settings.NOTEFORM = static_cast<int8_t>(style & 1);
    Load(chart, player);
    PlayRenderer& r = Prepare();
    ClearObjects();
    return r;
  }
  static std::vector<uint16_t> Screen() {
    const uint16_t* p = BackBuffer()->pixels;
    return std::vector<uint16_t>(p, p + kScreenW * kScreenH);
  }
};

// Note pictures of the key styles: 2 + sprite x 4 + animation frame.
int NotePicture(int sprite, int frame) { return 2 + sprite * 4 + frame; }

TEST_F(KeyRendererTest, NotesStandOnTheirLanesForEachStyleAndScratchSide) {
  struct Case {
    int style;
    int effectPos;  // 1: the first player's scratch on the left
    int lane;
    int x;          // panel x + lane offset
  } cases[] = {
      {0, 0, 0, 47},       {0, 0, 3, 47 + 30},  {0, 0, 5, 47 + 60},  {0, 1, 0, 47 + 40}, {0, 1, 5, 47},
      {1, 0, 1, 47 + 20},  {1, 0, 5, 47 + 94},  {1, 1, 4, 47 + 105}, {2, 0, 7, 31 + 50}, {2, 0, 5, 31 + 80},
      {2, 1, 8, 31 + 97},  {2, 1, 5, 31},       {3, 0, 8, 31 + 111}, {3, 1, 7, 31 + 125}, {3, 1, 2, 31 + 68},
  };
  for (const Case& c : cases) {
    Restart();
    g_settings.EFFECTPOS = static_cast<int8_t>(c.effectPos);
    PlayRenderer& r = Start(c.style, "#00111:01\n#00112:01\n#00116:01\n#00118:01\n");
    g_play.animPhase = 2;
    PlaceNote(0, c.lane, 100);
    r.Frame(false, 0.0);
    const int sprite = LaneSprite(c.lane);
    EXPECT_TRUE(SkinAt(c.x, 100 - kNoteLift, NotePicture(sprite, 2)))
        << "style " << c.style << " EFFECTPOS " << c.effectPos << " lane " << c.lane;
  }
}

TEST_F(KeyRendererTest, TheFrameFractionMovesNotesSmoothlyAndSpeedsStretchTheLanes) {
  g_settings.SPEED = 2;  // X2: 2 rows a tick, the line still at 384
  PlayRenderer& r = Start(0);
  PlaceNote(0, 0, 300);
  struct Case {
    double fraction;
    int row;
  } cases[] = {{0.0, 600 - 384}, {0.25, 600 + 0 - 384}, {0.5, 601 - 384}, {0.75, 601 - 384}};
  for (const Case& c : cases) {
    r.Frame(false, c.fraction);
    EXPECT_TRUE(SkinAt(47, c.row - kNoteLift, NotePicture(0, 0))) << c.fraction;
  }
}

TEST_F(KeyRendererTest, TwoPlayersAndDoublePlayUseTheSecondPanel) {
  struct Case {
    const char* what;
    int8_t play2;
    int8_t effectPos;
    int x;  // of lane 9
  } cases[] = {
      {"two players", 0, 0, 493},
      {"two players, the second's scratch on the left", 0, 2, 493 + 40},
      {"double", 1, 0, 130},
  };
  for (const Case& c : cases) {
    Restart();
    g_settings.PLAY2 = c.play2;
    g_settings.EFFECTPOS = c.effectPos;
    PlayRenderer& r = Start(0, "#00111:01\n#00121:01\n", 2);
    PlaceNote(0, 9, 200);
    BarLine& bar = g_play.bars[0];
    bar.active = 1;
    bar.position = 150;
    r.Frame(false, 0.0);
    EXPECT_TRUE(SkinAt(c.x, 200 - kNoteLift, NotePicture(0, 0))) << c.what;
    EXPECT_TRUE(SkinAt(47 - (c.play2 ? 17 : 0), 150, 14)) << c.what;  // the bar line on both panels
    EXPECT_TRUE(SkinAt(c.x - (c.effectPos ? 40 : 0), 150, 14)) << c.what;
  }
}

TEST_F(KeyRendererTest, HeldKeysBeamsAndHitFlashes) {
  PlayRenderer& r = Start(0);  // style 0, scratch on the right
  LaneState& key = g_play.lanes[0];
  key.keyState = 1;
  key.lightTimer = 10;
  g_play.lanes[2].lightTimer = 5;
  r.Frame(false, 0.0);
  EXPECT_TRUE(SkinAt(47, 380, 52));  // pressed key 1
  EXPECT_TRUE(SkinAt(47, 0, 19));    // the widest white beam
  // A fading beam's narrower frame stands at its own centre.
  const Rect& wide = g_playSkinRects[19];
  const Rect& narrow = g_playSkinRects[18];
  EXPECT_TRUE(SkinAt(47 + 20 - wide.left + narrow.left, 0, 18));

  key = LaneState{};
  g_play.lanes[2] = LaneState{};
  g_play.lanes[0].hitFlash = 7;  // frame 1
  LaneState& great = g_play.lanes[5];
  great.hitFlash = 29;  // frame 5
  great.greatMark = 1;
  r.Frame(false, 0.0);
  EXPECT_TRUE(FontAt(47 - 10, 362, 257 + 1));            // COOL flash
  EXPECT_TRUE(FontAt(47 + 60 + 10 - 30, 342, 251 + 5));  // plain flash, centred on the 40-wide scratch
  great.hitFlash = 0;
  g_settings.IGNORECOOL = 1;
  r.Frame(false, 0.0);
  EXPECT_TRUE(FontAt(47 - 30, 342, 251 + 1));
}

TEST_F(KeyRendererTest, JudgementMessagesByRowFlickerAndCombo) {
  struct Case {
    int8_t judgeMsg;
    int row;
  } cases[] = {{0, 280}, {1, 120}, {2, 200}};
  for (const Case& c : cases) {
    Restart();
    g_settings.JUDGEMSG = c.judgeMsg;
    PlayRenderer& r = Start(1);
    PlayerState& p = g_play.players[0];
    p.messagePhase = 1;
    p.messageImage = 4;  // GREAT, first frame
    p.combo = 12;
    g_playScreen.displaySteps = 1;
    r.Frame(false, 0.0);
    EXPECT_TRUE(FontAt(48, c.row - 45, 4)) << int{c.judgeMsg};
    // "12": shifted left by 8, bouncing down (4 - 1) x 2 rows for GREAT.
    EXPECT_TRUE(FontAt(48 + 20 - 8, c.row + 6, 125 + 1));
    EXPECT_TRUE(FontAt(48 + 20 - 8 + 17, c.row + 6, 125 + 2));
    EXPECT_TRUE(FontAt(48 + 20 - 8 + 34, c.row + 6, 124));
  }
  // Every third display step hides them; JUDGE MSG OFF draws nothing at all.
  PlayRenderer& r = *renderer_;
  g_playScreen.displaySteps = 3;
  r.Frame(false, 0.0);
  EXPECT_FALSE(FontAt(48, 200 - 45, 4));
  const std::vector<uint16_t> hidden = Screen();
  g_settings.JUDGEMSG = 3;
  g_playScreen.displaySteps = 4;
  g_play.players[0].messageImage = 0;  // COOL: its combo bounces 12 rows down
  r.Frame(false, 0.0);
  EXPECT_EQ(Screen(), hidden);
}

TEST_F(KeyRendererTest, PushEscToExitAfterTheChartInAutoplay) {
  g_settings.AUTOPLAY = 1;
  PlayRenderer& r = Start(0);
  g_playScreen.displaySteps = 1;
  r.Frame(false, 0.0);
  const std::vector<uint16_t> during = Screen();
  g_play.play.measure = g_chart.lastMeasure + 1;
  r.Frame(false, 0.0);
  EXPECT_NE(Screen(), during);
  EXPECT_TRUE(FontAt(36 - 10, 280 - 65, SmallTextPicture('P')));
  EXPECT_TRUE(FontAt(36 - 10 + 9 * 15, 280 - 65, SmallTextPicture('T')));
}

TEST_F(KeyRendererTest, GaugeSegmentsShowTheShownGaugeAndFlash) {
  PlayRenderer& r = Start(0);
  PlayerState& p = g_play.players[0];
  p.gauge = 80.0f;
  p.shownGauge = 50;
  r.Frame(false, 0.0);
  EXPECT_EQ(p.gaugeTarget, 52);  // 66 segments x 0.8
  // Colours: lit 0 up to the clear zone (after segment 46), 1 in it; unlit 4 more.
  auto segmentAt = [](int k, int colour) {
    Rect part = g_playSkinRects[40 + colour];
    part.right = part.left + 4;  // what the next segment leaves visible
    return DrawnAt(21 + 4 * k, 447, part, kSheetSlot);
  };
  EXPECT_TRUE(segmentAt(0, 0));
  EXPECT_TRUE(segmentAt(46, 0));
  EXPECT_TRUE(segmentAt(47, 1));
  EXPECT_TRUE(segmentAt(49, 1));
  EXPECT_TRUE(segmentAt(50, 5));
  EXPECT_TRUE(segmentAt(65, 5));
  // A new COOL flashes the lit segments.
  p.messagePhase = 1;
  p.messageImage = 0;
  r.Frame(false, 0.0);
  EXPECT_TRUE(segmentAt(10, 8));
  EXPECT_TRUE(segmentAt(60, 5));
}

TEST_F(KeyRendererTest, FreeSpeedFollowsF1AndF2ByDisplayStepAndIsShown) {
  g_settings.SPEED = kSpeedFree;
  g_settings.FREESPD = 25;
  PlayRenderer& r = Start(0);
  auto frameAtStep = [&](double step) {
    g_play.lastTickUs = g_play.nextTickUs = static_cast<double>(g_play.startUs) + step * 1e6 / 60.0;
    r.Frame(false, 0.0);
  };
  frameAtStep(0.5);
  EXPECT_EQ(g_settings.FREESPD, 25);
  EXPECT_TRUE(FontAt(47 + 8, 2, SmallTextPicture('S')));
  EXPECT_TRUE(FontAt(47 + 8 + 9 * 6, 2, SmallTextPicture('2')));
  EXPECT_TRUE(FontAt(47 + 8 + 9 * 8, 2, SmallTextPicture('5')));
  auto& backend = static_cast<plat::HeadlessBackend&>(plat::Current());
  backend.SetKey(plat::VK_F1 + 1, true);
  frameAtStep(3.5);  // steps 1, 2 and 3: the third of every three does nothing
  EXPECT_EQ(g_settings.FREESPD, 27);
  backend.SetKey(plat::VK_F1 + 1, false);
  backend.SetKey(plat::VK_F1, true);
  frameAtStep(6.5);
  EXPECT_EQ(g_settings.FREESPD, 25);
  g_settings.FREESPD = 6;
  frameAtStep(20.5);
  EXPECT_EQ(g_settings.FREESPD, 5);  // never below 5
}

TEST_F(KeyRendererTest, LanesShowThePlayBackgroundThroughTheirBlackUnlessBlackscr) {
  struct Case {
    int8_t blackscr;
    bool through;
  } cases[] = {{0, true}, {1, false}};
  for (const Case& c : cases) {
    Restart();
    g_settings.BACKGROUND = 1;
    g_settings.BLACKSCR = c.blackscr;
    PlayRenderer& r = Start(0);
    ASSERT_EQ(g_bgaScreen.backgroundLoaded, 1);
    r.Frame(false, 0.0);
    // A black pixel of the lane background picture, where the background is not.
    const Rect& lane = g_playSkinRects[16];
    const Surface* sheet = SlotSurface(kSheetSlot);
    const Surface* background = SlotSurface(kBackgroundSlot);
    int found = 0;
    for (int y = 10; y < 370 && found == 0; ++y) {
      for (int x = 0; x < 19 && found == 0; ++x) {  // left of the first separator
        const uint16_t behind = background->pixels[y * background->pitch + 47 + x];
        if (sheet->pixels[(lane.top + y) * sheet->pitch + lane.left + x] != 0 || behind == 0) continue;
        found = 1;
        EXPECT_EQ(Back(47 + x, y), c.through ? behind : 0) << int{c.blackscr};
      }
    }
    EXPECT_EQ(found, 1);
  }
}

TEST_F(KeyRendererTest, RecordedPressesFallWithTheNotesOnlyOutsideTheRecording) {
  PlayRenderer& r = Start(0);
  SecondaryObject& o = g_play.secondary[0];
  o.value = 2;  // GREAT
  o.lane = 2;
  o.position = 200;
  o.sprite = 0;
  r.Frame(false, 0.0);
  EXPECT_TRUE(SkinAt(47 + 20, 200 - kNoteLift, 26 + 1));
  g_settings.REPLAY = 1;  // the presses are being recorded: none shown
  r.Frame(false, 0.0);
  EXPECT_FALSE(SkinAt(47 + 20, 200 - kNoteLift, 26 + 1));
}

}  // namespace
