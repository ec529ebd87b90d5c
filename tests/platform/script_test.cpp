/*
 * Tests two parts of headless running. ParseScript turns script text into events sorted by time.
 * HeadlessBackend replays those events on a virtual clock that moves only when the backend is made
 * to wait, sleep, present or pump. The backend tests follow key presses, joypad state, frame
 * pacing, audio rendered along the clock, and snapshots written as PNG files.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/keys.h"
#include "test_support.h"

namespace {

using namespace plat;

TEST(Script, ParsesEveryEventKind) {
  // Comment lines, blank lines, trailing "#" comments and CRLF endings are all skipped. Times are
  // in milliseconds with a fraction: "100.25" becomes 100250 µs. Event words ignore case ("JOY").
  // Axis y is index 1. A relative snap path gets the base directory in front, while an absolute
  // path is kept as written. Eight event lines yield nine events because "press" expands into a
  // down and an up.
  std::string text =
      "# a comment\n"
      "\n"
      "1500 press z   # trailing comment\n"
      "100 down SHIFT\r\n"
      "100.25 up VK46\n"
      "200 joy 1 button 31 down\n"
      "300 JOY 7 axis y -127\n"
      "400 snap shot.png\n"
      "450 snap /abs/shot.png\n"
      "500 quit\n";
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseScript(text, "/base/", &events, &error)) << error;
  // The sort is by time but keeps file order for equal times. The 1500 ms press, written first,
  // therefore ends up last, after the quit at 500 ms.
  ASSERT_EQ(events.size(), 9u);
  // Sorted by time, file order kept.
  EXPECT_EQ(events[0].timeUs, 100000u);
  EXPECT_EQ(events[0].op, ScriptOp::kKeyDown);
  EXPECT_EQ(events[0].key, VK_SHIFT);
  EXPECT_EQ(events[1].timeUs, 100250u);
  EXPECT_EQ(events[1].op, ScriptOp::kKeyUp);
  EXPECT_EQ(events[1].key, 46);
  EXPECT_EQ(events[2].op, ScriptOp::kJoyButton);
  EXPECT_EQ(events[2].pad, 1);
  EXPECT_EQ(events[2].index, 31);
  EXPECT_EQ(events[2].value, 1);
  EXPECT_EQ(events[3].op, ScriptOp::kJoyAxis);
  EXPECT_EQ(events[3].index, 1);
  EXPECT_EQ(events[3].value, -127);
  EXPECT_EQ(events[4].file, "/base/shot.png");
  EXPECT_EQ(events[5].file, "/abs/shot.png");
  EXPECT_EQ(events[6].op, ScriptOp::kQuit);
  EXPECT_EQ(events[7].timeUs, 1500000u);
  EXPECT_EQ(events[7].key, 'Z');
  EXPECT_EQ(events[8].timeUs, 1500000u + kPressLengthUs);  // press lets go 30 ms later
  EXPECT_EQ(events[8].op, ScriptOp::kKeyUp);
}

TEST(Script, MalformedLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"100 press Z\nabc quit\n", "line 2: bad time 'abc'"},
      {"-5 quit", "line 1: bad time '-5'"},
      {"1.5555 quit", "line 1: bad time"},
      {"100", "line 1: missing event"},
      {"\n\n100 press NOKEY", "line 3: unknown key 'NOKEY'"},
      {"100 down", "line 1: expected: <ms> down <KEY>"},
      {"100 jump", "line 1: unknown event 'jump'"},
      {"100 joy 8 button 1 down", "line 1: joypad must be 0..7"},
      {"100 joy 0 button 32 down", "line 1: button must be 0..31"},
      {"100 joy 0 button 3 held", "line 1: button state must be down or up"},
      {"100 joy 0 axis z 5", "line 1: axis must be x or y"},
      {"100 joy 0 axis x 128", "line 1: axis value must be -127..127"},
      {"100 joy 0 wiggle", "line 1: joy event must be button or axis"},
      {"100 joy 0", "line 1: expected: <ms> joy"},
      {"100 snap", "line 1: expected: <ms> snap <file.png>"},
      {"100 quit now", "line 1: expected: <ms> quit"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "/", &events, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(HeadlessBackend, EventsHappenAtTheirVirtualTimes) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseScript("10 press X\n20 joy 2 button 4 down\n25 joy 2 axis x 100\n60 quit\n", "/",
                          &events, &error));
  HeadlessBackend b(events);
  // Only pad 2 is used, yet three pads are counted, so the count runs up to the highest pad index
  // used.
  EXPECT_EQ(b.JoyCount(), 3);
  PumpEvents pe;
  EXPECT_TRUE(b.Pump(&pe));
  EXPECT_FALSE(b.KeyDown('X'));
  // WaitUntil takes microseconds and applies every event due by then. Key events stay queued with
  // their scripted time.
  b.WaitUntil(10000);
  EXPECT_TRUE(b.KeyDown('X'));
  KeyEvent k;
  ASSERT_TRUE(b.NextKeyEvent(&k));
  EXPECT_EQ(k.vk, 'X');
  EXPECT_TRUE(k.down);
  EXPECT_EQ(k.timeUs, 10000u);
  EXPECT_FALSE(b.NextKeyEvent(&k));

  // The key-up from the press is due at 10 + 30 = 40 ms. The button and axis events at 20 and 25
  // ms have also been applied by the time JoyRead looks at pad 2.
  b.Sleep(30);  // to 40 ms: the press has ended, the pad changed
  EXPECT_FALSE(b.KeyDown('X'));
  ASSERT_TRUE(b.NextKeyEvent(&k));
  EXPECT_FALSE(k.down);
  EXPECT_EQ(k.timeUs, 40000u);
  JoyState j;
  ASSERT_TRUE(b.JoyRead(2, &j));
  EXPECT_EQ(j.buttons[4], 1);
  EXPECT_EQ(j.x, 100);
  EXPECT_FALSE(b.JoyRead(3, &j));

  EXPECT_TRUE(b.Pump(&pe));
  b.WaitUntil(60000);
  // The quit at 60 ms makes Pump return false.
  EXPECT_FALSE(b.Pump(&pe));  // the quit message
}

TEST(HeadlessBackend, PresentWaitsForTheNextRefresh) {
  HeadlessBackend b;
  std::vector<uint16_t> frame(kScreenWidth * kScreenHeight, 0xF800);
  // Present moves the clock to the next refresh on a 16667 µs grid. After Sleep(1) the clock
  // stands at 34334 µs, so the third Present waits until 50000 µs, not until 34334 + 16667.
  b.Present(frame.data(), kScreenWidth);
  EXPECT_EQ(b.MicroTime(), 16667u);
  b.Present(frame.data(), kScreenWidth);
  EXPECT_EQ(b.MicroTime(), 33334u);
  b.Sleep(1);
  b.Present(frame.data(), kScreenWidth);
  EXPECT_EQ(b.MicroTime(), 50000u);
  EXPECT_EQ(b.PresentCount(), 3);
  EXPECT_EQ(b.LastFrame()[1234], 0xF800);
  // Every pump costs a little time, so a loop of pumps always gets somewhere.
  uint64_t t = b.MicroTime();
  PumpEvents pe;
  for (int i = 0; i < 100; ++i) b.Pump(&pe);
  EXPECT_EQ(b.MicroTime(), t + 100 * kHeadlessPumpCostUs);
}

// The callback fills interleaved stereo: the left sample is the counter and the right is its
// negation. Because the counter grows by one per frame, each output position shows which frame
// wrote it.
void CountingAudio(void* user, int16_t* out, int frames, int64_t) {
  int* counter = static_cast<int*>(user);
  for (int i = 0; i < frames; ++i) {
    out[2 * i] = static_cast<int16_t>(*counter);
    out[2 * i + 1] = static_cast<int16_t>(-*counter);
    ++*counter;
  }
}

TEST(HeadlessBackend, AudioIsRenderedAlongVirtualTime) {
  HeadlessBackend b;
  int counter = 0;
  AudioFormat got{};
  ASSERT_TRUE(b.OpenAudio(44100, 256, &CountingAudio, &counter, &got));
  EXPECT_EQ(got.rate, 44100);
  EXPECT_EQ(got.frames, 256);
  // One second at 44100 Hz gives 44100 frames, which is 88200 samples. Half a second more brings
  // the total to 66150 frames. Neither count is a multiple of the 256-frame buffer, so the output
  // follows virtual time exactly.
  b.WaitUntil(1000000);
  ASSERT_EQ(b.AudioOutput().size(), 2u * 44100);
  EXPECT_EQ(b.AudioOutput()[2 * 44099], static_cast<int16_t>(44099));
  EXPECT_EQ(b.AudioOutput()[2 * 44099 + 1], static_cast<int16_t>(-44099));
  b.WaitUntil(1500000);
  EXPECT_EQ(b.AudioOutput().size(), 2u * 66150);
}

TEST(HeadlessBackend, SnapshotWritesThePresentedFrame) {
  testing_support::TempDir dir;
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseScript("20 snap a.png\n", dir.path(), &events, &error));
  HeadlessBackend b(events);
  std::vector<uint16_t> frame(kScreenWidth * kScreenHeight, 0x07E0);
  // The snap at 20 ms writes the frame presented at 16.7 ms. Sleep(10) carries the clock past 20
  // ms so that the snap fires. Bytes 1 to 3 of a PNG signature spell "PNG".
  b.Present(frame.data(), kScreenWidth);  // at 16.7 ms
  b.Sleep(10);
  std::string png = testing_support::ReadFile(dir.path() + "a.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
