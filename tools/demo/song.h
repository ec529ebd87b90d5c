// A demo song: its samples, its arrangement (every sound at its place in the
// measures), and the charts made from it. A chart plays the same
// arrangement; it only decides which sounds are the player's notes and on
// which lanes, and the rest sound in the background.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "demo/synth.h"

namespace demo {

enum class Part { kKick, kSnare, kHat, kCrash, kPerc, kBass, kChord, kLead, kArp };

struct Hit {
  int measure;
  int pos;      // 0..191 over the measure, whatever its length
  int sample;   // #WAV number
  Part part;
  int pitch;    // MIDI note of pitched parts, 0 for drums
  int branch;   // 0 always; n plays only when #RANDOM gives n
};

// An event of the timeline that is no sound: tempo, pictures.
struct Mark {
  int measure;
  int pos;
  int channel;
  int value;
};

struct SampleFile {
  std::string name;
  std::vector<int16_t> pcm;
};

struct PictureFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

struct Song {
  std::string folder;
  std::string title;   // UTF-8; written in Shift-JIS in the chart
  std::string artist;
  std::string genre;
  double bpm = 120.0;
  double gain = 1.0;  // every sample's peak is scaled by it, so the mix fits 16 bits
  std::string stageFile;
  std::vector<SampleFile> samples;   // #WAV n is samples[n - 1]
  std::vector<PictureFile> pictures;
  std::vector<std::pair<std::string, std::string>> extraHeader;  // #BPMxx, #BMPxx, #BGAxx
  std::vector<Hit> hits;
  std::vector<Mark> marks;
  std::map<int, std::string> lengths;  // measure -> length factor
  int randomBound = 0;

  // The #WAV number of a sample, made on first use.
  int Sample(const std::string& file, const std::function<Sound()>& make, double peak);
  void Add(int measure, int step, int steps, Part part, int sample, int pitch = 0, int branch = 0);
};

// What a chart makes of a hit: the note channels (11-19, 21-29) it may go to,
// best first; it takes the first that is free at that moment, and sounds in
// the background when none is (or none is given).
using LaneChoice = std::function<std::vector<int>(const Hit&)>;

struct ChartSpec {
  std::string file;
  std::string subtitle;  // added to the title: "[EASY]"
  int player = 1;
  int level = 1;
  int rank = 2;
  LaneChoice lane;
};

// The chart's text (CR LF); `notes` gets the playable notes with branch 1
// of the #RANDOM block.
std::string ChartText(const Song& song, const ChartSpec& spec, int* notes);

// Note channels of the keys, left to right: 5 or 7 keys of player 1 or 2.
int KeyChannel(int player, int keys, int key);
int ScratchChannel(int player);

// Keys by pitch for the chosen hits: low pitches to the left, a pitch always
// on the same key, the keys about equally busy. Keys are 0 to keys - 1.
std::map<int, int> PitchKeys(const Song& song, const std::function<bool(const Hit&)>& chosen, int keys);

// Pattern helpers. A drum line is one character per step ('.' nothing);
// `kit` gives the part and sample of each other character.
struct Drum {
  Part part;
  int sample;
};
void DrumLine(Song& song, int measure, const std::string& line, const std::map<char, Drum>& kit, int branch = 0);
// A tune line is tokens separated by blanks, one per step: a note name
// ("E5"), "-" (held) or "." (rest); `sample` makes the sample of a pitch.
void TuneLine(Song& song, int measure, const std::string& line, Part part, const std::function<int(int)>& sample,
              int branch = 0);

}  // namespace demo
