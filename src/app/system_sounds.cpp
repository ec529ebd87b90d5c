#include "app/system_sounds.h"

#include <vector>

#include "config/settings.h"
#include "config/sound_config.h"
#include "play/chart_load.h"
#include "sound/sample_load.h"
#include "sound/sound.h"

void LoadSystemSounds() {
  std::vector<SoundConfigLine> lines;
  // The menus then play empty slots.
  if (!ReadSoundConfig(&lines)) return;
  const SampleRoad road = SampleRoadOfSettings();
  // An empty name (the template's lines) leaves the slot empty.
  for (const SoundConfigLine& l : lines) LoadSample(kFirstSystemSlot + l.key, l.fileName.c_str(), road);
  LoadSample(kSilenceSlot, "", road);
}
