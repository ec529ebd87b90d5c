// "夜明けの鼓動" (the pulse of dawn): city pop at 104 BPM on Dm7-G7-Cmaj7-Am7,
// with a picture show: the night sky, the sun rising through dawn (one sun
// picture cut to eight places with #BGA), the city pulsing on the beat, the
// sun setting again, and a miss picture.
//   1-2 intro, 3-10 first tune, 11-18 second tune, 19-20 outro, 21 last chord.
#include <cmath>

#include "demo/bms_writer.h"
#include "demo/songs.h"

namespace demo {
namespace {

// Only notes (for EPianoChord) and root (for the bass line) are needed here; this song has no
// arpeggios.
struct Chord {
  const char* name;
  std::vector<int> notes;
  int root;
};

const Chord kDm7{"dm7", {62, 65, 69, 72}, 38};
const Chord kG7{"g7", {59, 62, 65, 67}, 43};
const Chord kCM7{"cmaj7", {60, 64, 67, 71}, 36};
const Chord kAm7{"am7", {60, 64, 67, 69}, 45};

// Shared by Skyline and the stage picture, whose accent colour is kWindow.
constexpr uint32_t kSkyline = Rgb(34, 28, 66);
constexpr uint32_t kWindow = Rgb(255, 214, 120);

// The city at the bottom of a BGA picture, on black (transparent in a layer).
void Skyline(Canvas& c, bool lit) {
  // Each block is {left x, height}. A block reaches to 2 pixels short of the next block's left
  // edge, and the last block runs to x 256.
  static constexpr int kBlocks[][2] = {{0, 40}, {22, 62}, {48, 30}, {70, 78}, {96, 50}, {124, 92},
                                       {150, 44}, {172, 66}, {200, 36}, {222, 84}, {246, 20}};
  for (size_t i = 0; i < std::size(kBlocks); ++i) {
    const int x = kBlocks[i][0];
    // For example, block 0 is 22 - 0 - 2 = 20 wide, spanning x 0 to 19.
    const int w = i + 1 < std::size(kBlocks) ? kBlocks[i + 1][0] - x - 2 : 256 - x;
    const int h = kBlocks[i][1];
    c.FillRect(x, 256 - h, w, h, kSkyline);
    // Window rows start 6 pixels under the roof and repeat every 10 pixels while above y 250.
    // Columns repeat every 7 pixels from 4 in, while a 3-wide window still fits. Block 0 (height
    // 40) gets rows at 222, 232 and 242 and columns at 4 and 11.
    for (int y = 256 - h + 6; y < 250; y += 10) {
      for (int wx = x + 4; wx + 3 < x + w; wx += 7) {
        // When unlit, a window shows only where (wx * 7 + y * 3) % 5 is 0, a fixed scatter, so the
        // same windows are lit on every draw.
        if (lit || ((wx * 7 + y * 3) % 5 == 0)) c.FillRect(wx, y, 3, 4, kWindow);
      }
    }
  }
}

void Stars(Canvas& c, int count, uint32_t colour) {
  // The seed restarts at 7 on every call, so a call with fewer stars draws the first of the same
  // positions: dawn's 12 stars sit where night's first 12 do.
  uint32_t seed = 7;
  for (int i = 0; i < count; ++i) {
    // This is a linear congruential step. The low 8 bits are shifted away before taking x in
    // 0..255 and y in 0..169, which keeps stars out of the bottom 86 rows.
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 8) % 256);
    seed = seed * 1103515245u + 12345u;
    const int y = static_cast<int>((seed >> 8) % 170);
    // Every fifth star is drawn as a star shape, the rest as single pixels.
    if (i % 5 == 0) c.Star(x, y, 2, colour);
    else c.Set(x, y, colour);
  }
}

}  // namespace

DemoSong Yoake() {
  DemoSong d;
  Song& s = d.song;
  s.folder = "yoake";
  s.title = "夜明けの鼓動";
  s.artist = "Pulsoria Sound Team";
  s.genre = "CITY POP";
  s.bpm = 104;
  s.gain = 0.4;
  s.stageFile = "stage.bmp";

  const int kick = s.Sample("kick.wav", [] { return Kick(0.92, 0.42, 31); }, 0.6);
  // The clap takes the snare's part under the letter 'c', so charts see it as Part::kSnare.
  const int clap = s.Sample("clap.wav", [] { return Clap(0.3, 32); }, 0.9);
  const int hat = s.Sample("hat.wav", [] { return HiHat(false, 33); }, 0.42);
  const int ohat = s.Sample("ohat.wav", [] { return HiHat(true, 34); }, 0.36);
  const int crash = s.Sample("crash.wav", [] { return Crash(1.8, 35); }, 0.38);
  auto bass = [&](int midi) { return s.Sample("bass_" + NoteName(midi) + ".wav", [=] { return PluckBass(midi, 0.42); }, 0.62); };
  auto bell = [&](int midi) { return s.Sample("bell_" + NoteName(midi) + ".wav", [=] { return Bell(midi, 0.75); }, 0.45); };
  auto chord = [&](const Chord& c) {
    return s.Sample("ep_" + std::string(c.name) + ".wav", [&] { return EPianoChord(c.notes, 1.3); }, 0.5);
  };
  const std::map<char, Drum> kit = {{'k', {Part::kKick, kick}}, {'c', {Part::kSnare, clap}},
                                    {'h', {Part::kHat, hat}},   {'o', {Part::kHat, ohat}},
                                    {'x', {Part::kCrash, crash}}};

  const Chord* cycle[4] = {&kDm7, &kG7, &kCM7, &kAm7};
  for (int m = 1; m <= 21; ++m) {
    // Bar 21 ends on Cmaj7 instead of the cycle's Dm7 ((21 - 1) % 4 = 0).
    const Chord& c = m == 21 ? kCM7 : *cycle[(m - 1) % 4];
    const int ep = chord(c);
    // The intro and outro strike on steps 0 and 8, and the final bar strikes once. Bars 3-18 play
    // three hits, at steps 0, 6 and 10.
    if (m <= 2 || m >= 19) {
      s.Add(m, 0, 16, Part::kChord, ep);
      if (m < 21) s.Add(m, 8, 16, Part::kChord, ep);
    } else {
      for (int step : {0, 6, 10}) s.Add(m, step, 16, Part::kChord, ep);
    }
    std::string line;
    // Bars 1-2 and 21 hold one root and bars 19-20 play two. Both tunes play a figure with one
    // octave note at step 14.
    if (m <= 2 || m == 21) line = "R...............";
    else if (m >= 19) line = "R.......R.......";
    else line = "R..R..R.R.....O.";
    for (int i = 0; i < 16; ++i) {
      const char k = line[static_cast<size_t>(i)];
      if (k == '.') continue;
      // O raises the root an octave: G7's 43 becomes 55.
      const int pitch = c.root + (k == 'O' ? 12 : 0);
      s.Add(m, i, 16, Part::kBass, bass(pitch), pitch);
    }
    std::string drums;
    // Bar 1 has no drums; bar 2 brings in hats and a clap pickup.
    if (m == 1) drums = "................";
    else if (m == 2) drums = "h.h.h.h.h.h.c.cc";
    else if (m == 10) drums = "k.h.c.hkh.k.cccc";
    else if (m <= 18) drums = "k.h.c.hkh.k.c.o.";
    else if (m <= 20) drums = "k.h.h.h.k.h.h.h.";
    else drums = "x...............";
    // Crashes mark the starts of the two tunes. Bar 21's line already begins with 'x', so it gets
    // the extra kick too.
    if (m == 3 || m == 11) drums[0] = 'x';
    if (drums[0] == 'x') s.Add(m, 0, 16, Part::kKick, kick);
    DrumLine(s, m, drums, kit);
  }

  const std::map<int, std::string> tune = {
      {3, "A5 - - F5 - - D5 - E5 - F5 - A5 - - -"},   {4, "G5 - - F5 - - D5 - B4 - - - D5 - F5 -"},
      {5, "E5 - - G5 - - B5 - A5 - G5 - E5 - - -"},   {6, "C5 - - E5 - - G5 - A5 - - - . - - -"},
      {7, "A5 - - F5 - - D5 - E5 - F5 - A5 - C6 -"},  {8, "B5 - - A5 - - G5 - F5 - D5 - B4 - D5 -"},
      {9, "E5 - - G5 - - C6 - B5 - G5 - E5 - D5 -"},  {10, "C5 - - - E5 - - - A5 - - - G5 - - -"},
      {11, "D6 - C6 - A5 - C6 - - - A5 - F5 - A5 -"}, {12, "B5 - A5 - G5 - F5 - - - D5 - F5 - G5 -"},
      {13, "E6 - D6 - B5 - G5 - - - B5 - D6 - E6 -"}, {14, "C6 - - - A5 - - - E5 - G5 - A5 - - -"},
      {15, "D6 - C6 - A5 - C6 - - - A5 - F5 - A5 -"}, {16, "B5 - A5 - G5 - F5 - G5 - A5 - B5 - D6 -"},
      {17, "E6 - - - D6 - - - B5 - - - G5 - - -"},    {18, "A5 - - - - - - - E5 - G5 - A5 - - -"},
      {19, "A5 - - - F5 - - - D5 - - - F5 - - -"},    {20, "G5 - - - F5 - - - D5 - - - B4 - - -"},
      {21, "C6 - - - - - - - - - - - - - - -"},
  };
  // The tune goes to the bell sampler as Part::kLead, sixteen tokens to a bar.
  for (const auto& [m, l] : tune) TuneLine(s, m, l, Part::kLead, bell);

  // The pictures: #BMP numbers 1 to 10 read the same in hexadecimal and base 36.
  auto bmp = [&](int number, const std::string& file, const Canvas& c) {
    s.extraHeader.push_back({"BMP" + Hex2(number), file});
    s.pictures.push_back({file, BmpFile(c)});
  };
  {
    Canvas night(256, 256);
    night.VerticalGradient({Rgb(6, 8, 36), Rgb(20, 24, 72), Rgb(40, 36, 96)}, 32);
    Stars(night, 60, Rgb(240, 240, 255));
    bmp(1, "night.bmp", night);
    Canvas dawn(256, 256);
    dawn.VerticalGradient({Rgb(40, 32, 96), Rgb(150, 70, 130), Rgb(250, 140, 100), Rgb(255, 200, 130)}, 32);
    Stars(dawn, 12, Rgb(255, 230, 240));
    bmp(2, "dawn.bmp", dawn);
    Canvas morning(256, 256);
    morning.VerticalGradient({Rgb(120, 170, 240), Rgb(250, 190, 150), Rgb(255, 226, 160)}, 32);
    bmp(3, "morning.bmp", morning);
    Canvas day(256, 256);
    day.VerticalGradient({Rgb(60, 130, 230), Rgb(140, 196, 250), Rgb(220, 240, 255)}, 32);
    bmp(4, "day.bmp", day);
    // The city with a ring going out from its centre, three sizes: one a beat.
    for (int i = 0; i < 3; ++i) {
      Canvas pulse(256, 256);
      // Three frames have the outer ring at 34, 64 and 94, with the fourth argument going 6, 5, 4.
      // Frames 2 and 3 add a thin ring at the previous frame's radius (34, 64).
      pulse.Ring(128, 112, 34 + 30 * i, 6 - i, i == 0 ? Rgb(255, 255, 255) : i == 1 ? Rgb(255, 214, 160) : Rgb(255, 150, 120));
      if (i > 0) pulse.Ring(128, 112, 4 + 30 * i, 3, Rgb(255, 240, 210));
      // Only the first frame, BMP 5, has every window lit.
      Skyline(pulse, i == 0);
      bmp(5 + i, "pulse" + std::to_string(i + 1) + ".bmp", pulse);
    }
    Canvas sun(256, 256);
    // The sun sits in the 64 x 64 top-left corner (centre 32, radius 29, reaching 3 to 61), the
    // square the #BGA cuts below copy.
    sun.FillCircle(32, 32, 29, Rgb(255, 170, 80));
    sun.FillCircle(32, 32, 24, Rgb(255, 214, 120));
    sun.FillCircle(28, 28, 12, Rgb(255, 244, 200));
    bmp(8, "sun.bmp", sun);
    Canvas miss(256, 256);
    miss.VerticalGradient({Rgb(60, 8, 20), Rgb(130, 20, 40)}, 16);
    // Nine one-pixel diagonals side by side make two 9-pixel bands that cross in an X from row 40
    // to 215.
    for (int t = -4; t <= 4; ++t) {
      for (int i = 40; i < 216; ++i) {
        miss.Set(i + t, i, Rgb(255, 90, 90));
        miss.Set(255 - i + t, i, Rgb(255, 90, 90));
      }
    }
    bmp(9, "miss.bmp", miss);
    Canvas city(256, 256);
    Skyline(city, true);
    bmp(10, "city.bmp", city);
  }
  // The sun cut from its picture at eight heights, #BGA numbers 36 to 43 ("10" to "17").
  constexpr int kSunCut = 36;
  for (int i = 0; i < 8; ++i) {
    // Each cut copies BMP 08's square from 0,0 to 63,63 and places it at x 160, y 192 - 20i. The
    // first cut sits at y 192 and the eighth at y 52, so higher numbers show the sun higher.
    s.extraHeader.push_back({"BGA" + Base36(kSunCut + i), "08 0 0 63 63 160 " + std::to_string(192 - 20 * i)});
  }
  auto mark = [&](int m, int step, int steps, int channel, int value) {
    // Turns step out of steps into a position in a 192-part bar: mark(4, 1, 2, ...) lands at 96,
    // half way through the bar.
    s.marks.push_back({m, step * 192 / steps, channel, value});
  };
  mark(1, 0, 1, kChBgaBase, 1);
  // The poor layer shows the miss picture for the whole song.
  mark(1, 0, 1, kChBgaPoor, 9);
  mark(2, 0, 1, kChBgaLayer, kSunCut);
  mark(3, 0, 1, kChBgaBase, 2);
  // Sun cuts 37-43 climb every half bar: i = 1 at bar 3 position 96, i = 2 at bar 4 position 0, up
  // to i = 7 at bar 6 position 96.
  for (int i = 1; i < 8; ++i) mark(3 + i / 2, i % 2, 2, kChBgaLayer, kSunCut + i);
  mark(7, 0, 1, kChBgaBase, 3);
  mark(11, 0, 1, kChBgaBase, 4);
  // From bar 7 to 18, the pulse frames take the sun's layer channel. Beats 0-3 show BMP 5, 6, 7
  // and 5, restarting each bar.
  for (int m = 7; m <= 18; ++m) {
    for (int beat = 0; beat < 4; ++beat) mark(m, beat, 4, kChBgaLayer, 5 + beat % 3);
  }
  mark(19, 0, 1, kChBgaBase, 2);
  // The sun sets over bars 19-20 at one cut per quarter bar, from the highest (43) back down to
  // 36.
  for (int i = 0; i < 8; ++i) mark(19 + i / 4, i % 4, 4, kChBgaLayer, kSunCut + 7 - i);
  mark(21, 0, 1, kChBgaBase, 1);
  // The last bar returns to the night picture, with the fully lit city as the layer.
  mark(21, 0, 1, kChBgaLayer, 10);

  using Lanes = std::vector<int>;
  const std::map<int, int> keys = PitchKeys(s, [](const Hit& h) { return h.part == Part::kLead; }, 5);
  d.charts.push_back({"yoake_5k.bms", "", 1, 6, 2, [keys](const Hit& h) {
                        auto key = [](int k) { return KeyChannel(1, 5, k); };
                        if (h.part == Part::kLead) return Lanes{key(keys.at(h.pitch))};
                        // pos == 0 picks only each bar's first chord hit, the downbeat, for the
                        // scratch.
                        if (h.part == Part::kChord && h.pos == 0) return Lanes{ScratchChannel(1)};
                        // From bar 3 on, claps (Part::kSnare) list keys 2, 1 and 3.
                        if (h.part == Part::kSnare && h.measure >= 3) return Lanes{key(2), key(1), key(3)};
                        // During the second tune, each bass note lists keys 0 and 4, the two outer
                        // keys.
                        if (h.part == Part::kBass && h.measure >= 11 && h.measure <= 18) return Lanes{key(0), key(4)};
                        return Lanes{};
                      }});

  s.pictures.push_back(StagePicture(
      s.stageFile, s, {Rgb(20, 20, 70), Rgb(140, 70, 130), Rgb(255, 160, 110), Rgb(255, 210, 150)}, kWindow,
      [](Canvas& c) {
        // The rising sun is drawn at the right before the city, so the skyline covers its lower
        // part.
        c.FillCircle(470, 250, 70, Rgb(255, 190, 110));
        c.FillCircle(470, 250, 56, Rgb(255, 226, 160));
        Canvas city(256, 256);
        Skyline(city, false);
        for (int y = 0; y < 256; ++y) {
          for (int x = 0; x < 640; ++x) {
            // The 256-wide city is stretched across 640 columns (x * 256 / 640), shifted 40 pixels
            // and wrapped. Pixels with value 0 are skipped, so the sky shows through between
            // buildings.
            const uint32_t p = city.At((x * 256 / 640 + 40) % 256, y);
            if (p != 0) c.Set(x, 100 + y, p);
          }
        }
        // Fourteen stars sit 43 pixels apart, and (i * 37) % 70 scatters their heights between 30
        // and 99.
        for (int i = 0; i < 14; ++i) c.Star(30 + i * 43, 30 + (i * 37) % 70, 2, Rgb(255, 240, 250));
      }));
  return d;
}

}  // namespace demo
