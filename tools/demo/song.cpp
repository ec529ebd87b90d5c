/*
 * Builds a song's arrangement and writes charts from it. Song::Sample and Add collect numbered
 * samples and hits on a 192-step grid, DrumLine and TuneLine turn pattern strings into hits, and
 * PitchKeys and KeyChannel serve a chart's lane choice. ChartText gives each hit the first free
 * lane its ChartSpec offers, sends the rest to the background channel, and writes headers, tables
 * and events through BmsWriter.
 */
#include "demo/song.h"

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "demo/bms_writer.h"

namespace demo {
namespace {

// Chart texts are Shift-JIS, as charts made on Windows in Japan are.
std::string ToShiftJis(const std::string& utf8) {
  // Failing to open the converter or to convert any character returns the UTF-8 text unchanged.
  // CP932 needs at most two bytes for a character that takes at least one in UTF-8, so the buffer
  // holds the whole result.
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
  std::string out(utf8.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* o = out.data();
  size_t outLeft = out.size();
  const size_t done = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) return utf8;
  out.resize(out.size() - outLeft);
  return out;
}

std::string Decimal(double v) {
  char buffer[32];
  // %g keeps up to six significant digits without trailing zeros: 150 gives "150", 132.5 gives
  // "132.5".
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

}  // namespace

// Found by file name, so make runs only on a name's first use; numbers start at 1 in first-use
// order.
int Song::Sample(const std::string& file, const std::function<Sound()>& make, double peak) {
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i].name == file) return static_cast<int>(i) + 1;
  }
  samples.push_back({file, ToPcm16(make(), peak * gain)});
  return static_cast<int>(samples.size());
}

void Song::Add(int measure, int step, int steps, Part part, int sample, int pitch, int branch) {
  // Step i of `steps` lands at i * 192 / steps, rounded down: step 3 of 16 is 36, step 1 of 7 is
  // 27.
  hits.push_back({measure, step * 192 / steps, sample, part, pitch, branch});
}

int KeyChannel(int player, int keys, int key) {
  // Seven keys use digits 1-5, 8 and 9, leaving 6 to the scratch; player 1, seven keys, key 5
  // gives channel 18.
  static constexpr int kSeven[7] = {1, 2, 3, 4, 5, 8, 9};
  const int digit = keys == 7 ? kSeven[key] : key + 1;
  return (player == 2 ? 20 : 10) + digit;
}

int ScratchChannel(int player) { return player == 2 ? 26 : 16; }

std::map<int, int> PitchKeys(const Song& song, const std::function<bool(const Hit&)>& chosen, int keys) {
  std::map<int, int> uses;  // pitch -> notes
  int total = 0;
  for (const Hit& h : song.hits) {
    if (chosen(h)) {
      ++uses[h.pitch];
      ++total;
    }
  }
  // Each pitch goes where the middle of its notes falls when all the notes
  // are laid out low to high over the keys: busy pitches get a key to
  // themselves, rare ones share, and the keys carry about as many notes each.
  std::map<int, int> out;
  int before = 0;
  for (const auto& [pitch, n] : uses) {
    // Pitches with 2, 6 and 2 notes on 2 keys (total 10) get (0 + 2) * 2 / 20 = 0, (4 + 6) * 2 /
    // 20 = 1 and (16 + 2) * 2 / 20 = 1.
    out[pitch] = std::min(keys - 1, (2 * before + n) * keys / (2 * total));
    before += n;
  }
  return out;
}

void DrumLine(Song& song, int measure, const std::string& line, const std::map<char, Drum>& kit, int branch) {
  const int steps = static_cast<int>(line.size());
  for (int i = 0; i < steps; ++i) {
    if (auto it = kit.find(line[static_cast<size_t>(i)]); it != kit.end()) {
      song.Add(measure, i, steps, it->second.part, it->second.sample, 0, branch);
    }
  }
}

void TuneLine(Song& song, int measure, const std::string& line, Part part, const std::function<int(int)>& sample,
              int branch) {
  std::istringstream in(line);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  const int steps = static_cast<int>(tokens.size());
  for (int i = 0; i < steps; ++i) {
    const std::string& t = tokens[static_cast<size_t>(i)];
    // Held and rest tokens still take a step but add no hit.
    if (t == "-" || t == ".") continue;
    const int pitch = NoteNumber(t);
    song.Add(measure, i, steps, part, sample(pitch), pitch, branch);
  }
}

std::string ChartText(const Song& song, const ChartSpec& spec, int* notes) {
  BmsWriter w;
  // Hits in arrangement order; a second note for a lane at the same moment
  // sounds in the background instead, so every note stays playable.
  std::set<std::tuple<int, int, int, int>> taken;  // branch, measure, pos, channel
  int count = 0;
  struct Placed {
    const Hit* hit;
    int channel;
  };
  std::vector<Placed> placed;
  // A branch-0 hit checks every branch at that place and a branched hit checks branch 0 and its
  // own, so no branch that plays can double a lane.
  auto isFree = [&](const Hit& h, int channel) {
    if (taken.count({0, h.measure, h.pos, channel}) != 0) return false;
    if (h.branch != 0) return taken.count({h.branch, h.measure, h.pos, channel}) == 0;
    return std::none_of(taken.begin(), taken.end(), [&](const auto& t) {
      return std::get<1>(t) == h.measure && std::get<2>(t) == h.pos && std::get<3>(t) == channel;
    });
  };
  // Earlier hits in song.hits win lanes; placed points into song.hits, which stays unchanged here.
  for (const Hit& h : song.hits) {
    int channel = 0;
    if (spec.lane) {
      for (int c : spec.lane(h)) {
        if (isFree(h, c)) {
          channel = c;
          break;
        }
      }
    }
    if (channel != 0) {
      taken.insert({h.branch, h.measure, h.pos, channel});
      // Counts branches 0 and 1 only, a play where #RANDOM gives 1.
      if (h.branch <= 1) ++count;
    }
    placed.push_back({&h, channel});
  }
  if (notes) *notes = count;

  // A gauge total that grows with the chart, never below a comfortable floor.
  const int total = std::max(220, static_cast<int>(std::lround(7.605 * count / (0.01 * count + 6.5))));
  w.Header("PLAYER", std::to_string(spec.player));
  w.Header("GENRE", ToShiftJis(song.genre));
  w.Header("TITLE", ToShiftJis(song.title + (spec.subtitle.empty() ? "" : " " + spec.subtitle)));
  w.Header("ARTIST", ToShiftJis(song.artist));
  w.Header("BPM", Decimal(song.bpm));
  w.Header("PLAYLEVEL", std::to_string(spec.level));
  w.Header("RANK", std::to_string(spec.rank));
  w.Header("TOTAL", std::to_string(total));
  if (!song.stageFile.empty()) w.Header("STAGEFILE", song.stageFile);
  // Numbered from 1 in samples order, the numbers Song::Sample handed out.
  for (size_t i = 0; i < song.samples.size(); ++i) {
    w.Header("WAV" + Base36(static_cast<int>(i) + 1), song.samples[i].name);
  }
  for (const auto& [word, value] : song.extraHeader) w.Header(word, value);

  for (const auto& [measure, factor] : song.lengths) w.MeasureLength(measure, factor);
  for (const Mark& m : song.marks) w.Event(m.measure, m.pos, m.channel, m.value);
  for (const Placed& p : placed) {
    const Hit& h = *p.hit;
    const int channel = p.channel != 0 ? p.channel : kChBgm;
    if (h.branch == 0) {
      w.Event(h.measure, h.pos, channel, h.sample);
    } else {
      w.BranchEvent(h.branch, h.measure, h.pos, channel, h.sample);
    }
  }
  w.SetRandom(song.randomBound);
  return w.Text();
}

}  // namespace demo
