#include "config/timing_offset.h"

#include <string_view>
#include <vector>

#include "platform/files.h"

int32_t g_timingOffsetMs = 0;

namespace {

constexpr size_t kMaxFileBytes = 4096;  // the file holds two short lines
constexpr std::string_view kKey = "OFFSET";

bool Blank(char c) { return c == ' ' || c == '\t'; }

bool SameWordFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != b[i]) return false;
  }
  return true;
}

// The number after the key: blanks, an optional sign, one to three digits,
// blanks. False for anything else or a value out of range.
bool ReadValue(std::string_view rest, int32_t* out) {
  size_t i = 0;
  while (i < rest.size() && Blank(rest[i])) ++i;
  bool negative = false;
  if (i < rest.size() && (rest[i] == '-' || rest[i] == '+')) negative = rest[i++] == '-';
  int32_t value = 0;
  size_t digits = 0;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i, ++digits) {
    if (digits == 3) return false;
    value = value * 10 + (rest[i] - '0');
  }
  while (i < rest.size() && Blank(rest[i])) ++i;
  if (digits == 0 || i != rest.size()) return false;
  if (negative) value = -value;
  if (value < kMinTimingOffsetMs || value > kMaxTimingOffsetMs) return false;
  *out = value;
  return true;
}

}  // namespace

int32_t ClampTimingOffset(int32_t ms) {
  return ms < kMinTimingOffsetMs ? kMinTimingOffsetMs : ms > kMaxTimingOffsetMs ? kMaxTimingOffsetMs : ms;
}

int32_t ParseTimingOffset(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int32_t offset = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t i = 0;
    while (i < line.size() && Blank(line[i])) ++i;
    size_t wordEnd = i;
    while (wordEnd < line.size() && !Blank(line[wordEnd])) ++wordEnd;
    if (!SameWordFolded(line.substr(i, wordEnd - i), kKey)) continue;
    // The last OFFSET line decides; a damaged one means no offset.
    if (!ReadValue(line.substr(wordEnd), &offset)) offset = 0;
  }
  return offset;
}

std::string FormatTimingOffset(int32_t ms) {
  return "- pulsoria timing file -\r\n" + std::string(kKey) + " " + std::to_string(ClampTimingOffset(ms)) + "\r\n";
}

bool ReadTimingOffset(std::string* why) {
  g_timingOffsetMs = 0;
  if (why != nullptr) why->clear();
  std::vector<uint8_t> data;
  std::string reason;
  if (!plat::ReadWholeFile(kTimingOffsetFile, &data, kMaxFileBytes, &reason)) {
    if (why != nullptr && plat::PathExists(kTimingOffsetFile)) *why = reason;
    return false;
  }
  g_timingOffsetMs = ParseTimingOffset(data.data(), data.size());
  return true;
}

bool WriteTimingOffset(std::string* why) {
  const std::string text = FormatTimingOffset(g_timingOffsetMs);
  return plat::WriteWholeFile(kTimingOffsetFile, text.data(), text.size(), why);
}

void ResetTimingOffset() { g_timingOffsetMs = 0; }
