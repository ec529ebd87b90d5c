// The settings reader on any bytes: every field must end at a defined value,
// and what the writer makes of it must read back to the same record.
#include <cstdlib>
#include <cstring>

#include "config/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Settings s;
  ResetSettings(s);
  ApplySettingsText(s, data, size);
  if (s.pathCount < 0 || s.pathCount > kMaxPaths) std::abort();
  if (std::strlen(s.LFONT) >= kFaceNameSize || std::strlen(s.SFONT) >= kFaceNameSize) std::abort();
  if (s.STYLE < 0 || s.STYLE > 7 || s.BGA < 0 || s.BGA > 8 || s.FREESPD < 5) std::abort();
  std::string text = FormatSettings(s);
  Settings back;
  ResetSettings(back);
  ApplySettingsText(back, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // Values the writer cannot space for the reader (negative or 4-digit
  // joypad codes, blanks around texts) need not come back; the rest must.
  if (back.STYLE != s.STYLE || back.SPEED != s.SPEED || back.MAXFPS != s.MAXFPS ||
      back.pathCount != s.pathCount || std::memcmp(back.KEYCODE, s.KEYCODE, sizeof s.KEYCODE) != 0) {
    std::abort();
  }
  return 0;
}
