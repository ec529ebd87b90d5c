/*
 * Reads and writes the settings file as "KEY value" lines, driven by the kKeys table, which gives
 * each key its parse kind, the Settings field it fills, its default, its allowed range and the
 * value used when a read falls outside that range. ResetSettings fills every field from the table
 * and its fixed lists; ApplySettingsText then lays each line over what is already there, so
 * ReadSettings resets first and keys missing from the file keep their defaults. FormatSettings
 * writes the table in order, followed by the PATH lines, as text that ApplySettingsText reads
 * back. PATH has no table entry and is matched by name on both sides.
 */
#include "config/settings.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/text.h"
#include "platform/files.h"

Settings g_settings;

namespace {

enum class Kind {
  kByte,     // "%d", signed 8-bit: cut to 8 bits, then range-checked
  kTruth,    // "%c", O or X
  kInt32,    // "%d", signed 32-bit
  kKeyCode,  // 18 numbers, 8-bit
  kJoyCode,  // 18 numbers, 32-bit
  kDefName,  // four characters
  kFont,     // the rest of the line
  kPath,     // the rest of the line, one entry per line
};

// byteField serves kByte and kTruth, intField serves kInt32, and the other kinds leave both null.
// An out-of-range read takes fallback, not def: BGA defaults to 1 but a bad value turns it into 0.
struct KeyDef {
  const char* key;
  Kind kind;
  int8_t Settings::*byteField;
  int32_t Settings::*intField;
  int32_t def;
  int32_t lo;
  int32_t hi;
  int32_t fallback;
};

// A kByte value is an int8_t, so against these bounds every 8-bit value passes; CURSKIN, USEJOYPAD
// and KOREAN keep whatever the low byte of the number was.
constexpr int32_t kNoMin = INT32_MIN;
constexpr int32_t kNoMax = INT32_MAX;

// BYTE spells the key from the field name; BYTE_AS is for keys such as "2PLAY" that cannot be
// identifiers.
#define BYTE(k, d, lo, hi, fb) {#k, Kind::kByte, &Settings::k, nullptr, d, lo, hi, fb}
#define BYTE_AS(name, f, d, lo, hi, fb) {name, Kind::kByte, &Settings::f, nullptr, d, lo, hi, fb}
#define TRUTH(name, f) {name, Kind::kTruth, &Settings::f, nullptr, 0, 0, 1, 0}
#define INT32(k, d, lo, hi, fb) {#k, Kind::kInt32, nullptr, &Settings::k, d, lo, hi, fb}
#define OTHER(name, kind) {name, kind, nullptr, nullptr, 0, 0, 0, 0}

// The keys in the order the file is written.
const KeyDef kKeys[] = {
    BYTE(STYLE, 0, 0, 7, 0),
    TRUTH("256COLOR", COLOR256),
    TRUTH("WINDOW", WINDOW),
    BYTE(SOUND44K, 0, 0, 2, 0),
    BYTE(COMBO, 0, 0, 2, 0),
    BYTE(FILTER, 0, 0, 2, 0),
    BYTE(FILTER2, 0, 0, 2, 0),
    BYTE(SORT, 0, 0, 5, 0),
    BYTE(GAUGE, 0, 0, 2, 0),
    BYTE(BGA, 1, 0, 8, 0),
    TRUTH("IGNOREMISS", IGNOREMISS),
    TRUTH("IGNORECOOL", IGNORECOOL),
    TRUTH("BLACKSCR", BLACKSCR),
    BYTE(RANKING, 1, 0, 2, 1),
    BYTE(BACKGROUND, 0, 0, 2, 0),
    BYTE(TEMPO, 0, 0, 4, 0),
    BYTE(JUDGEMSG, 0, 0, 3, 0),
    BYTE(EFFECTPOS, 0, 0, 3, 0),
    BYTE(GUIDE, 1, 0, 1, 1),
    BYTE(GAUGELEVEL, 0, 0, 2, 0),
    BYTE(TITLESKIP, 1, 0, 1, 1),
    BYTE(CURSKIN, 0, kNoMin, kNoMax, 0),
    BYTE(NOTEFORM, 0, 0, 1, 0),
    BYTE(SPEED, 0, 0, 16, 0),
    BYTE(OBJECT, 0, 0, 12, 0),
    BYTE(VIEW, 0, 0, 4, 0),
    BYTE(AUTOPLAY, 0, 0, 2, 0),
    BYTE(REPLAY, 0, 0, 1, 0),
    BYTE_AS("2PLAY", PLAY2, 0, 0, 4, 0),
    BYTE(BATTLE, 0, 0, 1, 0),
    BYTE(NONSTOP, 0, 0, 1, 0),
    INT32(FREESPD, 10, 5, kNoMax, 10),
    OTHER("KEYCODE", Kind::kKeyCode),
    OTHER("JOYCODE", Kind::kJoyCode),
    BYTE(SLEEP, 0, 0, 1, 0),
    BYTE(SCREENSKIP, 0, 0, 1, 0),
    BYTE_AS("3BUFFERS", BUFFERS3, 1, 0, 1, 0),
    BYTE(USESYSMEM, 0, 0, 1, 0),
    BYTE(FLIP, 1, 0, 1, 1),
    BYTE(WAIT, 1, 0, 1, 1),
    BYTE(WAVLOAD, 0, 0, 1, 0),
    INT32(MAXFPS, 500, kNoMin, kNoMax, 500),
    BYTE(USEJOYPAD, 1, kNoMin, kNoMax, 1),
    OTHER("DEFNAME", Kind::kDefName),
    INT32(SPDCHANGE, 50, 0, 100, 50),
    BYTE(KOREAN, 0, kNoMin, kNoMax, 0),
    OTHER("LFONT", Kind::kFont),
    OTHER("SFONT", Kind::kFont),
};

#undef BYTE
#undef BYTE_AS
#undef TRUTH
#undef INT32
#undef OTHER

// One code per key slot, copied into KEYCODE by ResetSettings.
constexpr uint8_t kDefaultKeys[kKeySlots] = {16, 90, 83, 88, 68, 67, 70, 86, 32,
                                             13, 78, 74, 77, 75, 188, 76, 46, 37};

constexpr int kKeyWordSize = 32;  // longer first words are no key anyway

// The two kFont entries share one kind, and the key name picks the field; any key other than LFONT
// lands in SFONT.
char* FontField(Settings& s, const KeyDef& k) {
  return std::strcmp(k.key, "LFONT") == 0 ? s.LFONT : s.SFONT;
}
const char* FontField(const Settings& s, const KeyDef& k) {
  return std::strcmp(k.key, "LFONT") == 0 ? s.LFONT : s.SFONT;
}

const char* SkipBlanks(const char* p) {
  while (*p == ' ') ++p;
  return p;
}

// The list numbers of KEYCODE and JOYCODE are read at fixed steps: after each
// number the position moves on by its digit count plus one, as the writer
// spaces them. The position never leaves the line.
void ReadCodeList(const char* value, int32_t out[kKeySlots]) {
  const size_t length = std::strlen(value);
  size_t pos = 0;
  for (int i = 0; i < kKeySlots; ++i) {
    int32_t v = pos < length ? ParseSignedInt(value + pos) : 0;
    out[i] = v;
    // Example: "16 90 83" reads 16 at 0, steps 3 to read 90 at 3, then steps 3 to read 83 at 6.
    // Once the position passes the end, the remaining slots get 0.
    pos += v < 10 ? 2 : v < 100 ? 3 : 4;
  }
}

// The key is matched without regard to case. A first word of kKeyWordSize characters or more makes
// the whole line ignored, because CopyWord returns the full word length even though it cuts the
// copy.
void ApplyLine(Settings& s, const char* line) {
  char key[kKeyWordSize];
  const char* start = SkipBlanks(line);
  size_t keyLength = static_cast<size_t>(ReadWord(start, key, sizeof key) - 1);
  if (keyLength >= sizeof key) return;
  ToUpperAscii(key);
  const KeyDef* def = nullptr;
  for (const KeyDef& k : kKeys) {
    if (std::strcmp(k.key, key) == 0) def = &k;
  }
  bool isPath = std::strcmp(key, "PATH") == 0;
  if (def == nullptr && !isPath) return;

  // The value keeps its leading blanks, and each parser below skips them itself.
  const char* value = start + keyLength;  // right after the key word
  // A key with nothing after it is ignored: the field keeps its value.
  if (*SkipBlanks(value) == 0) return;

  if (isPath) {
    // A folder's path is kept whole, whatever its length: cutting it would
    // name another folder. Lines past the capacity of the list are ignored.
    if (s.pathCount >= kMaxPaths) return;
    s.PATH[s.pathCount++] = SkipBlanks(value);
    return;
  }

  switch (def->kind) {
    case Kind::kByte: {
      // Only the low byte counts, read as signed. "300" gives 44 and passes the range check; "200"
      // gives -56, which is out of range for most keys and becomes the fallback.
      int8_t v = static_cast<int8_t>(static_cast<uint8_t>(ParseSignedInt(value) & 0xFF));
      if (v < def->lo || v > def->hi) v = static_cast<int8_t>(def->fallback);
      s.*(def->byteField) = v;
      break;
    }
    case Kind::kTruth: {
      char c = *SkipBlanks(value);
      // Any first letter other than O or o reads as false.
      s.*(def->byteField) = (c == 'O' || c == 'o') ? 1 : 0;
      break;
    }
    case Kind::kInt32: {
      int32_t v = ParseSignedInt(value);
      // Example: SPDCHANGE 150 is above 100 and becomes 50, and FREESPD 3 is below 5 and becomes
      // 10.
      if (v < def->lo || v > def->hi) v = def->fallback;
      s.*(def->intField) = v;
      break;
    }
    case Kind::kKeyCode: {
      int32_t codes[kKeySlots];
      ReadCodeList(value, codes);
      // Keyboard codes keep their low 8 bits; JOYCODE below keeps full 32-bit values.
      for (int i = 0; i < kKeySlots; ++i) s.KEYCODE[i] = static_cast<uint8_t>(codes[i] & 0xFF);
      break;
    }
    case Kind::kJoyCode:
      ReadCodeList(value, s.JOYCODE);
      break;
    case Kind::kDefName: {
      char word[kLineBufferSize];
      ReadWordSkipSpaces(value, word, sizeof word);
      // A shorter word is padded with spaces, the name entry's empty letter.
      size_t n = std::strlen(word);
      // A longer word is cut to its first four letters.
      for (size_t i = 0; i < 4; ++i) s.DEFNAME[i] = i < n ? word[i] : ' ';
      break;
    }
    case Kind::kFont: {
      char* face = FontField(s, *def);
      // ReadRest skips leading blanks and keeps the rest of the line, spaces included, cut to
      // kFaceNameSize.
      ReadRest(value, face, kFaceNameSize);
      break;
    }
    case Kind::kPath:
      break;
  }
}

// Every written line ends with CR LF.
void AppendLine(std::string& out, const char* text) {
  out += text;
  out += "\r\n";
}

}  // namespace

// Uses the same case folding and length limit as ApplyLine, so a key this accepts can also be
// applied.
bool IsSettingsKey(const char* key) {
  char upper[kKeyWordSize];
  if (std::strlen(key) >= sizeof upper) return false;
  std::strcpy(upper, key);
  ToUpperAscii(upper);
  if (std::strcmp(upper, "PATH") == 0) return true;
  for (const KeyDef& k : kKeys) {
    if (std::strcmp(k.key, upper) == 0) return true;
  }
  return false;
}

// JOYCODE gets kJoyNone in its first 16 slots and 0 in the rest; the path list starts empty.
void ResetSettings(Settings& s) {
  s = Settings{};
  for (const KeyDef& k : kKeys) {
    if (k.byteField != nullptr) s.*(k.byteField) = static_cast<int8_t>(k.def);
    if (k.intField != nullptr) s.*(k.intField) = k.def;
  }
  std::memcpy(s.KEYCODE, kDefaultKeys, sizeof kDefaultKeys);
  for (int i = 0; i < kKeySlots; ++i) s.JOYCODE[i] = i < 16 ? kJoyNone : 0;
  std::memcpy(s.DEFNAME, "....", 4);
  std::strcpy(s.LFONT, "Times New Roman");
  std::strcpy(s.SFONT, "Small Fonts");
  s.pathCount = 0;
}

void ApplySettingsText(Settings& s, const uint8_t* data, size_t size) {
  // Whole lines: a PATH line may be longer than the shared line buffer.
  ForEachLongLine(data, size, [&s](const char* line) { ApplyLine(s, line); });
}

// A header line and a blank line come first. The header is not a known key, so a later read skips
// it.
std::string FormatSettings(const Settings& s) {
  std::string out;
  char buffer[kFaceNameSize + 32];
  AppendLine(out, "- pulsoria ver 1.6 config file -");
  AppendLine(out, "");
  for (const KeyDef& k : kKeys) {
    switch (k.kind) {
      case Kind::kByte:
        std::snprintf(buffer, sizeof buffer, "%s %d", k.key, s.*(k.byteField));
        break;
      case Kind::kTruth:
        // Only the value 1 writes O; any other byte writes X.
        std::snprintf(buffer, sizeof buffer, "%s %c", k.key, s.*(k.byteField) == 1 ? 'O' : 'X');
        break;
      case Kind::kInt32:
        std::snprintf(buffer, sizeof buffer, "%s %d", k.key, s.*(k.intField));
        break;
      case Kind::kKeyCode:
      case Kind::kJoyCode: {
        std::string line = k.key;
        for (int i = 0; i < kKeySlots; ++i) {
          int v = k.kind == Kind::kKeyCode ? s.KEYCODE[i] : s.JOYCODE[i];
          line += ' ';
          line += std::to_string(v);
        }
        AppendLine(out, line.c_str());
        // Code lines are built as strings and appended here, so continue skips the shared
        // AppendLine below.
        continue;
      }
      case Kind::kDefName:
        std::snprintf(buffer, sizeof buffer, "DEFNAME %c%c%c%c", s.DEFNAME[0], s.DEFNAME[1],
                      s.DEFNAME[2], s.DEFNAME[3]);
        break;
      case Kind::kFont:
        std::snprintf(buffer, sizeof buffer, "%s %s", k.key, FontField(s, k));
        break;
      case Kind::kPath:
        continue;
    }
    AppendLine(out, buffer);
  }
  // Written with one space after PATH; ApplyLine skips blanks before the path, so the path reads
  // back unchanged.
  for (int i = 0; i < s.pathCount && i < kMaxPaths; ++i) AppendLine(out, ("PATH " + s.PATH[i]).c_str());
  return out;
}

// Settings hold their defaults whenever this returns false. The read is capped at 16 MiB.
bool ReadSettings(std::string* why) {
  ResetSettings(g_settings);
  if (why != nullptr) why->clear();
  std::vector<uint8_t> data;
  std::string reason;
  if (!plat::ReadWholeFile(kSettingsFile, &data, size_t{16} << 20, &reason)) {
    // No file at all is the first start, not a fault.
    if (why != nullptr && plat::PathExists(kSettingsFile)) *why = reason;
    return false;
  }
  ApplySettingsText(g_settings, data.data(), data.size());
  return true;
}

// The whole file is replaced by the current settings; why receives the platform's reason when
// writing fails.
bool WriteSettings(std::string* why) {
  std::string text = FormatSettings(g_settings);
  return plat::WriteWholeFile(kSettingsFile, text.data(), text.size(), why);
}
