#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "chart/chart.h"
#include "chart/parser.h"
#include "chart/timeline.h"
#include "chart_fixture.h"
#include "platform/files.h"
#include "platform/headless/script.h"

namespace {

using Notes = std::vector<std::vector<int>>;

TEST(ParseChart, GroupsAndTheirTicks) {
  struct Case {
    const char* line;
    int lane;
    Notes notes;  // measure, tick, sample, kind
  } cases[] = {
      {"#00111:01000200", 0, {{1, 0, 1, 0}, {1, 96, 2, 0}}},
      {"#00112:010", 1, {{1, 0, 1, 0}}},                           // a last single character is a group
      {"#00113:010203", 2, {{1, 0, 1, 0}, {1, 64, 2, 0}, {1, 128, 3, 0}}},
      {"#00114:01  02", 3, {{1, 0, 1, 0}, {1, 128, 2, 0}}},        // blanks take room
      {"#00115:01010101010Z", 4,
       {{1, 0, 1, 0}, {1, 32, 1, 0}, {1, 64, 1, 0}, {1, 96, 1, 0}, {1, 128, 1, 0}, {1, 160, 35, 0}}},
      {"#00216:ZZ", 5, {{2, 0, 1295, 0}}},
      {"#00111:01020304050607", 0,
       {{1, 0, 1, 0}, {1, 27, 2, 0}, {1, 54, 3, 0}, {1, 82, 4, 0}, {1, 109, 5, 0}, {1, 137, 6, 0}, {1, 164, 7, 0}}},
      {"#001110101", 0, {{1, 0, 36, 0}, {1, 96, 1, 0}}},          // data from the eighth character on
      {"#00111:", 0, {}},
  };
  for (const Case& c : cases) {
    ChartFixture f;
    ASSERT_EQ(f.Parse(std::string(c.line) + "\n"), 1);
    EXPECT_EQ(ChartFixture::Notes(c.lane), c.notes) << c.line;
  }
}

TEST(ParseChart, LinesPastTheLineBufferKeepEveryGroup) {
  std::string data;
  for (int i = 0; i < 768; ++i) data += i % 2 == 0 ? "01" : "00";
  data.back() = '2';  // the last group: "02"
  ChartFixture f;
  ASSERT_EQ(f.Parse("#00111:" + data + "\n"), 1);
  const Lane& lane = g_chart.lanes[0];
  ASSERT_EQ(lane.count, 385);
  EXPECT_EQ(lane.tick[2], 1);      // group 4 of 768
  EXPECT_EQ(lane.tick[384], 191);  // group 767
  EXPECT_EQ(lane.sample[384], 2);
}

TEST(ParseChart, MeasureLengths) {
  ChartFixture f;
  ASSERT_EQ(f.Parse("#00102:0.75\n#00111:00000100\n#00302:0.5\n#00302:1.5\n#00311:01\n#00502:0.001\n"), 1);
  const MeasureLengths& m = g_chart.measureLengths;
  ASSERT_EQ(m.count, 3);
  EXPECT_EQ(m.measure[0], 1);
  EXPECT_EQ(m.length[0], 144);
  EXPECT_EQ(m.measure[1], 3);
  EXPECT_EQ(m.length[1], 288);  // the second line for measure 3 replaced the first
  EXPECT_EQ(m.length[2], 1);    // a measure is at least one tick long
  EXPECT_EQ(ChartFixture::Notes(0), (Notes{{1, 72, 1, 0}, {3, 0, 1, 0}}));  // tick 96 of 192 is 72 of 144
  EXPECT_EQ(MeasureStartTick(4), 192 + 144 + 192 + 288);
  EXPECT_EQ(g_chart.lastMeasure, 3);
  EXPECT_EQ(g_chart.endTick, 192 + 144 + 192 + 288);
}

// Channel data of `groups` groups with `value` at group `at` and "00" elsewhere.
std::string OneGroup(int groups, int at, const char* value = "01") {
  std::string data;
  for (int i = 0; i < groups; ++i) data += i == at ? value : "00";
  return data;
}

// A note at group i of n in a measure of length L lands at tick (i x L) / n,
// truncated once; truncating to the 192-tick grid first put it up to two
// ticks early.
TEST(ParseChart, MeasureLengthsPlaceEveryObjectWhereItWasWritten) {
  struct Case {
    const char* length;  // channel 02 value, "" for none
    int groups, at;
    int tick;
  } cases[] = {
      {"0.75", 4, 2, 72},     // 144 ticks
      {"0.75", 5, 4, 115},    // a grid first gave 114
      {"0.75", 7, 2, 41},     // 40
      {"1.09375", 35, 2, 12},  // 210 ticks; 10
      {"1.09375", 35, 4, 24},  // 22
      {"0.1875", 9, 1, 4},    // 36 ticks; 3
      {"", 88, 55, 120},      // 192 ticks: 55 x 192 / 88 is 120 exactly, not 119
      {"", 7, 3, 82},
      {"1.5", 384, 383, 287},  // 288 ticks; 286
  };
  for (const Case& c : cases) {
    ChartFixture f;
    const std::string data = OneGroup(c.groups, c.at);
    std::string chart = std::string(c.length[0] != 0 ? "#00102:" : "") + c.length + (c.length[0] != 0 ? "\n" : "");
    for (const char* channel : {"11", "01", "03", "04", "06", "07"}) chart += "#001" + std::string(channel) + ":" + data + "\n";
    ASSERT_EQ(f.Parse(chart), 1);
    const std::string what = std::string(c.length) + " " + std::to_string(c.at) + "/" + std::to_string(c.groups);
    EXPECT_EQ(ChartFixture::Notes(0), (Notes{{1, c.tick, 1, 0}})) << what;
    for (const auto* list : {&g_chart.bgm.tick[0], &g_chart.bgaBase.tick[0], &g_chart.bgaPoor.tick[0],
                             &g_chart.bgaLayer.tick[0], &g_chart.tempo.tick[0]}) {
      EXPECT_EQ(*list, c.tick) << what;
    }
  }
}

// The written positions move with their notes through the sorts and through
// the one-side copies.
TEST(ParseChart, WrittenPositionsTravelWithTheirNotes) {
  ChartFixture f;
  g_settings.PLAY2 = 4;  // 2PONLY: side 1 becomes background, side 2 is played on side 1
  ASSERT_EQ(f.Parse("#PLAYER 2\n#00102:0.75\n"
                    "#00121:" + OneGroup(5, 4, "0A") + "\n#00121:" + OneGroup(7, 2, "0B") + "\n"
                    "#00111:" + OneGroup(35, 34, "0C") + "\n#00101:" + OneGroup(5, 4, "0D") + "\n"
                    "#00101:" + OneGroup(7, 2, "0E") + "\n"),
            1);
  EXPECT_EQ(ChartFixture::Notes(0), (Notes{{1, 41, 11, 0}, {1, 115, 10, 0}}));
  std::vector<std::pair<int, int>> bgm;
  for (int i = 0; i < g_chart.bgm.count; ++i) bgm.emplace_back(g_chart.bgm.tick[i], g_chart.bgm.value[i]);
  EXPECT_EQ(bgm, (std::vector<std::pair<int, int>>{{41, 14}, {115, 13}, {139, 12}}));  // 34 x 144 / 35 = 139
}

TEST(ParseChart, ChannelsOfEveryKind) {
  ChartFixture f;
  RecordingMedia media;
  ASSERT_EQ(f.Parse("#BPM01 180.5\n#BMP10 pic.bmp\n"
                    "#00101:0001\n#00103:0078\n#00104:10\n#00106:0A\n#00107:000B\n#00108:01\n"
                    "#00131:01\n#00109:01\n#00151:01\n#00161:0101\n",
                    media),
            1);
  ASSERT_EQ(g_chart.bgm.count, 1);
  EXPECT_EQ(g_chart.bgm.tick[0], 96);
  EXPECT_EQ(g_chart.bgm.value[0], 1);
  ASSERT_EQ(media.images.size(), 1u);
  EXPECT_EQ(media.images[0], std::make_pair(0x10 + 4, std::string("pic.bmp")));  // #BMP is read in base 16
  ASSERT_EQ(g_chart.bgaBase.count, 1);
  EXPECT_EQ(g_chart.bgaBase.value[0], 36);  // channel 04 in base 36
  EXPECT_EQ(g_chart.bgaPoor.value[0], 10);
  EXPECT_EQ(g_chart.bgaLayer.value[0], 11);
  EXPECT_EQ(g_chart.bgaLayer.tick[0], 96);
  ASSERT_EQ(g_chart.tempo.count, 2);
  EXPECT_FLOAT_EQ(g_chart.tempo.value[0], 180.5f);  // #BPM01 through channel 08 at tick 0
  EXPECT_FLOAT_EQ(g_chart.tempo.value[1], 120.0f);  // 0x78 at tick 96
  EXPECT_EQ(ChartFixture::Notes(0), (Notes{{1, 0, 1, 3}}));  // channel 31: invisible note of lane 0
  EXPECT_EQ(g_chart.noteTotal[0], 0);
}

TEST(ParseChart, SampleNumbersPast575AreLoadedAndKept) {
  ChartFixture f;
  RecordingMedia media;
  ASSERT_EQ(f.Parse("#WAVG0 high.wav\n#WAVZZ top.wav\n#wav0a low.WAV\n#00111:G0ZZ0A\n", media), 1);
  ASSERT_EQ(media.samples.size(), 3u);
  EXPECT_EQ(media.samples[0].number, 576);
  EXPECT_EQ(media.samples[1].number, 1295);
  EXPECT_EQ(media.samples[2].number, 10);
  EXPECT_EQ(media.samples[2].fileName, "low.WAV");  // the header word in any case, the value as written
  EXPECT_EQ(ChartFixture::Notes(0), (Notes{{1, 0, 576, 0}, {1, 64, 1295, 0}, {1, 128, 10, 0}}));
}

TEST(ParseChart, RandomBlocks) {
  const char* chart =
      "#RANDOM 3\n"
      "#IF 1\n#00111:01\n#ENDIF\n"
      "#IF 2\n#00112:01\n#ENDIF\n"
      "#IF 3\n#00113:01\n#endif\n"
      "#00114:01\n";
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SeedRandom(seed);
    const int drawn = Random() % 3 + 1;
    ChartFixture f;
    SeedRandom(seed);
    ASSERT_EQ(f.Parse(chart), 1);
    for (int lane = 0; lane < 3; ++lane) {
      EXPECT_EQ(g_chart.lanes[lane].count, lane + 1 == drawn ? 1 : 0) << "seed " << seed << " lane " << lane;
    }
    EXPECT_EQ(g_chart.lanes[3].count, 1);
  }
}

TEST(ParseChart, ConditionalEdgeCases) {
  struct Case {
    const char* name;
    const char* chart;
    std::vector<int> counts;  // notes in lanes 0, 1, 2
  } cases[] = {
      {"no #RANDOM yet: the value is 0", "#IF 1\n#00111:01\n#ENDIF\n#IF 0\n#00112:01\n#ENDIF\n", {0, 1, 0}},
      {"#RANDOM 0 draws nothing", "#RANDOM 0\n#IF 0\n#00111:01\n#ENDIF\n#IF 1\n#00112:01\n#ENDIF\n", {1, 0, 0}},
      {"#RANDOM -3 the same", "#RANDOM -3\n#IF 0\n#00111:01\n#ENDIF\n", {1, 0, 0}},
      {"no nesting: the first #ENDIF ends the skip",
       "#RANDOM 1\n#IF 2\n#IF 1\n#00111:01\n#ENDIF\n#00112:01\n#ENDIF\n#00113:01\n", {0, 1, 1}},
      {"blanks after #ENDIF", "#RANDOM 1\n#IF 2\n#00111:01\n#ENDIF  \n#00112:01\n", {0, 1, 0}},
      {"a word after #ENDIF is no #ENDIF", "#RANDOM 1\n#IF 2\n#ENDIF x\n#00111:01\n#ENDIF\n#00112:01\n", {0, 1, 0}},
      {"the chart ends inside the block", "#RANDOM 1\n#IF 2\n#00111:01\n#00112:01", {0, 0, 0}},
      {"#ENDIF on the last line", "#RANDOM 1\n#IF 2\n#00111:01\n#ENDIF", {0, 0, 0}},
      {"an #ENDIF outside a block is ignored", "#ENDIF\n#00111:01\n", {1, 0, 0}},
  };
  for (const Case& c : cases) {
    ChartFixture f;
    ASSERT_EQ(f.Parse(c.chart), 1) << c.name;
    std::vector<int> counts = {g_chart.lanes[0].count, g_chart.lanes[1].count, g_chart.lanes[2].count};
    EXPECT_EQ(counts, c.counts) << c.name;
  }
  // #RANDOM 0 and #RANDOM -3 leave the generator where it was.
  ChartFixture f;
  ASSERT_EQ(f.Parse("#RANDOM 0\n#RANDOM -3\n"), 1);
  const int next = Random();
  SeedRandom(1);
  EXPECT_EQ(next, Random());
}

TEST(ParseChart, ErrorTextsInLineOrderThenTheWait) {
  ChartFixture f;
  RecordingMedia media;
  media.sampleFailures["missing.wav"] = 1;
  media.sampleFailures["broken.wav"] = 5;
  media.imageResults["bad.bmp"] = 0;
  media.imageResults["odd.bmp"] = 2;
  testing_support::HeadlessScope scope;  // no key pressed: the wait is not reached
  ASSERT_EQ(f.Parse("#TITLE x\n"              // line 0
                    "#WAV01 ok.wav\n"          // 1
                    "#BMP01 bad.bmp\n"         // 2
                    "#RANDOM 1\n#IF 2\n#WAV03 skipped.wav\n#ENDIF\n"  // 3..6
                    "#WAV02 missing.wav\n"     // 7
                    "#BMP02 odd.bmp\n"         // 8
                    "#WAV04 broken.wav\n",     // 9
                    media),
            1);
  std::vector<std::pair<int, std::string>> expected = {
      {0, "BMP ERROR ! LINE:2  NAME:bad.bmp TYPE:0"},
      {12, "WAVE ERROR !  LINE:7  NAME:missing.wav"},
      {24, "BMP ERROR ! LINE:8  NAME:odd.bmp TYPE:2"},
      {36, "WAVE ERROR !  LINE:9  NAME:broken.wav"},
  };
  EXPECT_EQ(media.texts, expected);
  EXPECT_EQ(g_chartErrors.size(), 4u);
  EXPECT_EQ(media.presents, 0);  // no player to wait for (this media is not interactive)
}

plat::HeadlessBackend& ScriptedKeys(testing_support::HeadlessScope*& scope, const char* script) {
  std::vector<plat::ScriptEvent> events;
  std::string error;
  EXPECT_TRUE(plat::ParseScript(script, "/", &events, &error)) << error;
  scope = new testing_support::HeadlessScope(events);
  return scope->backend();
}

TEST(ParseChart, PushAnyKeyWaitsForARealKey) {
  struct Case {
    const char* script;
    int result;
    uint64_t endsAfterUs;
  } cases[] = {
      {"100 press Z\n", 1, 100000},
      {"50 down VK12\n60 down VK15\n300 press SPACE\n", 1, 300000},  // codes that name no key never end it
      {"80 quit\n", 0, 80000},
  };
  for (const Case& c : cases) {
    testing_support::HeadlessScope* scope = nullptr;
    plat::HeadlessBackend& backend = ScriptedKeys(scope, c.script);
    ChartFixture f;
    g_settings.TITLESKIP = 0;  // wait even without errors
    RecordingMedia media;
    media.interactive = true;
    EXPECT_EQ(f.Parse("#00111:01\n", media), c.result) << c.script;
    EXPECT_GE(backend.MicroTime(), c.endsAfterUs) << c.script;
    EXPECT_LT(backend.MicroTime(), c.endsAfterUs + 1000) << c.script;
    ASSERT_FALSE(media.texts.empty());
    EXPECT_EQ(media.texts.back(), std::make_pair(0, std::string("PUSH ANY KEY TO CONTINUE...")));
    EXPECT_EQ(media.presents, 1);
    delete scope;
  }
  // Course play never waits, not even after an error.
  ChartFixture f;
  g_run.courseFlag = 1;
  RecordingMedia media;
  media.interactive = true;
  media.sampleFailures["x.wav"] = 1;
  EXPECT_EQ(f.Parse("#WAV01 x.wav\n", media), 1);
  EXPECT_EQ(media.presents, 0);
}

TEST(ParseChart, TempoSettingScalesEachLoadedSampleOnce) {
  ChartFixture f;
  g_settings.TEMPO = 1;
  RecordingMedia media;
  media.sampleFailures["gone.wav"] = 1;
  ASSERT_EQ(f.Parse("#WAV01 a.wav\n#WAV01 b.wav\n#WAV02 gone.wav\n#WAV03 c.wav\n", media), 1);
  EXPECT_EQ(media.scaled, (std::vector<std::pair<int, float>>{{1, 1.5f}, {3, 1.5f}}));
}

TEST(ParseChart, HeaderWords) {
  ChartFixture f;
  RecordingMedia media;
  const std::string longName(300, 'n');
  ASSERT_EQ(f.Parse("#MIDIFILE first.mid\n#midifile  second one.mid\n#TOTAL 359.6\n"
                    "#WAV a.wav\n#BMP b.bmp\n#BGA c\n#WAV" + std::string("01 ") + longName + ".wav\n"
                    "#BPMFF 200\n#00108:FF\n#BPM02 0\n#00208:02\n#BPM 999\n",
                    media),
            1);
  EXPECT_EQ(media.midi, (std::vector<std::string>{"first.mid", "second one.mid"}));
  EXPECT_TRUE(g_chart.hasMidi);
  EXPECT_STREQ(g_chart.midiFile, "second one.mid");
  EXPECT_EQ(g_chart.total, 359);
  ASSERT_EQ(media.samples.size(), 1u);  // "#WAV a.wav" has no index: ignored
  EXPECT_EQ(media.samples[0].fileName, longName + ".wav");  // names are used whole
  EXPECT_TRUE(media.images.empty());
  for (const BgaDefinition& d : g_chart.bga) EXPECT_FALSE(d.defined);
  EXPECT_EQ(g_chart.tempo.count, 0);  // #BPMFF has no place; tempo 0 would stop the chart
}

TEST(ParseChart, TempoChangesHappenAtTheirWrittenTimes) {
  ChartFixture f;
  // Channel 03 written before channel 08, with the later change first in the file.
  ASSERT_EQ(f.Parse("#BPM01 180\n#00103:00780000\n#00108:01\n#00103:5A\n"), 1);
  const auto& t = g_chart.tempo;
  ASSERT_EQ(t.count, 3);
  EXPECT_EQ(t.tick[0], 0);
  EXPECT_FLOAT_EQ(t.value[0], 180.0f);  // from channel 08, second in the file
  EXPECT_EQ(t.tick[1], 0);
  EXPECT_FLOAT_EQ(t.value[1], 90.0f);   // same tick: file order kept
  EXPECT_EQ(t.tick[2], 48);
  EXPECT_FLOAT_EQ(t.value[2], 120.0f);
}

TEST(ParseChart, ImageCuts) {
  ChartFixture f;
  RecordingMedia media;
  media.imageSizes[2 + 4] = {320, 240};
  ASSERT_EQ(f.Parse("#BGA01 02 10 20 300 400 -5 300\n"
                    "#BGA02 01 -5 -20 100 100 0 0\n"
                    "#BGA03 02  10 20 30 40 50 60\n"
                    "#BGAZZ 7F 0 0 999 999 256 -1\n",
                    media),
            1);
  const BgaDefinition& a = g_chart.bga[1];
  EXPECT_TRUE(a.defined);
  EXPECT_EQ(a.source, 2);
  EXPECT_EQ(std::vector<int>({a.x1, a.y1, a.x2, a.y2, a.dx, a.dy}), std::vector<int>({10, 20, 300, 239, 0, 255}));
  const BgaDefinition& b = g_chart.bga[2];
  EXPECT_EQ(std::vector<int>({b.x1, b.y1, b.x2, b.y2, b.dx, b.dy}), std::vector<int>({0, 0, 100, 100, 0, 0}));
  // The numbers are read at the steps their printed widths give: a second
  // blank after the source shifts the reading (10 is read, then the 0 of 10).
  const BgaDefinition& c = g_chart.bga[3];
  EXPECT_EQ(std::vector<int>({c.x1, c.y1, c.x2, c.y2, c.dx, c.dy}), std::vector<int>({10, 0, 20, 30, 40, 50}));
  // An image that is not loaded keeps the cut to the 256 x 256 area.
  const BgaDefinition& z = g_chart.bga[1295];
  EXPECT_EQ(z.source, 0x7F);
  EXPECT_EQ(std::vector<int>({z.x2, z.y2, z.dx, z.dy}), std::vector<int>({255, 255, 255, 0}));
}

TEST(ParseChart, PicturesOnlyWithTheBgaOn) {
  for (int bga : {0, 1, 7, 8}) {
    ChartFixture f;
    g_settings.BGA = static_cast<int8_t>(bga);
    RecordingMedia media;
    ASSERT_EQ(f.Parse("#STAGEFILE stage.png\n#BMP01 a.bmp\n#BGA01 01 0 0 10 10 0 0\n", media), 1);
    const bool on = bga >= 1 && bga <= 7;
    EXPECT_EQ(media.images.size(), on ? 1u : 0u) << bga;
    EXPECT_EQ(g_chart.bga[1].defined, on ? 1 : 0) << bga;
    EXPECT_EQ(media.stage, bga == 8 ? std::vector<std::string>{"stage.png"} : std::vector<std::string>{}) << bga;
  }
}

TEST(ParseChart, FullTablesDropFurtherEntries) {
  std::string chart;
  for (int m = 0; m < 100; ++m) {
    char line[32];
    std::snprintf(line, sizeof line, "#%03d11:", m);
    chart += line + std::string(42, '1') + "\n";           // 21 notes per measure: 2100 in all
    std::snprintf(line, sizeof line, "#%03d01:", m);
    chart += line + std::string(200, '1') + "\n";          // 100 per measure: 10000 in all
  }
  ChartFixture f;
  ASSERT_EQ(f.Parse(chart), 1);
  EXPECT_EQ(g_chart.lanes[0].count, kNotesPerLane);
  EXPECT_EQ(g_chart.noteTotal[0], kNotesPerLane);
  EXPECT_EQ(g_chart.bgm.count, kBgmCapacity);
  EXPECT_EQ(g_chart.lastMeasure, 95);  // the notes kept end in measure 95
}

TEST(ParseChart, MalformedLinesAreIgnored) {
  std::string chart = "#\n##\n#0011A:01\n#00A11:01\n#1\n#00111\n" + std::string("#00112:01\0junk", 14) +
                      "\n\x01\x02#00113:01\n#00114:01\r\n";
  ChartFixture f;
  ASSERT_EQ(f.Parse(chart), 1);
  int placed = 0;
  for (const Lane& l : g_chart.lanes) placed += l.count;
  EXPECT_EQ(placed, 2);
  EXPECT_EQ(g_chart.lanes[1].count, 1);  // the NUL ends the line's text
  EXPECT_EQ(g_chart.lanes[3].count, 1);  // CR LF line ends
}

TEST(ParseChart, AFileOfNoBytesIsAnEmptyChart) {
  ChartFixture f;
  ASSERT_EQ(f.Parse(""), 1);
  EXPECT_FLOAT_EQ(f.entry.bpm, 130.0f);
  for (const Lane& l : g_chart.lanes) EXPECT_EQ(l.count, 0);
  EXPECT_EQ(g_chart.bgm.count, 0);
  EXPECT_EQ(g_chart.endTick, 192);  // measure 0 only
  // The same bytes handed over without a buffer.
  RecordingMedia media;
  EXPECT_TRUE(ParseChartText(f.entry, nullptr, 0, ChartLoadOptionsFromSettings(), media).loaded);
  EXPECT_EQ(g_chart.lanes[0].count, 0);
}

TEST(ParseChart, MissingFolderOrFile) {
  ChartFixture f;
  RecordingMedia media;
  f.dir.Write("song.bms", "#00111:01\n");
  SongEntry entry;
  SetText(entry.folder, (f.dir.path() + "nowhere").c_str());
  SetText(entry.fileName, "song.bms");
  EXPECT_FALSE(LoadChart(entry, media));
  SetText(entry.folder, f.dir.path().c_str());
  SetText(entry.fileName, "other.bms");
  EXPECT_FALSE(LoadChart(entry, media));
  // Windows names: a folder with backslashes and a name in another case.
  const std::string here = plat::CurrentDirectory();
  SetText(entry.folder, (f.dir.path() + ".\\").c_str());
  SetText(entry.fileName, "SONG.BMS");
  EXPECT_TRUE(LoadChart(entry, media));
  EXPECT_EQ(plat::CurrentDirectory(), here);  // back where it started
}

TEST(ParseChart, StartTempo) {
  struct Case {
    const char* chart;
    double start;
  } cases[] = {
      {"#BPM 150\n", 150.0},
      {"#BPM 150\n#00103:78\n", 150.0},  // the scan made it -150: the magnitude counts
      {"#TITLE none\n", 130.0},
      {"#BPM 0\n", 130.0},               // a chart at tempo 0 would never move
      {"#BPM 1234567890123456789012345678901234567890\n#00103:78\n", 130.0},  // more than a float
  };
  for (const Case& c : cases) {
    ChartFixture f;
    ASSERT_EQ(f.Parse(c.chart), 1);
    EXPECT_DOUBLE_EQ(g_chart.startTempo, c.start) << c.chart;
  }
  // An entry made elsewhere (a course) may carry any float.
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<float, double> entries[] = {
      {inf, 130.0}, {-inf, 130.0}, {std::nanf(""), 130.0}, {-0.0f, 130.0}, {-150.0f, 150.0}};
  for (const auto& [bpm, start] : entries) {
    ChartFixture f;
    f.entry.bpm = bpm;
    RecordingMedia media;
    ASSERT_TRUE(ParseChartText(f.entry, nullptr, 0, ChartLoadOptionsFromSettings(), media).loaded);
    EXPECT_DOUBLE_EQ(g_chart.startTempo, start) << bpm;
    EXPECT_DOUBLE_EQ(g_chart.msPerTick, MsPerTick(start)) << bpm;
  }
}

// Tempo values that are no tempo (0, too large for a float, too small for
// one) are refused where they are read: the changes that use them are dropped.
TEST(ParseChart, TempoChangesThatAreNoTempoAreDropped) {
  const std::string digits40 = "1234567890123456789012345678901234567890";
  struct Case {
    std::string chart;
    std::vector<float> tempos;  // the tempo list after the load
  } cases[] = {
      {"#BPM01 " + digits40 + "\n#00108:01\n#00103:0078\n", {120.0f}},
      {"#BPM01 " + std::string(400, '9') + "\n#00108:0101\n", {}},
      {"#BPM01 0." + std::string(50, '0') + "1\n#00108:01\n", {}},
      {"#BPM01 150\n#BPM01 " + digits40 + "\n#00108:01\n", {}},  // the later line still counts
      {"#BPM01 " + digits40 + "\n#BPM01 150\n#00108:01\n", {150.0f}},
      {"#BPM01 340282346638528859811704183484516925440\n#00108:01\n", {FLT_MAX}},
  };
  for (const Case& c : cases) {
    ChartFixture f;
    ASSERT_EQ(f.Parse(c.chart + "#00211:01\n"), 1);
    EXPECT_EQ(std::vector<float>(g_chart.tempo.value, g_chart.tempo.value + g_chart.tempo.count), c.tempos)
        << c.chart;
  }
}

}  // namespace

namespace {

TEST(ParseChart, BadInputEndsWithDefinedTables) {
  std::vector<std::string> charts;
  // A 10 MB channel line, measure 999 with it, a line of "#" only.
  std::string huge = "#99911:";
  huge.reserve(10 << 20);
  while (huge.size() < (10u << 20)) huge += "0Z";
  charts.push_back(huge + "\n#\n");
  // Binary garbage with line feeds and NULs.
  std::string garbage;
  uint32_t x = 7;
  for (int i = 0; i < 300000; ++i) {
    x = x * 1103515245u + 12345u;
    char c = static_cast<char>(x >> 24);
    garbage.push_back(i % 97 == 0 ? '#' : c);
  }
  charts.push_back(garbage);
  // Thousands of random blocks, nested #IF without #ENDIF, a deep path.
  std::string blocks;
  for (int i = 0; i < 5000; ++i) blocks += "#RANDOM 2\n#IF 1\n#IF 2\n#00111:01\n#ENDIF\n";
  std::string deep = "#WAV01 ";
  for (int i = 0; i < 2000; ++i) deep += "a\\";
  charts.push_back(blocks + "#IF 1\n#IF 2\n" + deep + "x.wav\n");
  for (const std::string& chart : charts) {
    ChartFixture f;
    ASSERT_EQ(f.Parse(chart), 1);
    for (const Lane& l : g_chart.lanes) {
      ASSERT_GE(l.count, 0);
      ASSERT_LE(l.count, kNotesPerLane);
    }
    EXPECT_LE(g_chart.bgm.count, kBgmCapacity);
    EXPECT_GT(g_chart.msPerTick, 0.0);
  }
}

}  // namespace
