// The sample slots of the sound device and what each one holds. Every player
// of a sound names its slot here; no other file spells a slot number.
//
// Slots 0..588 keep their roles: 0..575 the chart's samples, 577..586 the
// system sounds, 587 the silence sample, 588 the calibration click (576
// unused). Chart sample numbers 576..1295 (#WAV indices up to ZZ) live in the
// extra slots from 589 on.
#pragma once

constexpr int kChartSampleNumbers = 1296;  // #WAV 00..ZZ
constexpr int kLowChartSlots = 576;        // numbers 0..575 keep their own slot
constexpr int kFirstSystemSlot = 577;
constexpr int kSystemSlots = 10;
// The system sounds in the order of their keys in "QZSOUND.CFG".
enum SystemSoundSlot : int {
  kTitleMusicSlot = kFirstSystemSlot,
  kTitleCursorSlot,
  kTitleCheckSlot,
  kSelectMusicSlot,
  kSelectCursorSlot,
  kSelectModeSlot,
  kSelectCheckSlot,
  kResultMusicSlot,
  kResultSoundSlot,
  kResultCheckSlot,
};
constexpr int kSilenceSlot = 587;
// The timing calibration's click, made by the program (588 is free in the
// described table).
constexpr int kCalibrationClickSlot = 588;
constexpr int kClassicSlots = 589;        // 0..588, the table the skins and menus know
constexpr int kFirstExtraSlot = kClassicSlots;
constexpr int kSoundSlots = kFirstExtraSlot + (kChartSampleNumbers - kLowChartSlots);  // 1309
