// "First Light": bright pop, I-V-vi-IV in C major at 128 BPM.
//   1-4 intro, 5-12 verse, 13-20 chorus, 21-24 break, 25-32 chorus with
//   arpeggios, 33-36 outro, 37 the last chord.
#include <array>
#include <cmath>

#include "demo/songs.h"

namespace demo {
namespace {

// Each chord feeds three parts. name forms the chord sample's file name, notes is the voicing
// given to EPianoChord, root is the bass pitch that the bass line offsets by 0 or 12, and arp is
// cycled as arp[i % 4] over the sixteen steps of a bar.
struct Chord {
  const char* name;
  std::vector<int> notes;  // electric piano voicing
  int root;                // bass root, octave 2
  std::array<int, 4> arp;  // arpeggio tones
};

// Pitches are MIDI numbers as NoteName reads them: 60 % 12 = 0 gives "c" and 60 / 12 - 1 = 4, so
// 60 is "c4"; the root 36 is "c2".
const Chord kC{"c", {60, 64, 67}, 36, {67, 72, 76, 79}};
const Chord kG{"g", {59, 62, 67}, 43, {67, 71, 74, 79}};
const Chord kAm{"am", {60, 64, 69}, 45, {69, 72, 76, 81}};
const Chord kF{"f", {60, 65, 69}, 41, {65, 69, 72, 77}};

}  // namespace

DemoSong FirstLight() {
  DemoSong d;
  Song& s = d.song;
  s.folder = "first_light";
  s.title = "First Light";
  s.artist = "Pulsoria Sound Team";
  s.genre = "SUNRISE POP";
  s.bpm = 128;
  s.gain = 0.38;
  s.stageFile = "stage.bmp";

  // The sound is passed as a generator lambda, and its fixed seed (11) makes Kick's noise, and so
  // the sound, identical on every run.
  const int kick = s.Sample("kick.wav", [] { return Kick(1.0, 0.4, 11); }, 0.6);
  const int snare = s.Sample("snare.wav", [] { return Snare(1.0, 0.3, 12); }, 0.8);
  const int hat = s.Sample("hat.wav", [] { return HiHat(false, 13); }, 0.5);
  const int ohat = s.Sample("ohat.wav", [] { return HiHat(true, 14); }, 0.4);
  const int crash = s.Sample("crash.wav", [] { return Crash(1.6, 15); }, 0.42);
  // Each pitch gets its own file name, e.g. midi 45 gives "bass_a2.wav". The generator captures
  // midi by value, so it does not depend on this call's parameter still existing.
  auto bass = [&](int midi) {
    return s.Sample("bass_" + NoteName(midi) + ".wav", [=] { return PluckBass(midi, 0.36); }, 0.5);
  };
  auto lead = [&](int midi) {
    return s.Sample("lead_" + NoteName(midi) + ".wav", [=] { return PluckLead(midi, 0.55); }, 0.7);
  };
  auto arp = [&](int midi) {
    return s.Sample("arp_" + NoteName(midi) + ".wav", [=] { return Arp(midi, 0.16); }, 0.3);
  };
  // Unlike the note samplers, this generator captures c by reference. That holds only because
  // every Chord passed in is a namespace-scope constant.
  auto chord = [&](const Chord& c) {
    return s.Sample("chord_" + std::string(c.name) + ".wav", [&] { return EPianoChord(c.notes, 1.0); }, 0.42);
  };
  // Drum lines are strings of these letters, and '.' has no entry. Open and closed hats share
  // Part::kHat, so a chart that tests only the part cannot tell them apart.
  const std::map<char, Drum> kit = {{'k', {Part::kKick, kick}},   {'s', {Part::kSnare, snare}},
                                    {'h', {Part::kHat, hat}},     {'o', {Part::kHat, ohat}},
                                    {'x', {Part::kCrash, crash}}};

  const std::vector<const Chord*> intro = {&kC, &kG, &kAm, &kF};
  const std::vector<const Chord*> verse = {&kC, &kG, &kAm, &kF, &kC, &kG, &kAm, &kF};
  const std::vector<const Chord*> chorus = {&kAm, &kF, &kC, &kG, &kAm, &kF, &kC, &kG};
  // Maps each of the 37 bars to its chord. The break (21-24) reuses the first half of the chorus
  // progression, and the outro (33-36) reuses the intro's.
  std::map<int, const Chord*> bars;
  for (int i = 0; i < 4; ++i) bars[1 + i] = intro[static_cast<size_t>(i)];
  for (int i = 0; i < 8; ++i) bars[5 + i] = verse[static_cast<size_t>(i)];
  for (int i = 0; i < 8; ++i) bars[13 + i] = chorus[static_cast<size_t>(i)];
  for (int i = 0; i < 4; ++i) bars[21 + i] = chorus[static_cast<size_t>(i)];
  for (int i = 0; i < 8; ++i) bars[25 + i] = chorus[static_cast<size_t>(i)];
  for (int i = 0; i < 4; ++i) bars[33 + i] = intro[static_cast<size_t>(i)];
  bars[37] = &kC;

  // Chords, bass, arpeggios.
  for (const auto& [m, c] : bars) {
    // chordKey7 later calls chord() again for the same chords and looks hits up by h.sample, so it
    // needs the same sample numbers back.
    const int ch = chord(*c);
    const bool inChorus = (m >= 13 && m <= 20) || (m >= 25 && m <= 32);
    // There are three rhythms. The last bar strikes once. Chorus bars strike on steps 0, 6 and 12
    // of 16, a dotted-quarter push. Other bars strike on steps 0 and 8.
    if (m == 37) {
      s.Add(m, 0, 16, Part::kChord, ch);
    } else if (inChorus) {
      for (int step : {0, 6, 12}) s.Add(m, step, 16, Part::kChord, ch);
    } else {
      for (int step : {0, 8}) s.Add(m, step, 16, Part::kChord, ch);
    }
    std::string line;
    // R plays the root, O the root an octave up, and '.' rests. Bars 1-3, 21-23 and 37 hold one
    // root; bars 4, 24, 35 and 36 play two. Bar 37 never reaches the half-note branch because this
    // first test catches it.
    if (m <= 3 || (m >= 21 && m <= 23) || m == 37) {
      line = "R...............";
    } else if (m == 4 || m == 24 || m >= 35) {
      line = "R.......R.......";
    } else if (inChorus) {
      // The chorus line differs from the verse line only at step 15, where an extra octave leads
      // into the next bar.
      line = "R.R.O.R.R.R.O.RO";
    } else {
      line = "R.R.O.R.R.R.O.R.";
    }
    for (int i = 0; i < 16; ++i) {
      const char k = line[static_cast<size_t>(i)];
      if (k == '.') continue;
      // For Am in a verse bar, root 45 plays on the R steps and 57 on the O at steps 4 and 12.
      const int pitch = c->root + (k == 'O' ? 12 : 0);
      s.Add(m, i, 16, Part::kBass, bass(pitch), pitch);
    }
    // Arpeggios play only in the last chorus. Step i takes arp[i % 4], so a C bar runs 67, 72, 76,
    // 79 four times.
    if (m >= 25 && m <= 32) {
      for (int i = 0; i < 16; ++i) {
        const int pitch = c->arp[static_cast<size_t>(i % 4)];
        s.Add(m, i, 16, Part::kArp, arp(pitch), pitch);
      }
    }
  }

  // Drums.
  for (int m = 1; m <= 37; ++m) {
    std::string line;
    if (m <= 2) {
      line = "k.h.h.h.h.h.h.h.";
    } else if (m == 3) {
      line = "k.h.h.h.k.h.h.h.";
    } else if (m == 4) {
      line = "k.h.h.h.s.s.ssss";
    } else if (m <= 11) {
      line = "k.h.s.hkk.h.s.o.";
    } else if (m == 12 || m == 32) {
      line = "k.h.s.hkk.h.ssss";
    } else if (m <= 19 || (m >= 25 && m <= 31)) {
      line = "k.o.s.o.k.o.s.o.";
    } else if (m == 20) {
      line = "k.o.s.o.s.s.ssss";
    } else if (m <= 23) {
      // Bars 21-23 keep only a downbeat kick; the couple chart turns exactly these kicks into the
      // second player's scratch.
      line = "k...............";
    } else if (m == 24) {
      line = "s.s.s.s.ssssssss";
    } else if (m <= 34) {
      line = "k.h.s.hkk.h.s.o.";
    } else if (m == 35) {
      line = "k.h.h.h.k.h.h.h.";
    } else if (m == 36) {
      line = "k.......s...s.s.";
    } else {
      line = "k...............";
    }
    // At each section start (5, 13, 21, 25, 33, 37), the downbeat letter is swapped for 'x'; every
    // one of these bars had 'k' there.
    if (m == 5 || m == 13 || m == 21 || m == 25 || m == 33 || m == 37) line[0] = 'x';
    // The crash takes the downbeat's place in the kit line; the kick still plays.
    if (line[0] == 'x') s.Add(m, 0, 16, Part::kKick, kick);
    DrumLine(s, m, line, kit);
  }

  // The tune.
  const std::map<int, std::string> tune = {
      {5, "E5 - G5 - E5 D5 C5 -"},   {6, "D5 - G4 - B4 C5 D5 -"},   {7, "C5 - E5 - A5 G5 E5 -"},
      {8, "F5 E5 D5 C5 D5 - - -"},   {9, "E5 - G5 - E5 D5 C5 -"},   {10, "D5 - G4 - B4 C5 D5 -"},
      {11, "C5 - E5 - A5 - G5 -"},   {12, "F5 - A5 - G5 - - -"},    {13, "E5 - A5 - B5 - C6 B5"},
      {14, "A5 - - - G5 - F5 -"},    {15, "E5 - G5 - C6 - B5 A5"},  {16, "G5 - - - D5 E5 F5 G5"},
      {17, "E5 - A5 - B5 - C6 B5"},  {18, "A5 - - - C6 - A5 -"},    {19, "G5 - E5 - C5 D5 E5 G5"},
      {20, "D5 - - - B4 - D5 -"},    {21, "A5 - - - E5 - - -"},     {22, "F5 - - - C5 - - -"},
      {23, "G5 - - - E5 - - -"},     {24, "D5 - - - B4 - D5 -"},    {25, "E5 - A5 - B5 - C6 B5"},
      {26, "A5 - - - G5 - F5 -"},    {27, "E5 - G5 - C6 - B5 A5"},  {28, "G5 - - - D5 E5 F5 G5"},
      {29, "E5 - A5 - B5 - C6 B5"},  {30, "A5 - - - C6 - A5 -"},    {31, "G5 - E5 - C5 D5 E5 G5"},
      {32, "D5 - E5 - F5 - G5 -"},   {33, "E5 - G5 - E5 D5 C5 -"},  {34, "D5 - G4 - B4 C5 D5 -"},
      {35, "C5 - E5 - A5 G5 E5 -"},  {36, "F5 E5 D5 C5 D5 - E5 -"}, {37, "C5 - - - - - - -"},
  };
  // Each bar's eight tokens go to TuneLine with the lead sampler. The names follow NoteNumber's
  // form, where E5 is (5 + 1) * 12 + 4 = 76.
  for (const auto& [m, line] : tune) TuneLine(s, m, line, Part::kLead, lead);

  // The charts.
  const auto isLead = [](const Hit& h) { return h.part == Part::kLead; };
  // PitchKeys reads the lead hits already in s, so these maps must be built after TuneLine. The
  // chart lambdas use .at(), which throws std::out_of_range for any lead pitch a map lacks.
  const std::map<int, int> lead5 = PitchKeys(s, isLead, 5);
  const std::map<int, int> lead6 = PitchKeys(s, isLead, 6);
  // bass5 covers every bass pitch, the roots and their octaves, for the couple chart's second
  // player.
  const std::map<int, int> bass5 = PitchKeys(s, [](const Hit& h) { return h.part == Part::kBass; }, 5);
  // The keys here are sample numbers, not pitches. The intro's four chords sit on keys 0, 2, 4 and
  // 6 in the order C, F, G, Am.
  const std::map<int, int> chordKey7 = {{chord(kC), 0}, {chord(kF), 2}, {chord(kG), 4}, {chord(kAm), 6}};
  using Lanes = std::vector<int>;

  // Each chart lambda maps a hit to its channels, and an empty Lanes gives the hit no channel in
  // this chart. Here only the tune and the crashes are placed.
  d.charts.push_back({"first_light_5k.bms", "[EASY]", 1, 2, 3, [lead5](const Hit& h) {
                        if (h.part == Part::kLead) return Lanes{KeyChannel(1, 5, lead5.at(h.pitch))};
                        if (h.part == Part::kCrash) return Lanes{ScratchChannel(1)};
                        return Lanes{};
                      }});
  // Seven keys like a piano: the bass of the choruses (on the beat) under the left hand,
  // the tune over the other six keys.
  d.charts.push_back({"first_light_7k.bme", "[NORMAL]", 1, 4, 2, [lead6, chordKey7](const Hit& h) {
                        auto key = [](int k) { return KeyChannel(1, 7, k); };
                        // These are the same chorus bars as inChorus above: 13-20 and 25-32.
                        const bool chorus = (h.measure >= 13 && h.measure <= 20) || (h.measure >= 25 && h.measure <= 32);
                        // Lead keys are shifted by one to 1..6, which leaves key 0 to the chorus
                        // bass and the intro's C chord.
                        if (h.part == Part::kLead) return Lanes{key(1 + lead6.at(h.pitch))};
                        if (h.part == Part::kCrash) return Lanes{ScratchChannel(1)};
                        // pos % 48 == 0 keeps only bass hits that fall on a beat. With 192
                        // positions to a bar, as mark() in the city-pop song uses, step 4 of 16
                        // lands on 48.
                        if (h.part == Part::kBass && chorus && h.pos % 48 == 0) return Lanes{key(0)};
                        // The intro's chords; the snare fills as a trill, the backbeat of the last chorus.
                        if (h.part == Part::kChord && h.measure <= 4) return Lanes{key(chordKey7.at(h.sample))};
                        // These are the bars that end in a snare run: 4, 12, 20, 24 and 32.
                        const bool fill = h.measure == 4 || h.measure == 12 || h.measure == 20 || h.measure == 24 ||
                                          h.measure == 32;
                        if (h.part == Part::kSnare && fill) {
                          const int k = (h.pos / 12) % 2 == 0 ? 2 : 4;
                          return Lanes{key(k), key(6 - k)};
                        }
                        if (h.part == Part::kSnare && h.measure >= 25 && h.measure <= 31) return Lanes{key(3), key(2), key(4)};
                        return Lanes{};
                      }});
  // The first player gets the same 5-key lead and crash lanes as the first chart. The second
  // player's keys come from the bass spread.
  d.charts.push_back({"first_light_2p.bms", "[COUPLE]", 2, 3, 2, [lead5, bass5](const Hit& h) {
                        if (h.part == Part::kLead) return Lanes{KeyChannel(1, 5, lead5.at(h.pitch))};
                        if (h.part == Part::kCrash) return Lanes{ScratchChannel(1)};
                        // The second player keeps the bass on the beat and the kick of the break.
                        if (h.part == Part::kBass && h.pos % 48 == 0) return Lanes{KeyChannel(2, 5, bass5.at(h.pitch))};
                        // Gives one hit per bar: the downbeat kick added beside the crash in bar
                        // 21, and the lone 'k' in bars 22 and 23.
                        if (h.part == Part::kKick && h.measure >= 21 && h.measure <= 23) return Lanes{ScratchChannel(2)};
                        return Lanes{};
                      }});

  // The four colours go to StagePicture's sky gradient, and the next one to the accent line over
  // the title band.
  s.pictures.push_back(StagePicture(
      s.stageFile, s, {Rgb(24, 32, 88), Rgb(120, 72, 150), Rgb(250, 150, 110), Rgb(255, 214, 140)},
      Rgb(255, 236, 170), [](Canvas& c) {
        // The sun on the horizon, rays and a few late stars.
        for (int i = 0; i < 12; ++i) {
          // Twelve rays are placed at (i + 0.5) * 15 degrees, from 7.5 to 172.5, so none lies flat
          // on the horizon. y is subtracted, which puts every ray above row 300.
          const double a = 3.14159265358979 * (i + 0.5) / 12.0;
          // Rays start at radius 110, outside the 96-pixel sun, and are drawn one pixel at a time
          // out to 299.
          for (int r = 110; r < 300; ++r) {
            c.Set(320 + static_cast<int>(std::cos(a) * r), 300 - static_cast<int>(std::sin(a) * r),
                  Rgb(255, 226, 160));
          }
        }
        // The sun is drawn after the rays so its discs cover them; the two circles leave a
        // 16-pixel rim of a deeper colour.
        c.FillCircle(320, 300, 96, Rgb(255, 200, 120));
        c.FillCircle(320, 300, 80, Rgb(255, 226, 160));
        // The ground fills from y 300 to the bottom, cutting the sun in half at the horizon.
        c.FillRect(0, 300, 640, 180, Rgb(40, 36, 80));
        // Seven stripes every 12 pixels, each a pixel thicker than the last (3 to 9).
        for (int i = 0; i < 7; ++i) c.FillRect(0, 306 + i * 12, 640, 3 + i, Rgb(70, 56, 110));
        const int stars[][2] = {{60, 40}, {150, 90}, {520, 60}, {590, 130}, {420, 30}, {230, 30}};
        for (const auto& p : stars) c.Star(p[0], p[1], 3, Rgb(255, 255, 230));
      }));
  return d;
}

}  // namespace demo
