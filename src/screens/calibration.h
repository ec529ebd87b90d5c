// The timing calibration: a steady click at 120 beats a minute, and the
// player presses Space with what they hear. After four clicks to listen to,
// sixteen beats are measured: each press's distance from the nearest click
// as it is heard (its scheduled time plus the sound output's latency), taken
// from the key event's own time. The screen shows every distance and their
// median; Enter makes the median the timing offset (and writes its file),
// Space measures again, Esc leaves the offset as it was.
#pragma once

#include <cstdint>
#include <memory>

struct SampleBuffer;

constexpr int kCountInClicks = 4;
constexpr int kCalibrationBeats = 16;
constexpr int kCalibrationClicks = kCountInClicks + kCalibrationBeats;
constexpr double kCalibrationBeatUs = 500000.0;  // 120 beats a minute
// The first click comes this long after the Space that starts a run.
constexpr double kFirstClickDelayUs = 1000000.0;
// Fewer presses than this give no median to take.
constexpr int kMinCalibrationPresses = 8;

// Returns 1 when left, 0 when the quit message came (the offset unchanged).
// The title music, when it plays, is silent while the screen is open.
int RunCalibration();

// Makes `ms` the timing offset and writes its file (a failure is told on
// stderr; the offset holds for this run all the same).
void StoreTimingOffset(int32_t ms);

// The median of `count` distances in milliseconds (the mean of the middle
// two for an even count), rounded to whole milliseconds (halves away from
// zero) and held to the offset's range.
int32_t MedianOffsetMs(const double* distancesMs, int count);

// The click: a short decaying tone starting at full strength, 16-bit mono
// at `rate` frames a second, made here.
std::unique_ptr<SampleBuffer> MakeClickSample(int rate);
