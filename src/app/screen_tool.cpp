#include "app/screen_tool.h"

#include <cstdio>

#include "base/sound_slots.h"
#include "config/timing_offset.h"
#include "screens/calibration.h"
#include "screens/define_keys.h"
#include "screens/options_screen.h"
#include "sound/sound.h"

void SetUpTimingOffset(const CommandLine& commandLine) {
  std::string why;
  if (!ReadTimingOffset(&why) && !why.empty()) {
    std::fprintf(stderr, "pulsoria: %s; the timing offset is 0\n", why.c_str());
  }
  if (commandLine.hasTimingOffset) g_timingOffsetMs = ClampTimingOffset(commandLine.timingOffsetMs);
}

int RunScreenTool(const std::string& name) {
  const bool options = name == "options" || name == "system";
  // The option screens are opened from the title, whose music goes on under them.
  if (options) PlaySample(kTitleMusicSlot);
  if (name == "options") RunOptionsScreen(kMainOptions);
  if (name == "system") RunOptionsScreen(kSystemOptions);
  if (name == "keys") RunDefineKeys();
  if (name == "joypad") RunDefineJoypad();
  if (name == "calibrate") RunCalibration();
  if (options) StopSample(kTitleMusicSlot);
  return 0;
}
