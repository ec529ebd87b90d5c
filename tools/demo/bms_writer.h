// Writing chart text: header lines, the #WAV/#BMP/#BGA tables and the
// channel lines, with CR LF line ends as charts made on Windows have.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace demo {

// Channels the demo charts write.
constexpr int kChBgm = 1;
constexpr int kChMeasureLength = 2;
constexpr int kChTempo = 3;
constexpr int kChBgaBase = 4;
constexpr int kChBgaPoor = 6;
constexpr int kChBgaLayer = 7;
constexpr int kChTempoTable = 8;

// "01".."ZZ" and "01".."FF".
std::string Base36(int value);
std::string Hex2(int value);

class BmsWriter {
 public:
  // Header lines, written in the order given ("#WORD value").
  void Header(const std::string& word, const std::string& value);
  // A channel event: `pos` on a grid of 192 over the whole measure, whatever
  // the measure's length; `value` a sample, image or tempo number. Events of
  // one channel at the same place go to separate lines (so background sounds
  // may share a moment).
  void Event(int measure, int pos, int channel, int value);
  void MeasureLength(int measure, const std::string& factor);
  // Events written inside "#IF branch" of the chart's one #RANDOM block.
  void BranchEvent(int branch, int measure, int pos, int channel, int value);
  void SetRandom(int bound) { randomBound_ = bound; }

  // The whole chart, CR LF line ends.
  std::string Text() const;

 private:
  using Events = std::map<std::pair<int, int>, std::vector<std::pair<int, int>>>;  // (measure, channel) -> (pos, value)
  static void Lines(const Events& events, const std::map<int, std::string>& lengths, std::string* out);

  std::vector<std::string> header_;
  Events events_;
  std::map<int, std::string> lengths_;
  std::map<int, Events> branches_;
  int randomBound_ = 0;
};

}  // namespace demo
