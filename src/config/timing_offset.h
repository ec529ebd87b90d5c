// The judgement offset: how many milliseconds after the game makes a sound
// or a frame this player's presses come (the sound card's and the screen's
// own delays, and the player's habit). A press at time t is judged as if it
// had come at t - offset.
//
// It lives in a small file of its own beside "QZ.CFG", so that file keeps
// exactly its keys:
//
//   - pulsoria timing file -
//   OFFSET 12
//
// A missing file, or one without a readable OFFSET line in range, means 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* kTimingOffsetFile = "QZTIMING.CFG";
constexpr int32_t kMinTimingOffsetMs = -99;
constexpr int32_t kMaxTimingOffsetMs = 99;

// The offset the plays use, in milliseconds.
extern int32_t g_timingOffsetMs;

// The offset a file's text gives: the value of its last OFFSET line (the
// key in any letter case, a decimal number with an optional sign, blanks
// around it), 0 when there is none or it is out of range or malformed.
int32_t ParseTimingOffset(const uint8_t* data, size_t size);
// The file's text for an offset (CR LF line ends, as QZ.CFG).
std::string FormatTimingOffset(int32_t ms);
// `ms` held to -99..99.
int32_t ClampTimingOffset(int32_t ms);

// Reads the file from the current folder (the program folder) into
// g_timingOffsetMs. False when there is no file or it cannot be read (the
// offset is then 0); `why` says why, or is empty when there is no file.
bool ReadTimingOffset(std::string* why = nullptr);
// Writes g_timingOffsetMs to the file in the current folder (through a
// temporary file and a rename). False, with the reason in `why`, when it
// cannot.
bool WriteTimingOffset(std::string* why = nullptr);

// Back to the start state: offset 0.
void ResetTimingOffset();
