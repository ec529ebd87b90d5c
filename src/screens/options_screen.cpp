/*
 * Runs the two option screens from fixed row tables: each value row points at one int8_t field of
 * Settings and lists its texts, and each action row names another screen or EXIT. RunOptionsScreen
 * reads the fields into working copies and lets the keys step them with StepOptionRow while the
 * rows slide in from alternate sides. It writes the copies back with WriteValues only when a row
 * or Esc leaves. An action row writes first, runs its screen, then reloads the background and the
 * copies and carries on. The exported row functions read the same tables, so the screen and its
 * callers agree on counts, texts and steps.
 */
#include "screens/options_screen.h"

#include <algorithm>
#include <cstdio>

#include "base/sound_slots.h"
#include "base/surface_slots.h"
#include "config/settings.h"
#include "config/skin.h"
#include "config/timing_offset.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "gfx/text.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "screens/calibration.h"
#include "screens/define_keys.h"
#include "screens/menu_draw.h"
#include "screens/menu_input.h"
#include "sound/sound.h"

namespace {

constexpr int kMaxRows = 14;
constexpr int kMaxTexts = 9;

// A value row names the Settings field it edits and holds count texts, one per value, so a value
// is the index of its text. An action row carries a single text and no field.
struct OptionRow {
  OptionRowKind kind;
  int8_t Settings::*field;  // kValue rows
  int count;                // texts of a kValue row
  const char* texts[kMaxTexts];
};

// Texts are stored in the order given, so the first text is value 0. A row takes at most kMaxTexts
// texts, and BGA uses all nine.
constexpr OptionRow Value(int8_t Settings::*field, std::initializer_list<const char*> texts) {
  OptionRow row{OptionRowKind::kValue, field, 0, {}};
  for (const char* t : texts) row.texts[row.count++] = t;
  return row;
}
constexpr OptionRow Action(OptionRowKind kind, const char* text) { return OptionRow{kind, nullptr, 1, {text}}; }

const OptionRow kMainRows[] = {
    Value(&Settings::COMBO, {"COMBO GREAT", "COMBO GOOD", "COMBO OFF"}),
    Value(&Settings::FILTER, {"FILTER ALL", "FILTER 1P ONLY", "FILTER 2P ONLY"}),
    Value(&Settings::FILTER2, {"FILTER2 ALL", "FILTER2 5KEY ONLY", "FILTER2 7KEY ONLY"}),
    Value(&Settings::SORT, {"SORT NONE", "SORT NAME", "SORT LEVEL", "SORT ARTIST", "SORT TEMPO", "SORT GENRE"}),
    Value(&Settings::IGNOREMISS, {"IGNORE MISS OFF", "IGNORE MISS ON"}),
    Value(&Settings::IGNORECOOL, {"IGNORE COOL OFF", "IGNORE COOL ON"}),
    Value(&Settings::RANKING, {"SCORE RANK OFF", "SCORE RANK ON", "SCORE RANK QZ FOLDER"}),
    Value(&Settings::TEMPO, {"TEMPO NORMAL", "TEMPO HIGH 1", "TEMPO HIGH 2", "TEMPO LOW 1", "TEMPO LOW 2"}),
    Value(&Settings::EFFECTPOS, {"EFFECT POS RR", "EFFECT POS LR", "EFFECT POS RL", "EFFECT POS LL"}),
    Value(&Settings::GAUGELEVEL, {"GAUGE LEVEL NORMAL", "GAUGE LEVEL EASY", "GAUGE LEVEL HARD"}),
    Action(OptionRowKind::kExit, "EXIT"),
};

// The timing rows stand after the two definition screens, so every row of
// the list before them keeps its place.
const OptionRow kSystemRows[] = {
    Value(&Settings::COLOR256, {"COLOR 65536", "COLOR 256"}),
    Value(&Settings::WINDOW, {"SCREEN FULL", "SCREEN WINDOW"}),
    Value(&Settings::SOUND44K, {"SOUND NORMAL", "SOUND HIGH QUALITY", "SOUND DEFAULT"}),
    Value(&Settings::BGA, {"BGA OFF", "BGA NORMAL", "BGA BIG", "BGA SMALL", "BGA TILE", "BGA FULL", "BGA FULL2",
                           "BGA LISTEN", "BGA STAGE"}),
    Value(&Settings::BLACKSCR, {"NOTE SCREEN MASK", "NOTE SCREEN BLACK"}),
    Value(&Settings::BACKGROUND, {"BACKGROUND OFF", "BACKGROUND ON", "BACKGROUND STAGE"}),
    Value(&Settings::JUDGEMSG, {"JUDGE MSG DOWN", "JUDGE MSG UP", "JUDGE MSG MIDDLE", "JUDGE MSG OFF"}),
    Value(&Settings::GUIDE, {"GUIDE OFF", "GUIDE ON"}),
    Value(&Settings::TITLESKIP, {"TITLESKIP OFF", "TITLESKIP ON"}),
    Action(OptionRowKind::kDefineKeys, "DEFINE KEYS"),
    Action(OptionRowKind::kDefineJoypad, "DEFINE JOYPAD"),
    Action(OptionRowKind::kTimingOffset, "TIMING OFFSET"),
    Action(OptionRowKind::kCalibrate, "CALIBRATE TIMING"),
    Action(OptionRowKind::kExit, "EXIT"),
};

// BGA SMALL is never stepped to.
constexpr int kSkippedBga = 3;

struct Layout {
  const char* caption;
  int captionX;
};
constexpr Layout kLayouts[2] = {{"MAIN OPTION", 260}, {"SYSTEM OPTION", 247}};
constexpr int kCaptionY = 50;
constexpr int kRowTop = 100, kRowStep = 25;
// Even rows enter from x 0 and odd rows from x 520, each moving 8 pixels a step to the home column
// 260. From either side that is 260 pixels: 33 steps, the last one cut short by the clamp.
constexpr int kRowHome = 260, kOddRowStart = 520, kRowSlide = 8;
constexpr int kCursorX = 215;

// Any mode other than kSystemOptions gets the main rows.
const OptionRow* Rows(int mode, int* count) {
  if (mode == kSystemOptions) {
    *count = static_cast<int>(std::size(kSystemRows));
    return kSystemRows;
  }
  *count = static_cast<int>(std::size(kMainRows));
  return kMainRows;
}

// Returns null outside the table. The exported functions then answer kExit, an empty text or the
// unchanged value.
const OptionRow* RowOf(int mode, int row) {
  int count = 0;
  const OptionRow* rows = Rows(mode, &count);
  return row >= 0 && row < count ? &rows[row] : nullptr;
}

// The screen's working copies of every row's value.
struct Values {
  int value[kMaxRows];
};

// A setting outside its row's texts, such as SORT 9 against six texts, is read as 0, so the screen
// always starts on a shown text. Action rows stay 0, and the timing row takes the clamped offset.
Values ReadValues(int mode) {
  Values v{};
  int count = 0;
  const OptionRow* rows = Rows(mode, &count);
  for (int row = 0; row < count; ++row) {
    if (rows[row].kind == OptionRowKind::kValue) {
      const int value = g_settings.*(rows[row].field);
      v.value[row] = value >= 0 && value < rows[row].count ? value : 0;
    } else if (rows[row].kind == OptionRowKind::kTimingOffset) {
      v.value[row] = ClampTimingOffset(g_timingOffsetMs);
    }
  }
  return v;
}

// Every value row is written, changed or not. The timing offset goes to StoreTimingOffset only
// when it differs from the current offset.
void WriteValues(int mode, const Values& v) {
  int count = 0;
  const OptionRow* rows = Rows(mode, &count);
  for (int row = 0; row < count; ++row) {
    if (rows[row].kind == OptionRowKind::kValue) {
      g_settings.*(rows[row].field) = static_cast<int8_t>(v.value[row]);
    } else if (rows[row].kind == OptionRowKind::kTimingOffset && v.value[row] != g_timingOffsetMs) {
      StoreTimingOffset(v.value[row]);
    }
  }
}

// The row positions of the slide-in.
struct Slide {
  int x[kMaxRows];
  bool arrived;
};

Slide StartSlide(int count) {
  Slide s{};
  for (int row = 0; row < count; ++row) s.x[row] = row % 2 == 0 ? 0 : kOddRowStart;
  return s;
}

// steps is the number of menu ticks since the last call, so the slide follows the clock and not
// the frame rate. arrived becomes true only once every row sits at 260, and until then no cursor
// mark is drawn.
void AdvanceSlide(Slide& s, int count, int steps) {
  s.arrived = true;
  for (int row = 0; row < count; ++row) {
    s.x[row] = row % 2 == 0 ? std::min(s.x[row] + kRowSlide * steps, kRowHome)
                            : std::max(s.x[row] - kRowSlide * steps, kRowHome);
    s.arrived = s.arrived && s.x[row] == kRowHome;
  }
}

// mode must be 0 or 1 here because it indexes kLayouts; RunOptionsScreen makes sure of that. The
// cursor mark's y, 25 x (cursor + 4), equals its row's y, 100 + 25 x cursor.
void DrawOptions(int mode, const Values& v, const Slide& slide, int cursor) {
  int count = 0;
  Rows(mode, &count);
  DrawFullSlot(kBackgroundSlot);
  DrawMenuText(kLayouts[mode].captionX, kCaptionY, kLayouts[mode].caption, false);
  for (int row = 0; row < count; ++row) {
    DrawMenuText(slide.x[row], kRowTop + kRowStep * row, OptionRowText(mode, row, v.value[row]).c_str(),
                 row == cursor);
  }
  if (slide.arrived) DrawSlotKeyed(kCursorX, kRowStep * (cursor + 4), g_fontSheetRects[kCursorMarkPicture], kFontSheetSlot);
}

// What leaving by a row does once the values are written back.
enum class Leave { kStay, kReturn, kDefineKeys, kDefineJoypad, kCalibrate };

}  // namespace

int OptionRowCount(int mode) {
  int count = 0;
  Rows(mode, &count);
  return count;
}

OptionRowKind OptionRowKindOf(int mode, int row) {
  const OptionRow* r = RowOf(mode, row);
  return r != nullptr ? r->kind : OptionRowKind::kExit;
}

// The timing row prints its value with a sign: 12 gives "TIMING OFFSET +12 MS" and -5 gives
// "TIMING OFFSET -5 MS". A value outside a value row's texts shows the first text.
std::string OptionRowText(int mode, int row, int value) {
  const OptionRow* r = RowOf(mode, row);
  if (r == nullptr) return std::string();
  if (r->kind == OptionRowKind::kTimingOffset) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "TIMING OFFSET %+d MS", value);
    return buffer;
  }
  if (r->kind != OptionRowKind::kValue) return r->texts[0];
  return r->texts[value >= 0 && value < r->count ? value : 0];
}

int StepOptionRow(int mode, int row, int value, int direction) {
  const OptionRow* r = RowOf(mode, row);
  if (r == nullptr) return value;
  if (r->kind == OptionRowKind::kTimingOffset) return ClampTimingOffset(value + direction);
  if (r->kind != OptionRowKind::kValue) return value;
  // The double modulo keeps negative sums in range: with six texts, 0 stepped by -1 gives ((-1 %
  // 6) + 6) % 6 = 5. For BGA, landing on 3 moves one more in the same direction, so 2 goes to 4
  // and 4 goes back to 2.
  int next = ((value + direction) % r->count + r->count) % r->count;
  if (r->field == &Settings::BGA && next == kSkippedBga) next += direction;
  return next;
}

int RunOptionsScreen(int mode) {
  // Any other mode is treated as the main options, which keeps kLayouts indexed by 0 or 1.
  mode = mode == kSystemOptions ? kSystemOptions : kMainOptions;
  const int count = OptionRowCount(mode);
  LoadSkinPicture(kBackgroundSlot, kSkinTitle);
  Values values = ReadValues(mode);
  Slide slide = StartSlide(count);
  int cursor = 0;
  KeyLatch keys{plat::VK_UP,    plat::VK_DOWN, plat::VK_RETURN, plat::VK_SPACE,
                plat::VK_RIGHT, plat::VK_LEFT, plat::VK_ESCAPE};
  SetMenuClock(0);
  for (;;) {
    // A quit returns before WriteValues, so this visit's working copies are not written. Values
    // written before a sub-screen ran stay written.
    if (!MenuPump()) return 0;
    AdvanceSlide(slide, count, TakeMenuTicks());

    Leave leave = Leave::kStay;
    const int key = keys.Take();
    const OptionRowKind kind = OptionRowKindOf(mode, cursor);
    if (key == plat::VK_UP || key == plat::VK_DOWN) {
      // Adding count - 1 is one step back with wraparound: with the 11 main rows, Up from row 0
      // gives row 10.
      cursor = (cursor + (key == plat::VK_UP ? count - 1 : 1)) % count;
      PlaySample(kTitleCursorSlot);
    } else if (key == plat::VK_ESCAPE) {
      leave = Leave::kReturn;
    } else if (key == plat::VK_LEFT || key == plat::VK_RETURN || key == plat::VK_SPACE || key == plat::VK_RIGHT) {
      const int direction = key == plat::VK_LEFT ? -1 : 1;
      if (kind == OptionRowKind::kValue || kind == OptionRowKind::kTimingOffset) {
        values.value[cursor] = StepOptionRow(mode, cursor, values.value[cursor], direction);
        PlaySample(kTitleCursorSlot);
      } else if (direction > 0) {
        leave = kind == OptionRowKind::kDefineKeys     ? Leave::kDefineKeys
                : kind == OptionRowKind::kDefineJoypad ? Leave::kDefineJoypad
                : kind == OptionRowKind::kCalibrate    ? Leave::kCalibrate
                                                       : Leave::kReturn;
      }
    }

    if (leave != Leave::kStay) {
      // The values are written before a sub-screen runs, so that screen sees the settings chosen
      // here.
      WriteValues(mode, values);
      if (leave == Leave::kReturn) return 1;
      if (leave == Leave::kDefineJoypad && g_settings.USEJOYPAD == 0) return 1;
      const int result = leave == Leave::kDefineKeys   ? RunDefineKeys()
                         : leave == Leave::kCalibrate ? RunCalibration()
                                                      : RunDefineJoypad();
      if (result == 0) return 0;
      // Back on this screen where it was left, with what the other screen changed.
      LoadSkinPicture(kBackgroundSlot, kSkinTitle);
      values = ReadValues(mode);
      keys.Hold();
      SetMenuClock(0);
    }

    if (FrameDue()) {
      DrawOptions(mode, values, slide, cursor);
      PresentFrame();
    }
  }
}

// Only a main-options visit that did not end in a quit rebuilds the list, and it does so while the
// title music still plays.
int RunOptionsFromSelect(int mode, void (*rebuildList)()) {
  PlaySample(kTitleMusicSlot);
  const int result = RunOptionsScreen(mode);
  if (result != 0 && mode == kMainOptions && rebuildList != nullptr) rebuildList();
  StopSample(kTitleMusicSlot);
  return result;
}
