/*
 * Builds BMS chart text from header words, per-measure channel events, measure lengths and branch
 * events. Header, Event, MeasureLength and BranchEvent only record what they are given. Text
 * writes the header lines and a blank line, then the main measures, then each branch between #IF
 * and #ENDIF under one #RANDOM line. Lines writes each measure's length line, then one or more
 * lines per channel. Each of those lines uses the fewest groups that divide 192 and still give
 * every event its own group.
 */
#include "demo/bms_writer.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace demo {
namespace {

// Event positions are given in 192 parts of a measure.
constexpr int kGrid = 192;

std::string Digits(int value, int base) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Two digits, the higher taken modulo the base. For example, Hex2(200) gives 'C' (200 / 16 = 12)
  // then '8', so "C8".
  std::string s(2, '0');
  s[0] = kDigits[(value / base) % base];
  s[1] = kDigits[value % base];
  return s;
}

// The fewest groups that put every position on a group of its own.
int Groups(const std::vector<std::pair<int, int>>& events) {
  // Tries the divisors of 192 in rising order. Positions 0 and 96 fail at one group (step 192) and
  // pass at two (step 96). An empty list returns 1.
  for (int n = 1; n <= kGrid; ++n) {
    if (kGrid % n != 0) continue;
    const int step = kGrid / n;
    if (std::all_of(events.begin(), events.end(), [&](const auto& e) { return e.first % step == 0; })) return n;
  }
  return kGrid;
}

}  // namespace

std::string Base36(int value) { return Digits(value, 36); }
std::string Hex2(int value) { return Digits(value, 16); }

void BmsWriter::Header(const std::string& word, const std::string& value) {
  header_.push_back("#" + word + (value.empty() ? "" : " " + value));
}

void BmsWriter::Event(int measure, int pos, int channel, int value) {
  events_[{measure, channel}].emplace_back(pos, value);
}

void BmsWriter::MeasureLength(int measure, const std::string& factor) { lengths_[measure] = factor; }

void BmsWriter::BranchEvent(int branch, int measure, int pos, int channel, int value) {
  branches_[branch][{measure, channel}].emplace_back(pos, value);
}

void BmsWriter::Lines(const Events& events, const std::map<int, std::string>& lengths, std::string* out) {
  std::set<int> measures;
  for (const auto& [key, list] : events) measures.insert(key.first);
  for (const auto& [measure, factor] : lengths) measures.insert(measure);
  char prefix[16];
  for (int measure : measures) {
    if (auto it = lengths.find(measure); it != lengths.end()) {
      // Channel 02 carries the measure's length factor and comes before its event lines.
      std::snprintf(prefix, sizeof prefix, "#%03d02:", measure);
      *out += prefix + it->second + "\r\n";
    }
    // The map is ordered by (measure, channel), so this walks the measure's channels in rising
    // order.
    for (auto it = events.lower_bound({measure, 0}); it != events.end() && it->first.first == measure; ++it) {
      const int channel = it->first.second;
      // Split into lines that hold one event per position, in the order given.
      std::vector<std::vector<std::pair<int, int>>> lines;
      for (const auto& e : it->second) {
        // Each event goes to the first line with no event at its position yet. Two events at
        // position 0 therefore make two lines, in the order they were given.
        auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
          return std::none_of(l.begin(), l.end(), [&](const auto& o) { return o.first == e.first; });
        });
        if (line == lines.end()) line = lines.insert(lines.end(), std::vector<std::pair<int, int>>{});
        line->push_back(e);
      }
      // Tempo channels write their values in hex, every other channel in base 36.
      const bool hex = channel == kChTempo || channel == kChTempoTable;
      for (const auto& line : lines) {
        const int n = Groups(line);
        std::vector<std::string> groups(static_cast<size_t>(n), "00");
        for (const auto& [pos, value] : line) {
          // With 4 groups the step is 48, so position 96 fills group 2. Groups that get no event
          // stay "00".
          groups[static_cast<size_t>(pos / (kGrid / n))] = hex ? Hex2(value) : Base36(value);
        }
        std::snprintf(prefix, sizeof prefix, "#%03d%02d:", measure, channel);
        *out += prefix;
        for (const std::string& g : groups) *out += g;
        *out += "\r\n";
      }
    }
  }
}

std::string BmsWriter::Text() const {
  std::string out;
  for (const std::string& h : header_) out += h + "\r\n";
  out += "\r\n";
  Lines(events_, lengths_, &out);
  if (!branches_.empty()) {
    out += "\r\n#RANDOM " + std::to_string(randomBound_) + "\r\n";
    for (const auto& [branch, events] : branches_) {
      out += "\r\n#IF " + std::to_string(branch) + "\r\n";
      // Branch measures get no length lines, since an empty length map is passed.
      Lines(events, {}, &out);
      out += "#ENDIF\r\n";
    }
  }
  return out;
}

}  // namespace demo
