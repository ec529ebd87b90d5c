/*
 * Applies --set overrides to g_settings for one run and takes them back before the settings are
 * written. ApplySettingOverrides checks every word first, then applies each one as a one-line
 * settings text and records, per key, the key's formatted line before and after all overrides.
 * UndoSettingOverrides compares the current formatting with that recorded override line and
 * restores the recorded file line only where they still match, then forgets every record. So it
 * needs ApplySettingOverrides to have run first.
 */
#include "app/setting_overrides.h"

#include <cstdint>

#include "base/text.h"
#include "config/settings.h"

namespace {

struct Override {
  std::string key;          // upper case
  std::string fileLine;     // the key's line as the file gave it
  std::string overrideLine; // the key's line with the override
};
std::vector<Override> g_overrides;

// The line of `key` in the formatted settings (empty when it has none or
// several, as PATH does).
std::string LineOf(const std::string& formatted, const std::string& key) {
  std::string found;
  size_t start = 0;
  while (start < formatted.size()) {
    size_t end = formatted.find('\n', start);
    if (end == std::string::npos) end = formatted.size();
    std::string line = formatted.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line matches only when the key is followed by a space or ends the line, so key "SPEED"
    // does not match "SPEEDX 1".
    if (line.compare(0, key.size(), key) == 0 && (line.size() == key.size() || line[key.size()] == ' ')) {
      // A second match means the key spans several lines, and the empty result makes
      // UndoSettingOverrides leave that key alone.
      if (!found.empty()) return std::string();
      found = line;
    }
    start = end + 1;
  }
  return found;
}

void Apply(Settings& s, const std::string& line) {
  ApplySettingsText(s, reinterpret_cast<const uint8_t*>(line.data()), line.size());
}

}  // namespace

bool ApplySettingOverrides(const std::vector<std::string>& sets, std::string* error) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const std::string& set : sets) {
    const size_t eq = set.find('=');
    std::string key = set.substr(0, eq);
    // Every word is checked before any is applied, so one bad word leaves g_settings unchanged.
    if (eq == std::string::npos || !IsSettingsKey(key.c_str())) {
      *error = "--set needs KEY=VALUE with a key of QZ.CFG, not '" + set + "'";
      return false;
    }
    ToUpperAscii(key.data());
    // For example "speed=3" gives key "SPEED" and the line "SPEED 3".
    lines.emplace_back(key, key + " " + set.substr(eq + 1));
  }
  const std::string before = FormatSettings(g_settings);
  for (const auto& [key, line] : lines) Apply(g_settings, line);
  const std::string after = FormatSettings(g_settings);
  for (const auto& [key, line] : lines) g_overrides.push_back(Override{key, LineOf(before, key), LineOf(after, key)});
  return true;
}

void UndoSettingOverrides() {
  const std::string now = FormatSettings(g_settings);
  for (const Override& o : g_overrides) {
    if (o.fileLine.empty() || o.overrideLine.empty()) continue;
    // A key that has changed again since the override keeps its newer value.
    if (LineOf(now, o.key) == o.overrideLine) Apply(g_settings, o.fileLine);
  }
  g_overrides.clear();
}
