/*
 * Loads and saves the judgement offset through g_timingOffsetMs. ReadTimingOffset zeroes it and
 * then sets it from ParseTimingOffset; WriteTimingOffset formats the current value back. Parsing
 * never fails: any doubt yields 0, and the value is held to -99..99 both when reading (by the
 * range check) and when writing (by the clamp).
 */
#include "config/timing_offset.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "base/text.h"
#include "platform/files.h"

int32_t g_timingOffsetMs = 0;

namespace {

constexpr size_t kMaxFileBytes = 4096;  // the file holds two short lines
constexpr const char* kKey = "OFFSET";

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The number after the key: blanks, an optional sign, one to three digits,
// blanks. False for anything else or a value out of range.
bool ReadValue(const char* rest, int32_t* out) {
  while (Blank(*rest)) ++rest;
  bool negative = false;
  if (*rest == '-' || *rest == '+') negative = *rest++ == '-';
  int32_t value = 0;
  int digits = 0;
  for (; *rest >= '0' && *rest <= '9'; ++rest, ++digits) {
    // At most three digits are taken, so value never passes 999 and cannot overflow; "1000" is
    // refused.
    if (digits == 3) return false;
    value = value * 10 + (*rest - '0');
  }
  while (Blank(*rest)) ++rest;
  // Text after the number, or no digits at all, refuses the line: both "12ms" and "-" give false.
  if (digits == 0 || *rest != 0) return false;
  if (negative) value = -value;
  // "-12" gives -12, while "+150" reads 150 and is refused by the range.
  if (value < kMinTimingOffsetMs || value > kMaxTimingOffsetMs) return false;
  *out = value;
  return true;
}

}  // namespace

int32_t ClampTimingOffset(int32_t ms) {
  // 150 gives 99, -200 gives -99, and 12 stays 12.
  return ms < kMinTimingOffsetMs ? kMinTimingOffsetMs : ms > kMaxTimingOffsetMs ? kMaxTimingOffsetMs : ms;
}

int32_t ParseTimingOffset(const uint8_t* data, size_t size) {
  TextStream stream{data, size, 0};
  LineBuffer line{};
  int32_t offset = 0;
  int more;
  do {
    more = ReadLine(stream, line);
    const char* p = line.text;
    while (Blank(*p)) ++p;
    const char* wordEnd = p;
    while (*wordEnd != 0 && !Blank(*wordEnd)) ++wordEnd;
    char word[8] = {};
    // Only a six-character word can be OFFSET, and this check also keeps the copy inside the
    // eight-byte word buffer.
    if (wordEnd - p != static_cast<ptrdiff_t>(std::strlen(kKey))) continue;
    std::memcpy(word, p, static_cast<size_t>(wordEnd - p));
    ToUpperAscii(word);
    if (std::strcmp(word, kKey) != 0) continue;
    // The last OFFSET line decides; a damaged one means no offset.
    if (!ReadValue(wordEnd, &offset)) offset = 0;
  } while (more);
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
    // The reason is passed on only when the file exists, so a missing file leaves why empty.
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
