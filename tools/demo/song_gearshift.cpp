// "Gearshift": E minor, Em-C-G-D, with the tempo moving under the player.
//   1-4 intro (arpeggios), 5-12 drive at 150, 13 a 3/4 bar of snare,
//   14-17 half time at 112.5 (#BPM01 on channel 08), 18-21 back to 150
//   (channel 03) with two ways to play the lead (#RANDOM 2), 22-25 the last
//   drive at 175 (channel 03), 26 the last chord at 87.5 (#BPM02).
#include <array>
#include <cmath>

#include "demo/bms_writer.h"
#include "demo/songs.h"

namespace demo {
namespace {

// pad holds a four-note voicing for PadChord; root and arp feed the bass and arpeggio lines.
struct Chord {
  const char* name;
  std::vector<int> pad;
  int root;
  std::array<int, 4> arp;
};

// By NoteName, root 40 is "e2": 40 % 12 = 4 and 40 / 12 - 1 = 2.
const Chord kEm{"em", {52, 59, 64, 67}, 40, {64, 67, 71, 76}};
const Chord kC{"c", {48, 55, 64, 67}, 36, {64, 67, 72, 76}};
const Chord kG{"g", {43, 55, 62, 67}, 43, {62, 67, 71, 74}};
const Chord kD{"d", {50, 57, 62, 66}, 38, {62, 66, 69, 74}};

}  // namespace

DemoSong Gearshift() {
  DemoSong d;
  Song& s = d.song;
  s.folder = "gearshift";
  s.title = "Gearshift";
  s.artist = "Pulsoria Sound Team";
  s.genre = "TECHNO ROCK";
  s.bpm = 150;
  s.gain = 0.35;
  s.stageFile = "stage.bmp";
  // These are the tempos the table marks refer to by number: value 1 on kChTempoTable selects
  // BPM01, and value 2 selects BPM02.
  s.extraHeader = {{"BPM01", "112.5"}, {"BPM02", "87.5"}};
  // Bar 13 is three quarters long. Its drum and bass lines have 12 steps, so each step keeps the
  // sixteenth length of a 16-step 4/4 bar.
  s.lengths[13] = "0.75";
  // Each mark is a bar, a position, a channel and a value. 150 and 175 are whole numbers and go
  // straight on kChTempo, while 112.5 and 87.5 go through the table.
  s.marks = {{14, 0, kChTempoTable, 1}, {18, 0, kChTempo, 150}, {22, 0, kChTempo, 175}, {26, 0, kChTempoTable, 2}};
  // Two #RANDOM branches; the lines for bars 18-21 below are tagged 1 and 2.
  s.randomBound = 2;

  const int kick = s.Sample("kick.wav", [] { return Kick(1.08, 0.32, 21); }, 0.65);
  const int snare = s.Sample("snare.wav", [] { return Snare(1.12, 0.26, 22); }, 0.85);
  const int hat = s.Sample("hat.wav", [] { return HiHat(false, 23); }, 0.45);
  const int ohat = s.Sample("ohat.wav", [] { return HiHat(true, 24); }, 0.4);
  const int crash = s.Sample("crash.wav", [] { return Crash(1.6, 25); }, 0.42);
  auto sub = [&](int midi) { return s.Sample("sub_" + NoteName(midi) + ".wav", [=] { return SubBass(midi, 0.24); }, 0.4); };
  auto lead = [&](int midi) { return s.Sample("lead_" + NoteName(midi) + ".wav", [=] { return SquareLead(midi, 0.4); }, 0.42); };
  auto bell = [&](int midi) { return s.Sample("bell_" + NoteName(midi) + ".wav", [=] { return Bell(midi, 0.9); }, 0.6); };
  auto arp = [&](int midi) { return s.Sample("arp_" + NoteName(midi) + ".wav", [=] { return Arp(midi, 0.14); }, 0.3); };
  // Captures c by reference, which holds because every Chord here is a namespace-scope constant.
  auto pad = [&](const Chord& c) {
    return s.Sample("pad_" + std::string(c.name) + ".wav", [&] { return PadChord(c.pad, 2.0); }, 0.3);
  };
  const std::map<char, Drum> kit = {{'k', {Part::kKick, kick}}, {'s', {Part::kSnare, snare}},
                                    {'h', {Part::kHat, hat}},   {'o', {Part::kHat, ohat}},
                                    {'x', {Part::kCrash, crash}}};

  const std::array<const Chord*, 4> cycle = {&kEm, &kC, &kG, &kD};
  // Bar 13 is forced to D and bar 26 to Em. The other bars cycle from bar 1: bar 5 gives (5 - 1) %
  // 4 = 0, Em, and bar 14 gives 1, C.
  auto chordOf = [&](int m) { return m == 13 ? &kD : m == 26 ? &kEm : cycle[static_cast<size_t>((m - 1) % 4)]; };

  for (int m = 1; m <= 26; ++m) {
    const Chord& c = *chordOf(m);
    // Drums.
    std::string drums;
    if (m <= 2) drums = "h.h.h.h.h.h.h.h.";
    else if (m == 3) drums = "k.h.k.h.k.h.k.h.";
    else if (m == 4) drums = "k.h.k.h.k.h.ssss";
    else if (m == 12 || m == 21) drums = "k.h.s.hkk.s.ssss";
    else if (m == 13) drums = "x..s..k.ssss";
    else if (m >= 14 && m <= 16) drums = "k.h.h.h.s.h.h.h.";
    else if (m == 17) drums = "k.h.h.h.s.s.ssss";
    else if (m >= 22 && m <= 24) drums = "k.o.s.o.k.o.s.o.";
    else if (m == 25) drums = "k.o.s.o.s.s.ssss";
    else if (m == 26) drums = "x...............";
    else drums = "k.h.s.hkk.h.s.hh";
    // These section downbeats become crashes; bars 13 and 26 already start with 'x'.
    if (m == 5 || m == 14 || m == 18 || m == 22) drums[0] = 'x';
    // The step count comes from the line's length, so the kick lands on step 0 of 12 in the short
    // bar too.
    if (drums[0] == 'x') s.Add(m, 0, static_cast<int>(drums.size()), Part::kKick, kick);
    DrumLine(s, m, drums, kit);

    // Bass.
    std::string line;
    // Bars 1-2 have no bass, because the empty line makes the loop below run zero times.
    if (m <= 2) line = "";
    else if (m <= 4) line = "R...R...R...R...";
    else if (m == 13) line = "R..R..R.....";
    else if (m >= 14 && m <= 17) line = "R.......R.......";
    else if (m == 26) line = "R...............";
    else line = "R..R..R.R.R.R.R.";
    // Steps are counted from the line, so bar 13's 12-step figure spans the whole 3/4 bar.
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == 'R') s.Add(m, static_cast<int>(i), static_cast<int>(line.size()), Part::kBass, sub(c.root), c.root);
    }
    // Harmony: pads on every bar but the snare bar, arpeggios in the intro and the last drive.
    if (m != 13) s.Add(m, 0, 16, Part::kChord, pad(c));
    if (m <= 4 || (m >= 22 && m <= 25)) {
      for (int i = 0; i < 16; ++i) {
        const int pitch = c.arp[static_cast<size_t>(i % 4)];
        s.Add(m, i, 16, Part::kArp, arp(pitch), pitch);
      }
    }
  }

  // The lead: sixteenths in the drives, bells in half time.
  const std::string em = "E5 - - G5 - - B5 - A5 - G5 - F#5 - G5 -";
  const std::string cc = "E5 - - G5 - - C6 - B5 - G5 - E5 - D5 -";
  const std::string gg = "D5 - - G5 - - B5 - D6 - B5 - A5 - G5 -";
  const std::string dd = "F#5 - - A5 - - D6 - C6 - B5 - A5 - F#5 -";
  const std::string gg2 = "D5 - - G5 - - B5 - D6 - E6 - D6 - B5 -";
  const std::string dd2 = "A5 - - - F#5 - - - D5 - E5 - F#5 - A5 -";
  // Bars with no entry here (1-4 and 13-21) get no square lead. Bars 14-21 are filled by the maps
  // below.
  const std::map<int, std::string> drive = {{5, em},  {6, cc},  {7, gg},  {8, dd},   {9, em},  {10, cc},
                                            {11, gg2}, {12, dd2}, {22, em}, {23, cc}, {24, gg2}, {25, dd2},
                                            {26, "E5 - - - - - - - - - - - - - - -"}};
  for (const auto& [m, l] : drive) TuneLine(s, m, l, Part::kLead, lead);
  const std::map<int, std::string> half = {
      {14, "B5 - - - G5 - E5 -"}, {15, "E5 - G5 - C6 - B5 -"}, {16, "D6 - - - B5 - G5 -"}, {17, "F#5 - A5 - D6 - - -"}};
  // The half-time bars use the bell sampler but are still Part::kLead, so the chart's lead keys
  // cover them.
  for (const auto& [m, l] : half) TuneLine(s, m, l, Part::kLead, bell);
  // Two answers to the half time: a high riff, or running arpeggios.
  const std::map<int, std::string> high = {{18, "B5 - - B5 - - E6 - D6 - B5 - A5 - G5 -"},
                                           {19, "G5 - - G5 - - C6 - B5 - G5 - E5 - G5 -"},
                                           {20, "B5 - - B5 - - D6 - B5 - G5 - A5 - B5 -"},
                                           {21, "A5 - - F#5 - - D5 - F#5 - A5 - D6 - C6 -"}};
  const std::map<int, std::string> running = {{18, "E5 G5 B5 E6 B5 G5 E5 G5 B5 E6 B5 G5 E5 G5 B5 G5"},
                                              {19, "E5 G5 C6 E6 C6 G5 E5 G5 C6 E6 C6 G5 E5 G5 C6 G5"},
                                              {20, "D5 G5 B5 D6 B5 G5 D5 G5 B5 D6 B5 G5 D5 G5 B5 G5"},
                                              {21, "D5 F#5 A5 D6 A5 F#5 D5 F#5 A5 D6 A5 F#5 D6 - - -"}};
  // Both versions of bars 18-21 are added. keys is built from every lead hit, so it covers both
  // branches.
  for (const auto& [m, l] : high) TuneLine(s, m, l, Part::kLead, lead, 1);
  for (const auto& [m, l] : running) TuneLine(s, m, l, Part::kLead, lead, 2);

  // One hard 7-key chart.
  using Lanes = std::vector<int>;
  // The same filter builds arpKeys and runs inside the chart lambda, so both agree on which hits
  // are intro arpeggios.
  const auto introArp = [](const Hit& h) { return h.part == Part::kArp && h.measure <= 4; };
  const auto isLead = [](const Hit& h) { return h.part == Part::kLead; };
  // The intro's arpeggios climb the keys on their own; the tune has its own spread.
  const std::map<int, int> arpKeys = PitchKeys(s, introArp, 6);
  const std::map<int, int> keys = PitchKeys(s, isLead, 6);
  // The bass under the left hand, the tune over the six other keys, kicks
  // and crashes on the turntable, the snare wherever a hand is free.
  d.charts.push_back({"gearshift_7k.bme", "[HYPER]", 1, 9, 1, [keys, arpKeys, introArp](const Hit& h) {
                        auto key = [](int k) { return KeyChannel(1, 7, k); };
                        // Lead hits are tested first, so they never fall through to the arpeggio
                        // or drum rules. They use keys 1..6, which leaves key 0 to the bass.
                        if (h.part == Part::kLead) return Lanes{key(1 + keys.at(h.pitch))};
                        if (introArp(h)) return Lanes{key(1 + arpKeys.at(h.pitch))};
                        // These are bars 5-13 and 18-25, the full-speed sections including the 3/4
                        // bar; the intro and the half time (14-17) are left out.
                        const bool drive = (h.measure >= 5 && h.measure <= 13) || (h.measure >= 18 && h.measure <= 25);
                        if (h.part == Part::kCrash) return Lanes{ScratchChannel(1)};
                        if (h.part == Part::kKick && drive) return Lanes{ScratchChannel(1)};
                        // Snares count in the drives, plus the fills that close bars 4 and 17.
                        if (h.part == Part::kSnare && (drive || h.measure == 4 || h.measure == 17)) {
                          return Lanes{key(3), key(2), key(4), key(1), key(5)};
                        }
                        if (h.part == Part::kBass && drive) return Lanes{key(0)};
                        return Lanes{};
                      }});

  s.pictures.push_back(StagePicture(
      s.stageFile, s, {Rgb(10, 12, 24), Rgb(30, 40, 70), Rgb(90, 40, 60)}, Rgb(255, 120, 60), [](Canvas& c) {
        // Three gears, meshing.
        const double gears[][3] = {{200, 190, 110}, {372, 150, 74}, {480, 250, 56}};
        for (const auto& g : gears) {
          const int teeth = static_cast<int>(g[2] / 9);
          for (int t = 0; t < teeth; ++t) {
            const double a = 2 * 3.14159265358979 * t / teeth;
            // Each tooth is a disc 0.16 times the radius, centred on the rim. They are drawn
            // before the body, so only their outer halves show.
            c.FillCircle(g[0] + std::cos(a) * g[2], g[1] + std::sin(a) * g[2], g[2] * 0.16, Rgb(210, 96, 52));
          }
          c.FillCircle(g[0], g[1], g[2], Rgb(210, 96, 52));
          // The darker disc at 72% of the radius leaves a rim band, and the bright hub sits at
          // 22%.
          c.FillCircle(g[0], g[1], g[2] * 0.72, Rgb(120, 52, 40));
          c.FillCircle(g[0], g[1], g[2] * 0.22, Rgb(255, 170, 90));
        }
        // Five dashes 120 pixels apart along y 330, just above the title band.
        for (int i = 0; i < 5; ++i) c.FillRect(40 + i * 120, 330, 70, 6, Rgb(255, 120, 60));
      }));
  return d;
}

}  // namespace demo
