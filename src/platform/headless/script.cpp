/*
 * Turns script text into a time-sorted list of ScriptEvent. Each line loses its comment and
 * carriage return, and is then split into words. The first word must be a time and the second an
 * event name, matched without regard to case. Each event name checks its own word count and
 * ranges. Any bad line stops the parse with its line number.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <cstdio>

#include "platform/keys.h"
#include "platform/platform.h"

namespace plat {
namespace {

// Only spaces and tabs separate words; runs of them count as one.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseInt(std::string_view s, long lo, long hi, int* out) {
  // The nine-character limit keeps the digits within the range of long before the range check.
  if (s.empty() || s.size() > 9) return false;
  size_t i = 0;
  bool negative = false;
  if (s[0] == '-' || s[0] == '+') {
    negative = s[0] == '-';
    i = 1;
  }
  if (i == s.size()) return false;
  long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

// Milliseconds with up to three fraction digits, as microseconds.
bool ParseTime(std::string_view s, uint64_t* us) {
  size_t dot = s.find('.');
  std::string_view whole = s.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? "" : s.substr(dot + 1);
  // Example: "12.5" gives 12 ms and the fraction padded to "500", so 12500 µs. Inputs such as
  // "12.", ".5" and any fraction over three digits are rejected.
  if (whole.empty() || whole.size() > 10 || fraction.size() > 3) return false;
  if (dot != std::string_view::npos && fraction.empty()) return false;
  uint64_t ms = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return false;
    ms = ms * 10 + static_cast<uint64_t>(c - '0');
  }
  uint64_t micro = 0;
  for (size_t i = 0; i < 3; ++i) {
    char c = i < fraction.size() ? fraction[i] : '0';
    if (c < '0' || c > '9') return false;
    micro = micro * 10 + static_cast<uint64_t>(c - '0');
  }
  *us = ms * 1000 + micro;
  return true;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    // Only ASCII letters change.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

}  // namespace

bool ParseScript(std::string_view text, const std::string& baseDir,
                 std::vector<ScriptEvent>* events, std::string* error) {
  events->clear();
  int lineNumber = 0;
  size_t pos = 0;
  // Using <= lets a last line without a newline be read; after a trailing newline, the extra empty
  // line is skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Blank and comment lines still count, so error numbers match the file.
    ++lineNumber;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;

    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    ScriptEvent e{};
    if (!ParseTime(w[0], &e.timeUs)) return fail("bad time '" + std::string(w[0]) + "'");
    if (w.size() < 2) return fail("missing event after the time");
    std::string op = Lower(w[1]);

    if (op == "down" || op == "up" || op == "press") {
      if (w.size() != 3) return fail("expected: <ms> " + op + " <KEY>");
      e.key = VirtualKeyFromName(w[2]);
      if (e.key < 0) return fail("unknown key '" + std::string(w[2]) + "'");
      e.op = op == "up" ? ScriptOp::kKeyUp : ScriptOp::kKeyDown;
      events->push_back(e);
      // The up copy goes 30 ms later; the stable sort below moves it into place.
      if (op == "press") {
        e.op = ScriptOp::kKeyUp;
        e.timeUs += kPressLengthUs;
        events->push_back(e);
      }
    } else if (op == "joy") {
      if (w.size() < 4) return fail("expected: <ms> joy <pad> button|axis ...");
      if (!ParseInt(w[2], 0, kMaxJoypads - 1, &e.pad)) return fail("joypad must be 0..7");
      std::string what = Lower(w[3]);
      if (what == "button") {
        if (w.size() != 6) return fail("expected: <ms> joy <pad> button <n> down|up");
        if (!ParseInt(w[4], 0, kJoyButtons - 1, &e.index)) return fail("button must be 0..31");
        std::string state = Lower(w[5]);
        if (state != "down" && state != "up") return fail("button state must be down or up");
        e.op = ScriptOp::kJoyButton;
        e.value = state == "down" ? 1 : 0;
      } else if (what == "axis") {
        if (w.size() != 6) return fail("expected: <ms> joy <pad> axis x|y <value>");
        std::string axis = Lower(w[4]);
        if (axis != "x" && axis != "y") return fail("axis must be x or y");
        if (!ParseInt(w[5], -127, 127, &e.value)) return fail("axis value must be -127..127");
        e.op = ScriptOp::kJoyAxis;
        e.index = axis == "x" ? 0 : 1;
      } else {
        return fail("joy event must be button or axis");
      }
      events->push_back(e);
    } else if (op == "snap") {
      if (w.size() != 3) return fail("expected: <ms> snap <file.png>");
      e.op = ScriptOp::kSnap;
      e.file = std::string(w[2]);
      // baseDir is joined by plain concatenation, without adding a separator.
      if (e.file[0] != '/') e.file = baseDir + e.file;
      events->push_back(e);
    } else if (op == "quit") {
      if (w.size() != 2) return fail("expected: <ms> quit");
      e.op = ScriptOp::kQuit;
      events->push_back(e);
    } else {
      return fail("unknown event '" + std::string(w[1]) + "'");
    }
  }
  // A stable sort keeps events at the same time in file order, for example a down followed by an
  // up.
  std::stable_sort(events->begin(), events->end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.timeUs < b.timeUs; });
  return true;
}

}  // namespace plat
