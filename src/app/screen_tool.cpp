#include "app/screen_tool.h"

#include "screens/calibration.h"
#include "screens/define_keys.h"
#include "screens/options_screen.h"

int RunScreenTool(const std::string& name) {
  // The option screens with the title music under them, as from the select
  // (nothing to rebuild here).
  if (name == "options") RunOptionsFromSelect(kMainOptions, nullptr);
  if (name == "system") RunOptionsFromSelect(kSystemOptions, nullptr);
  if (name == "keys") RunDefineKeys();
  if (name == "joypad") RunDefineJoypad();
  if (name == "calibrate") RunCalibration();
  return 0;
}
