#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <tuple>

#include "chart/options.h"
#include "chart_fixture.h"

namespace {

// Sample n on channel c: each channel line carries the channel number as its
// sample, so a note's sample says where it was written.
std::string OneNotePerChannel(std::initializer_list<int> channels) {
  std::string chart;
  for (int c : channels) {
    char line[32];
    std::snprintf(line, sizeof line, "#001%02d:%02d\n", c, c);
    chart += line;
  }
  return chart;
}

// The lane each channel's note landed in.
std::map<int, int> LaneOfChannel() {
  std::map<int, int> out;
  for (int lane = 0; lane < kLaneCount; ++lane) {
    const Lane& l = g_chart.lanes[lane];
    for (int i = 0; i < l.count; ++i) {
      int sample = l.sample[i];
      int channel = sample / 36 * 10 + sample % 36;  // the base-36 pair read back as decimal digits
      out[channel] = lane;
    }
  }
  return out;
}

TEST(LaneOptions, MirrorAndItsScratchVariant) {
  struct Case {
    int style;
    int object;
    std::map<int, int> lanes;  // channel -> lane
  } cases[] = {
      {0, 0, {{11, 0}, {15, 4}, {16, 5}, {21, 9}}},
      {0, 1, {{11, 4}, {12, 3}, {13, 2}, {15, 0}, {16, 5}, {21, 13}, {25, 9}, {26, 14}}},
      {0, 7, {{11, 5}, {16, 0}, {12, 4}, {13, 3}, {14, 2}, {15, 1}, {21, 14}, {26, 9}}},
      {2, 1, {{11, 8}, {19, 0}, {12, 7}, {18, 1}, {14, 3}, {16, 5}}},
      {2, 7, {{11, 5}, {16, 0}, {14, 4}, {15, 3}, {19, 1}, {18, 2}}},
  };
  for (const Case& c : cases) {
    ChartFixture f;
    g_settings.STYLE = static_cast<int8_t>(c.style);
    g_settings.OBJECT = static_cast<int8_t>(c.object);
    ASSERT_EQ(f.Parse("#PLAYER 3\n" + OneNotePerChannel({11, 12, 13, 14, 15, 16, 18, 19, 21, 25, 26})), 1);
    std::map<int, int> got = LaneOfChannel();
    for (const auto& [channel, lane] : c.lanes) {
      EXPECT_EQ(got[channel], lane) << "style " << c.style << " object " << c.object << " channel " << channel;
    }
  }
}

TEST(LaneOptions, RandomIsAPermutationOfTheKeysAndFollowsTheSeed) {
  for (int object : {2, 8}) {
    std::vector<uint8_t> first;
    for (int run = 0; run < 2; ++run) {
      ChartFixture f;
      SeedRandom(77);
      g_settings.OBJECT = static_cast<int8_t>(object);
      ASSERT_EQ(f.Parse(OneNotePerChannel({11})), 1);
      const uint8_t* map = g_laneOptions.laneMap;
      std::vector<uint8_t> keys(map, map + 6);
      std::sort(keys.begin(), keys.end());
      EXPECT_EQ(keys, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5}));
      if (object == 2) {
        EXPECT_EQ(map[5], 5);  // the scratch stays unless included
      }
      for (int i = 0; i < 5; ++i) EXPECT_EQ(map[9 + i], map[i] + 9);  // both players alike
      std::vector<uint8_t> all(map, map + kLaneCount);
      if (run == 0) {
        first = all;
      } else {
        EXPECT_EQ(all, first);
      }
    }
  }
}

TEST(LaneOptions, RotateTurnsTheFirstPlayerOnly) {
  std::set<std::vector<uint8_t>> seen;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    ChartFixture f;
    SeedRandom(seed);
    g_settings.OBJECT = 6;
    ASSERT_EQ(f.Parse(OneNotePerChannel({11})), 1);
    const uint8_t* map = g_laneOptions.laneMap;
    const int shift = (map[0] + 5) % 5;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(map[i], (i + shift) % 5) << "seed " << seed;
    for (int i = 5; i < kLaneCount; ++i) EXPECT_EQ(map[i], i) << "seed " << seed;
    seen.insert(std::vector<uint8_t>(map, map + 5));
  }
  EXPECT_EQ(seen.size(), 5u);  // every rotation turns up
}

TEST(LaneOptions, RolesOfTheChannels) {
  struct Case {
    int style;
    int object;
    int lane7;   // notes in lane 7 (channel 18)
    int kind7;
    int lane6;   // channel 17: never stored
    int total;
  } cases[] = {
      {0, 0, 1, kNoteSoundOnly, 0, 2},  // 5 keys: channel 18 sounds by itself
      {2, 0, 1, kNotePlayable, 0, 3},   // 7 keys: it is a key
      {0, 3, 0, 0, 0, 2},               // PANIC drops it
      {0, 4, 0, 0, 0, 2},               // so does SHUFFLE
      {0, 5, 1, kNoteSoundOnly, 0, 3},  // HORRIBLE keeps it; the key note counts twice
  };
  for (const Case& c : cases) {
    ChartFixture f;
    g_settings.STYLE = static_cast<int8_t>(c.style);
    g_settings.OBJECT = static_cast<int8_t>(c.object);
    ASSERT_EQ(f.Parse("#00111:01\n#00116:02\n#00117:03\n#00118:04\n"), 1);
    EXPECT_EQ(g_chart.lanes[7].count, c.lane7) << c.style << "/" << c.object;
    if (c.lane7 > 0) {
      EXPECT_EQ(g_chart.lanes[7].kind[0], c.kind7);
    }
    EXPECT_EQ(g_chart.lanes[6].count, c.lane6);
    EXPECT_EQ(g_chart.noteTotal[0], c.total) << c.style << "/" << c.object;
  }
}

// Notes of the first side by kind: playable and sound-only.
std::pair<int, int> KindsOfSideOne() {
  int playable = 0, soundOnly = 0;
  for (int lane = 0; lane < 9; ++lane) {
    for (int i = 0; i < g_chart.lanes[lane].count; ++i) {
      playable += g_chart.lanes[lane].kind[i] == kNotePlayable;
      soundOnly += g_chart.lanes[lane].kind[i] == kNoteSoundOnly;
    }
  }
  return {playable, soundOnly};
}

TEST(LaneOptions, HorribleDoublesShuffleKeepsLinesPanicScatters) {
  // Two key lines in different measures, so only the options bring notes together.
  const std::string chart = "#00111:0101010101010101\n#00212:0202020202020202\n#00116:0303\n";
  {
    ChartFixture f;
    g_settings.OBJECT = 5;  // HORRIBLE: every key note at a random lane and at its own
    ASSERT_EQ(f.Parse(chart), 1);
    int keyNotes = 0;
    for (int lane = 0; lane < 5; ++lane) keyNotes += g_chart.lanes[lane].count;
    EXPECT_EQ(keyNotes, 32);
    EXPECT_EQ(g_chart.lanes[5].count, 2);  // the scratch is placed once
    auto [playable, soundOnly] = KindsOfSideOne();
    EXPECT_EQ(g_chart.noteTotal[0], playable);
    EXPECT_EQ(playable + soundOnly, 34);  // a note that met itself became sound-only
  }
  {
    ChartFixture f;
    g_settings.OBJECT = 4;  // SHUFFLE: one lane per line
    ASSERT_EQ(f.Parse(chart), 1);
    EXPECT_EQ(g_chart.noteTotal[0], 18);
    std::map<int, std::set<int>> lanesOfSample;
    for (int lane = 0; lane < 9; ++lane) {
      for (int i = 0; i < g_chart.lanes[lane].count; ++i) lanesOfSample[g_chart.lanes[lane].sample[i]].insert(lane);
    }
    EXPECT_EQ(lanesOfSample[1].size(), 1u);
    EXPECT_EQ(lanesOfSample[2].size(), 1u);
    EXPECT_EQ(lanesOfSample[3], std::set<int>{5});
  }
  {
    ChartFixture f;
    g_settings.OBJECT = 3;  // PANIC: each key note at a random lane
    ASSERT_EQ(f.Parse(chart), 1);
    auto [playable, soundOnly] = KindsOfSideOne();
    EXPECT_EQ(playable + soundOnly, 18);
    EXPECT_EQ(g_chart.noteTotal[0], playable);
    std::set<int> used;
    for (int lane = 0; lane < 5; ++lane) {
      if (g_chart.lanes[lane].count > 0) used.insert(lane);
    }
    EXPECT_GT(used.size(), 2u);
  }
}

TEST(LaneOptions, DuplicateNotesAndInvisibleOnes) {
  ChartFixture f;
  ASSERT_EQ(f.Parse("#00111:0102\n#00111:03\n#00131:05\n#00211:07\n#00111:0001\n"), 1);
  // Lane 0: (1,0) three times (two playable written, one invisible), (1,96) twice, (2,0).
  const Lane& l = g_chart.lanes[0];
  int playable = 0, soundOnly = 0, invisible = 0;
  for (int i = 0; i < l.count; ++i) {
    playable += l.kind[i] == kNotePlayable;
    soundOnly += l.kind[i] == kNoteSoundOnly;
    invisible += l.kind[i] == kNoteInvisible;
  }
  EXPECT_EQ(l.count, 6);
  EXPECT_EQ(playable, 3);
  EXPECT_EQ(soundOnly, 2);
  EXPECT_EQ(invisible, 1);
  EXPECT_EQ(g_chart.noteTotal[0], 3);
  for (int i = 1; i < l.count; ++i) {
    EXPECT_LE(l.measure[i - 1] * 1000 + l.tick[i - 1], l.measure[i] * 1000 + l.tick[i]);  // sorted
  }
}

TEST(LaneOptions, SidesOfTwoPlayerCharts) {
  const std::string couple = "#PLAYER 2\n#00111:01\n#00112:02\n#00121:03\n#00201:04\n";
  struct Case {
    int play2;
    int battle;
    const char* chart;
    int lanesInUse, secondSide, doublePlay;
    int total1, total2;
    int bgm;        // background events after finishing
    int lane0;      // notes in lane 0
  } cases[] = {
      {0, 0, couple.c_str(), 18, 8, 0, 2, 1, 1, 1},
      {1, 0, couple.c_str(), 18, 0, 1, 3, 1, 1, 1},  // DOUBLE: one player, both sides
      {3, 0, couple.c_str(), 9, 0, 0, 2, 0, 2, 1},   // 1PONLY: side 2 sounds as background
      {4, 0, couple.c_str(), 9, 0, 0, 1, 0, 3, 1},   // 2PONLY: side 2 played on side 1
      {0, 1, "#00111:01\n#00112:01\n", 18, 8, 0, 2, 2, 0, 1},  // BATTLE copies side 1
      {0, 0, "#PLAYER 3\n#00111:01\n#00121:02\n", 18, 0, 1, 2, 1, 0, 1},
      {2, 0, "#PLAYER 3\n#00111:01\n#00121:02\n", 18, 8, 0, 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    ChartFixture f;
    g_settings.PLAY2 = static_cast<int8_t>(c.play2);
    g_settings.BATTLE = static_cast<int8_t>(c.battle);
    ASSERT_EQ(f.Parse(c.chart), 1);
    const std::string what = std::to_string(c.play2) + "/" + std::to_string(c.battle) + " " + c.chart;
    EXPECT_EQ(g_chart.lanesInUse, c.lanesInUse) << what;
    EXPECT_EQ(g_chart.secondSide, c.secondSide) << what;
    EXPECT_EQ(g_chart.doublePlay, c.doublePlay) << what;
    EXPECT_EQ(g_chart.noteTotal[0], c.total1) << what;
    EXPECT_EQ(g_chart.noteTotal[1], c.total2) << what;
    EXPECT_EQ(g_chart.bgm.count, c.bgm) << what;
    EXPECT_EQ(g_chart.lanes[0].count, c.lane0) << what;
  }
  // 2PONLY: lane 0 now holds the second side's note.
  ChartFixture f;
  g_settings.PLAY2 = 4;
  ASSERT_EQ(f.Parse(couple), 1);
  EXPECT_EQ(g_chart.lanes[0].sample[0], 3);
  // No battle in course play.
  ChartFixture g;
  g_settings.BATTLE = 1;
  g_run.courseFlag = 1;
  ASSERT_EQ(g.Parse("#00111:01\n"), 1);
  EXPECT_EQ(g_chart.lanesInUse, 9);
}

TEST(LaneOptions, AutoScratchAndPlayModes) {
  struct Case {
    int autoplay;
    int style;
    int playMode;
    int playStyle;
    int scratchKind;
    int total;
  } cases[] = {
      {0, 0, kPlayNormal, 0, kNotePlayable, 2},
      {1, 0, kPlayAuto, 0, kNotePlayable, 2},
      {2, 0, kPlayNormal, 0, kNoteAutoScratch, 1},
      {0, 6, kPlayAuto, 6, kNotePlayable, 2},
      {0, 7, kPlayNormal, 2, kNotePlayable, 3},  // AUTO: a 7-key chart plays as 7 keys
      {0, 3, kPlayNormal, 3, kNotePlayable, 3},
  };
  for (const Case& c : cases) {
    ChartFixture f;
    g_settings.AUTOPLAY = static_cast<int8_t>(c.autoplay);
    g_settings.STYLE = static_cast<int8_t>(c.style);
    ASSERT_EQ(f.Parse("#00111:01\n#00116:01\n#00136:01\n#00118:01\n"), 1);
    EXPECT_EQ(g_run.playMode, c.playMode) << c.autoplay << "/" << c.style;
    EXPECT_EQ(g_run.playStyle, c.playStyle) << c.autoplay << "/" << c.style;
    const Lane& scratch = g_chart.lanes[5];
    ASSERT_EQ(scratch.count, 2);
    EXPECT_EQ(scratch.kind[0] == kNoteInvisible ? scratch.kind[1] : scratch.kind[0], c.scratchKind);
    EXPECT_EQ(scratch.kind[0] == kNoteInvisible ? scratch.kind[0] : scratch.kind[1], kNoteInvisible);
    EXPECT_EQ(g_chart.noteTotal[0], c.total) << c.autoplay << "/" << c.style;
  }
  ChartFixture f;
  g_settings.NOTEFORM = 1;
  g_settings.STYLE = 6;
  ASSERT_EQ(f.Parse("#00111:01\n"), 1);
  EXPECT_EQ(g_run.playStyle, 6);  // listen has no second note form
}

TEST(LaneOptions, BgaPresentation) {
  struct Case {
    int bga;
    const char* chart;
    int style;
    int battle;
    int full;
    int frame;
  } cases[] = {
      {1, "#BMP01 a.bmp\n", 0, 0, 0, 0},
      {2, "#BMP01 a.bmp\n", 0, 0, 0, 1},
      {3, "#BMP01 a.bmp\n", 2, 0, 0, 2},
      {2, "#PLAYER 2\n#BMP01 a.bmp\n", 1, 0, 0, 2},   // two sides, style 1
      {2, "#PLAYER 2\n#BMP01 a.bmp\n", 0, 0, 0, 0},
      {2, "#PLAYER 3\n#BMP01 a.bmp\n", 3, 0, 0, 0},   // double, style 3
      {1, "#BMP01 a.bmp\n", 1, 1, 0, 2},              // battle counts as two sides
      {5, "#BMP01 a.bmp\n", 0, 0, 2, 0},
      {5, "#TITLE no pictures\n", 0, 0, 0, 0},
      {8, "#TITLE x\n", 0, 0, 5, 0},
      {0, "#BMP01 a.bmp\n", 0, 0, 0, 0},
      {2, "#BMP01 a.bmp\n", 6, 0, 0, 0},              // listen
  };
  for (const Case& c : cases) {
    ChartFixture f;
    g_settings.BGA = static_cast<int8_t>(c.bga);
    g_settings.STYLE = static_cast<int8_t>(c.style);
    g_settings.BATTLE = static_cast<int8_t>(c.battle);
    ASSERT_EQ(f.Parse(c.chart), 1);
    EXPECT_EQ(g_laneOptions.bgaFull, c.full) << c.bga << " " << c.chart << " style " << c.style;
    EXPECT_EQ(g_laneOptions.bgaFrame, c.frame) << c.bga << " " << c.chart << " style " << c.style;
  }
  ChartFixture f;
  g_settings.BGA = 6;
  ASSERT_EQ(f.Parse("#BMP01 a.bmp\n"), 1);
  EXPECT_EQ(std::vector<int>(g_laneOptions.bgaSource, g_laneOptions.bgaSource + 4), (std::vector<int>{0, 32, 256, 225}));
}

TEST(LaneOptions, TimingAndSpeedValues) {
  ChartFixture f;
  g_settings.TEMPO = 1;
  g_settings.SPDCHANGE = 60;
  g_settings.SPEED = 13;
  ASSERT_EQ(f.Parse("#BPM 150\n#00111:01\n"), 1);
  EXPECT_DOUBLE_EQ(g_chart.startTempo, 150.0);
  EXPECT_DOUBLE_EQ(g_chart.tempoNow, 150.0 * 1.5 * 1.01);
  EXPECT_DOUBLE_EQ(g_chart.ticksPerSecond, g_chart.tempoNow * 48.0 / 60.0);
  EXPECT_NEAR(g_chart.msPerTick, 1000.0 / g_chart.ticksPerSecond, 1e-9);
  for (int i = 0; i < 10; ++i) EXPECT_LT(g_laneOptions.randomSpeed[i], 5);
  EXPECT_EQ(g_chart.judgeRank, 2);
}

TEST(LaneOptions, SwitchOrderIsAPermutationOfTheKeys) {
  ChartFixture f;
  g_playFlags.switchLanes = 1;
  SeedRandom(5);
  ASSERT_EQ(f.Parse("#00111:01\n"), 1);
  std::vector<uint8_t> order(g_laneOptions.switchOrder, g_laneOptions.switchOrder + 5);
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<uint8_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(g_laneOptions.switchOrder[5], 5);
}

}  // namespace

namespace {

// Lane 0 as a sorted list of (measure, tick, kind), and the player's total.
std::pair<std::vector<std::vector<int>>, int> LaneZeroSummary() {
  std::vector<std::vector<int>> notes;
  const Lane& l = g_chart.lanes[0];
  for (int i = 0; i < l.count; ++i) notes.push_back({l.measure[i], l.tick[i], l.kind[i]});
  std::sort(notes.begin(), notes.end());
  return {notes, g_chart.noteTotal[0]};
}

TEST(LaneOptions, SortingGivesTheSameLanesWhateverTheWrittenOrder) {
  // Per measure a few one-group lines at tick 0 (many notes at one time) and
  // one line with a note at tick 96: in file order the lane is already in
  // time order; written backwards it is not. Both must sort to the same lane.
  SeedRandom(12345);
  std::vector<std::string> lines;
  const char* values[] = {"00", "01", "0Z"};
  for (int m = 0; m < 12; ++m) {
    char head[16];
    for (int repeat = 0; repeat < 4; ++repeat) {
      std::snprintf(head, sizeof head, "#%03d%d:", m, Random() % 4 == 0 ? 31 : 11);
      lines.push_back(head + std::string(values[Random() % 3]) + "\n");
    }
    std::snprintf(head, sizeof head, "#%03d11:00", m);
    lines.push_back(head + std::string(values[1 + Random() % 2]) + "\n");
  }
  std::string forward, backward;
  for (const std::string& l : lines) forward += l;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) backward += *it;
  ChartFixture a;
  ASSERT_EQ(a.Parse(forward), 1);
  auto sorted = LaneZeroSummary();
  ChartFixture b;
  ASSERT_EQ(b.Parse(backward), 1);
  EXPECT_EQ(LaneZeroSummary(), sorted);
}

}  // namespace

namespace {

// One note or event as the parser appends it, and as the tables hold it.
struct Item {
  int measure, tick, value, kind;
  int group, groups;
  bool operator==(const Item& o) const {
    return measure == o.measure && tick == o.tick && value == o.value && kind == o.kind;
  }
};

std::ostream& operator<<(std::ostream& out, const Item& i) {
  return out << "(" << i.measure << "," << i.tick << " " << i.value << " k" << i.kind << ")";
}

bool ItemLater(const Item& a, const Item& b) { return a.measure > b.measure || (a.measure == b.measure && a.tick > b.tick); }

// The exchange sort as described: for i from 0 and each later j, exchange when
// i is later than j; in a lane, j at the same time as i, both playable, becomes
// sound-only. Returns how many notes became sound-only.
int DescribedExchangeSort(std::vector<Item>& a, bool lane) {
  int demoted = 0;
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    for (size_t j = i + 1; j < a.size(); ++j) {
      if (ItemLater(a[i], a[j])) {
        std::swap(a[i], a[j]);
      } else if (lane && !ItemLater(a[j], a[i]) && a[i].kind == kNotePlayable && a[j].kind == kNotePlayable) {
        a[j].kind = kNoteSoundOnly;
        ++demoted;
      }
    }
  }
  return demoted;
}

// Ticks of measures of their own length from where each item was written.
void PlaceInLengths(std::vector<Item>& a, const std::map<int, int>& lengths) {
  for (Item& i : a) {
    auto it = lengths.find(i.measure);
    if (it != lengths.end()) i.tick = static_cast<int>(static_cast<int64_t>(i.group) * it->second / i.groups);
  }
}

template <typename Table>
std::vector<Item> Items(const Table& t, const int16_t* kinds = nullptr) {
  std::vector<Item> out;
  for (int i = 0; i < static_cast<int>(t.count); ++i) {
    out.push_back({t.measure[i], t.tick[i], static_cast<int>(t.value[i]), kinds ? kinds[i] : 0, 0, 0});
  }
  return out;
}

std::vector<Item> LaneItems(const Lane& l) {
  std::vector<Item> out;
  for (int i = 0; i < l.count; ++i) out.push_back({l.measure[i], l.tick[i], l.sample[i], l.kind[i], 0, 0});
  return out;
}

// Random charts, written out of time order, sorted by the loader and by the
// described exchange sort: lanes and image lists come out the same (notes at
// one time included, with the same notes becoming sound-only); background
// sounds and tempo changes in time order with ties in file order, holding
// what the exchange sort holds.
TEST(LaneOptions, SortingMatchesTheDescribedExchangeSortOnRandomLists) {
  const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::pair<const char*, int> lengthTexts[] = {{"0.75", 144}, {"1.5", 288}, {"1.09375", 210}, {"0.25", 48}};
  enum Target { kLane, kBgm, kBase, kLayer, kPoor, kTempo, kTargets };
  const int channels[] = {11, 1, 4, 7, 6, 3};
  bool laneWithSharedTimes = false, laneWithout = false;
  for (uint32_t trial = 0; trial < 60; ++trial) {
    std::mt19937 rng(trial);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    // Even trials crowd a few measures and grids (many equal times), odd ones
    // spread over many (few or none).
    const bool crowded = trial % 2 == 0;
    const int count = pick(crowded ? 120 : 400);
    std::vector<Item> expected[kTargets];
    std::map<int, int> lengths;
    std::string chart;
    for (int n = 0; n < count; ++n) {
      if (pick(20) == 0) {  // a measure of its own length, written anywhere in the file
        const int m = pick(crowded ? 3 : 150);
        const auto& [text, length] = lengthTexts[pick(4)];
        char line[32];
        std::snprintf(line, sizeof line, "#%03d02:%s\n", m, text);
        chart += line;
        lengths[m] = length;
      }
      const Target target = static_cast<Target>(pick(kTargets));
      const int measure = pick(crowded ? 3 : 150);
      const int groups = crowded ? 1 << pick(3) : 1 + pick(64);
      const int group = pick(groups);
      const int value = target == kTempo ? 1 + pick(255) : 1 + pick(1295);
      const bool invisible = target == kLane && pick(4) == 0;
      std::string data;
      for (int g = 0; g < groups; ++g) {
        if (g != group) {
          data += "00";
        } else if (target == kTempo) {
          data += {"0123456789ABCDEF"[value / 16], "0123456789ABCDEF"[value % 16]};
        } else {
          data += {digits[value / 36], digits[value % 36]};
        }
      }
      char head[16];
      std::snprintf(head, sizeof head, "#%03d%02d:", measure, channels[target] + (invisible ? 20 : 0));
      chart += head + data + "\n";
      expected[target].push_back({measure, group * 192 / groups, value, invisible ? kNoteInvisible : kNotePlayable,
                                  group, groups});
    }
    ChartFixture f;
    ASSERT_EQ(f.Parse(chart), 1);

    std::vector<Item> lane = expected[kLane];
    std::vector<Item> stableLane = lane;
    std::stable_sort(stableLane.begin(), stableLane.end(), [](const Item& a, const Item& b) { return ItemLater(b, a); });
    bool shared = false;
    for (size_t i = 1; i < stableLane.size(); ++i) shared |= !ItemLater(stableLane[i], stableLane[i - 1]);
    (shared ? laneWithSharedTimes : laneWithout) = true;
    int playable = 0;
    for (const Item& i : lane) playable += i.kind == kNotePlayable;
    const int demoted = DescribedExchangeSort(lane, true);
    PlaceInLengths(lane, lengths);
    EXPECT_EQ(LaneItems(g_chart.lanes[0]), lane) << "trial " << trial;
    EXPECT_EQ(g_chart.noteTotal[0], playable - demoted) << "trial " << trial;

    const std::pair<Target, std::vector<Item>> images[] = {
        {kBase, Items(g_chart.bgaBase)}, {kLayer, Items(g_chart.bgaLayer)}, {kPoor, Items(g_chart.bgaPoor)}};
    for (const auto& [target, got] : images) {
      std::vector<Item> list = expected[target];
      DescribedExchangeSort(list, false);
      PlaceInLengths(list, lengths);
      EXPECT_EQ(got, list) << "trial " << trial << " image list " << target;
    }

    for (Target target : {kBgm, kTempo}) {
      std::vector<Item> exchanged = expected[target];
      DescribedExchangeSort(exchanged, false);
      std::vector<Item> stable = expected[target];
      std::stable_sort(stable.begin(), stable.end(), [](const Item& a, const Item& b) { return ItemLater(b, a); });
      PlaceInLengths(exchanged, lengths);
      PlaceInLengths(stable, lengths);
      std::vector<Item> got;
      if (target == kBgm) {
        got = Items(g_chart.bgm);
      } else {
        for (int i = 0; i < g_chart.tempo.count; ++i) {
          got.push_back({g_chart.tempo.measure[i], g_chart.tempo.tick[i], static_cast<int>(g_chart.tempo.value[i]),
                         0, 0, 0});
        }
      }
      EXPECT_EQ(got, stable) << "trial " << trial << " list " << target;
      auto byContent = [](const Item& a, const Item& b) {
        return std::tie(a.measure, a.tick, a.value) < std::tie(b.measure, b.tick, b.value);
      };
      std::sort(got.begin(), got.end(), byContent);
      std::sort(exchanged.begin(), exchanged.end(), byContent);
      EXPECT_EQ(got, exchanged) << "trial " << trial << " list " << target;
    }
  }
  // Both kinds of lane turned up: with notes at one time and without.
  EXPECT_TRUE(laneWithSharedTimes);
  EXPECT_TRUE(laneWithout);
}

}  // namespace
