// --set KEY=VALUE: settings for one run. They change g_settings after
// "QZ.CFG" is read; when the settings are written back, a key that still has
// its --set value gets the file's value again, so an override never stays.
#pragma once

#include <string>
#include <vector>

// False, with the reason in `error`, when a word is not KEY=VALUE with a key
// of the settings file (nothing is changed then).
bool ApplySettingOverrides(const std::vector<std::string>& sets, std::string* error);
// Before writing the settings: the keys still at their override value go
// back to the value the file gave them.
void UndoSettingOverrides();
