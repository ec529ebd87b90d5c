/*
 * Runs the music select screen. A Screen object loops through pumping keys, handling them,
 * scrolling, drawing and presenting a frame until a key ends it. Its cursors and the choice
 * between the jukebox list and the song list live in the global g_select, so they carry over from
 * one run to the next. Confirming on the jukebox list scans that jukebox. Confirming on the song
 * list picks the highlighted chart; the extra row after the last chart picks a random visible one.
 * Option keys change g_settings and g_playFlags through ApplyOptionKey, which the screen then
 * redraws.
 */
#include "screens/music_select.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/game_modes.h"
#include "base/random.h"
#include "base/sound_slots.h"
#include "base/surface_slots.h"
#include "config/settings.h"
#include "config/skin.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "gfx/text.h"
#include "library/ranking.h"
#include "library/song_list.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "play/play_flags.h"
#include "play/run_state.h"
#include "screens/menu_draw.h"
#include "screens/menu_input.h"
#include "screens/transitions.h"
#include "sound/sound.h"

// A program starts on the jukebox list, until a jukebox is loaded.
MusicSelectState g_select{0, 0, 1};

namespace {

using namespace plat;

// Page Up and Page Down move eight rows, and MoveTo clamps the result at the list's ends instead
// of wrapping.
constexpr int kPageStep = 8;
// A held cursor key steps again once more than 100 ms have passed since its last step.
constexpr uint32_t kRepeatMs = 100;
// Row r of the list is drawn at y = kListY + kRowHeight * r; for example, row 3 sits at y 62.
constexpr int kListX = 457, kListY = 32, kRowHeight = 10, kListWidth = 170, kListFontHeight = 10;

// The second font sheet's pictures (the default skin's meanings).
constexpr int kCursorBar = 0, kLevelLabel = 1, kLevelStarFirst = 2, kLevelZero = 6, kJudgeLabel = 7;
// Judge rank 0 to 3 gives pictures 11 down to 8, and players 1 to 4 give pictures 12 to 15.
constexpr int kJudgeHardest = 11, kPlayerBase = 11, kMidiBase = 16, kBgmBase = 18, kKeySoundBase = 20;
constexpr int kBgaBase = 22, kKeysBase = 25;

// Indexed by SPEED 0 to 16. Entries 8 and 9 are empty, and ApplyOptionKey steps over those two
// values.
const char* const kSpeedNames[17] = {"normal", "X1.5",   "X2",    "X3",       "X4",    "X6",
                                     "X8",     "X12",    "",      "",         "X0.5",  "RANDOM",
                                     "GRAVITY", "PANIC", "S-RANDOM", "COMBO", "FREE"};
// Values 7 to 12 repeat the names of 1 to 6; DrawOptions labels those values "o-EFFECT" instead of
// "oBJECT".
const char* const kObjectNames[13] = {"normal", "MIRROR",   "RANDOM", "PANIC",   "SHUFFLE", "HORRIBLE", "ROTATE",
                                      "MIRROR", "RANDOM",   "PANIC",  "SHUFFLE", "HORRIBLE", "ROTATE"};
// The ranking line's letter tables are indexed by the stored value, so grade 2 gives 'B'.
const char kObjectLetters[] = ".MRPS.Tmrps.t";
const char kViewLetters[] = ".HISM";
const char kStyleLetters[] = "BbSsCc?";
const char kGradeLetters[] = "SABCDEF";

// Any value outside 0 to count-1 gives '?'; for example, grade 9 prints as '?'.
char LetterOf(const char* letters, int count, int value) {
  return value >= 0 && value < count ? letters[value] : '?';
}

// The same lookup for speeds: speed 7 gives 'H', and 17 gives '?'.
char SpeedLetter(int speed) {
  static const char kLetters[17] = {'.', '1', '2', '3', '4', '6', '8', 'H', '.',
                                    '.', '/', 'R', 'G', 'P', 'S', 'C', 'F'};
  return speed >= 0 && speed < 17 ? kLetters[speed] : '?';
}

// Every key the screen handles: the latch waits for all of them to be up.
KeyLatch MakeLatch() {
  // The latch covers the option keys as well, so holding one of them also blocks the navigation
  // keys until everything is up.
  return KeyLatch{VK_UP,  VK_LEFT,  VK_DOWN,  VK_RIGHT,       VK_PRIOR,        VK_NEXT,    VK_HOME,   VK_END,
                  VK_SPACE, VK_RETURN, VK_ESCAPE, VK_F1,      VK_F1 + 1,       VK_TAB,     'L',       'G',
                  'S',    VK_OEM_PERIOD, VK_OEM_COMMA, 'O', 'V',              'A',        'P',       'J',
                  'K',    'W',      'F',      'M',            'T',             'B',        'R',       VK_DELETE};
}

// On the extra row after the last chart, this reads g_visible at index g_visibleCount, which is
// the row's own entry.
const SongEntry& Highlighted() { return g_songTable[g_visible[std::clamp(g_select.songCursor, 0, g_visibleCount)]]; }

// False on the extra row at position g_visibleCount.
bool OnChart() { return g_select.songCursor < g_visibleCount; }

// The title a list row and the big caption show: a chart without one (or
// that could not be read) shows its file name.
const char* ShownTitle(const SongEntry& e) { return e.title.empty() ? e.fileName.c_str() : e.title.c_str(); }

// On the extra row nothing is decoded, so whatever was decoded before stays in place.
void DecodeHighlighted() {
  if (OnChart()) DecodeSongBlock(Highlighted().ranking, Highlighted().checksum);
}

// One run of the screen; the object lives only for the call to RunMusicSelect.
class Screen {
 public:
  Screen(int mode, const char* caption) : mode_(mode), caption_(caption) {}
  MusicSelectResult Run();

 private:
  // kNone keeps the loop going. Every other value ends it, and Run maps that value to a
  // MusicSelectResult.
  enum Result { kNone, kChosen, kEsc, kF1, kF2 };

  // The jukebox list ends at count-1. The song list ends at g_visibleCount, one past the last
  // chart, for the extra row. With no jukeboxes this is -1, and moves do nothing.
  int Last() const { return g_select.pickingJukebox ? g_jukeboxCount - 1 : g_visibleCount; }
  // Returns a reference into g_select, so a move made here is still there the next time the screen
  // runs.
  int32_t& Cursor() { return g_select.pickingJukebox ? g_select.jukeboxCursor : g_select.songCursor; }
  void MoveTo(int position);
  void Step(int delta);
  void HandleKeys();
  void Confirm();
  void KeepCursorInView();
  void Draw();
  void DrawJukeboxes();
  void DrawSongs();
  void DrawChartInfo(const SongEntry& e);
  void DrawRanking();
  void DrawOptions();
  // Option keys and the option panel belong to free play only, and not to the Listen style.
  bool OptionKeysOn() const { return mode_ == kSelectFree && g_settings.STYLE != kStyleListen; }

  int mode_;
  const char* caption_;
  // The first list position shown; the list holds kSelectListRows rows.
  int top_ = 0;
  Result result_ = kNone;
  bool redraw_ = true;
  bool quit_ = false;
  // The time of the last cursor step, or -1 when there is nothing to repeat.
  int64_t repeatRef_ = -1;
  // The latch starts held, so the key that opened the screen does nothing until it is let go.
  KeyLatch latch_ = MakeLatch();
};

// It plays the cursor sound and decodes the chart even when the clamped position is the same as
// before.
void Screen::MoveTo(int position) {
  const int last = Last();
  if (last < 0) return;
  Cursor() = std::clamp(position, 0, last);
  PlaySample(kSelectCursorSlot);
  if (!g_select.pickingJukebox) DecodeHighlighted();
  redraw_ = true;
}

// It wraps at the ends. With five charts, Last() is 5: Up at 0 goes to 5, and Down at 5 goes to 0.
void Screen::Step(int delta) {
  const int last = Last();
  if (last < 0) return;
  int next = Cursor() + delta;
  if (next < 0) next = last;
  if (next > last) next = 0;
  MoveTo(next);
}

// On the song list, this confirms the song. On the jukebox list, it opens the jukebox, scanning it
// first if it is not the loaded one.
void Screen::Confirm() {
  if (!g_select.pickingJukebox) {
    PlaySample(kSelectCheckSlot);
    result_ = kChosen;
    return;
  }
  if (g_jukeboxCount <= 0) return;
  // A jukebox that is already loaded is not scanned again.
  if (g_select.jukeboxCursor != g_loadedJukebox) {
    const int index = g_select.jukeboxCursor;
    ScanProgressScreen progress(g_jukeboxes[index].name);
    ScanJukebox(index, RecordPlaceFromSettings(), g_settings.FILTER, g_settings.FILTER2, g_settings.SORT,
                [&progress](int scanned, const std::string& folder) { return progress.Report(scanned, folder); });
    // A quit message during the scan ends the screen with kSelectQuit.
    if (progress.Quit()) {
      quit_ = true;
      return;
    }
    // The progress screen drew over the background slot, so the select picture is loaded into it
    // again.
    if (progress.Shown()) LoadSkinPicture(kBackgroundSlot, kSkinSelect);
    // The new list can be shorter than the old one: the cursor is clipped to it, and the view goes
    // back to the top when the cursor fits in the first page.
    g_select.songCursor = std::min(g_select.songCursor, g_visibleCount);
    DecodeHighlighted();
    if (g_select.songCursor < kSelectListRows) top_ = 0;
  }
  redraw_ = true;
  // A jukebox-only screen ends here. Otherwise it switches to the song list and keeps running.
  if (mode_ == kSelectJukebox) {
    PlaySample(kSelectCheckSlot);
    result_ = kChosen;
  } else {
    PlaySample(kSelectCursorSlot);
    g_select.pickingJukebox = 0;
  }
}

void Screen::HandleKeys() {
  latch_.Update();
  // Once every key is up, a new hold of a cursor key starts with an immediate step.
  if (latch_.Free()) repeatRef_ = -1;
  const int64_t now = MilliTime();
  // A cursor key moves at once, then again every 100 ms while it is held.
  auto cursorKey = [&](int delta) {
    if (latch_.Free()) {
      latch_.Hold();
      Step(delta);
      repeatRef_ = now;
    } else if (repeatRef_ >= 0 && now - repeatRef_ > kRepeatMs) {
      Step(delta);
      repeatRef_ = now;
    }
  };
  // Up and Left share one action, as do Down and Right. The cursor keys are checked before the
  // latch test below, so they can repeat while held.
  if (MenuKeyDown(VK_UP) || MenuKeyDown(VK_LEFT)) return cursorKey(-1);
  if (MenuKeyDown(VK_DOWN) || MenuKeyDown(VK_RIGHT)) return cursorKey(1);
  const bool free = latch_.Free();
  // Every other key acts once per press: only when the latch is free and one of its keys is down.
  if (!latch_.AnyDown() || !free) return;
  // The latch is held before the key is identified, so a key that does nothing in this mode still
  // uses up the press.
  latch_.Hold();
  if (MenuKeyDown(VK_PRIOR)) return MoveTo(Cursor() - kPageStep);
  if (MenuKeyDown(VK_NEXT)) return MoveTo(Cursor() + kPageStep);
  if (MenuKeyDown(VK_HOME)) return MoveTo(0);
  if (MenuKeyDown(VK_END)) return MoveTo(Last());
  if (MenuKeyDown(VK_SPACE) || MenuKeyDown(VK_RETURN)) return Confirm();
  if (MenuKeyDown(VK_ESCAPE)) {
    result_ = kEsc;
    return;
  }
  if (MenuKeyDown(VK_F1)) {
    if (mode_ == kSelectFree) result_ = kF1;
    return;
  }
  // F2, since the virtual-key codes for F1 to F12 are consecutive.
  if (MenuKeyDown(VK_F1 + 1)) {
    if (mode_ == kSelectFree) result_ = kF2;
    return;
  }
  // Tab switches between the lists, but it returns to the songs only when a jukebox is loaded; in
  // jukebox-only mode it does nothing.
  if (MenuKeyDown(VK_TAB)) {
    if (mode_ == kSelectJukebox) return;
    if (!g_select.pickingJukebox) {
      g_select.pickingJukebox = 1;
    } else if (g_loadedJukebox != kNoJukebox) {
      g_select.pickingJukebox = 0;
    }
    redraw_ = true;
    return;
  }
  // Only the first option key found down acts, and Shift is passed along so that 'O' can step
  // backwards.
  if (!OptionKeysOn()) return;
  static const int kOptionKeys[] = {'L', 'G', 'S', VK_OEM_PERIOD, VK_OEM_COMMA, 'O', 'V', 'A', 'P',
                                    'J', 'K', 'W', 'F', 'M', 'T', 'B', 'R', VK_DELETE};
  for (int vk : kOptionKeys) {
    if (!MenuKeyDown(vk)) continue;
    if (ApplyOptionKey(vk, MenuKeyDown(VK_SHIFT))) {
      PlaySample(kSelectModeSlot);
      redraw_ = true;
    }
    return;
  }
}

// When the cursor moves above the view, that row becomes the top. When it moves below, the view
// scrolls so the cursor sits on the last visible row.
void Screen::KeepCursorInView() {
  const int cursor = Cursor();
  const int before = top_;
  if (cursor < top_) top_ = cursor;
  if (cursor > top_ + kSelectListRows - 1) top_ = cursor - (kSelectListRows - 1);
  if (top_ != before) redraw_ = true;
}

MusicSelectResult Screen::Run() {
  LoadSkinPicture(kBackgroundSlot, kSkinSelect);
  LoadSkinPicture(kSheetSlot, kSkinFont2);
  // The lists may have changed since the last run, so both cursors are clamped; the song cursor
  // may sit on the extra row.
  g_select.songCursor = std::clamp(g_select.songCursor, 0, g_visibleCount);
  g_select.jukeboxCursor = std::clamp(g_select.jukeboxCursor, 0, std::max(g_jukeboxCount - 1, 0));
  DecodeHighlighted();
  // The Listen style forces auto play. A replay becomes normal play with the REPLAY setting turned
  // on.
  if (g_settings.STYLE == kStyleListen) {
    g_run.playMode = kPlayAuto;
  } else if (g_run.playMode == kPlayReplay) {
    g_run.playMode = kPlayNormal;
    g_settings.REPLAY = 1;
  }
  PlaySample(kSelectMusicSlot);
  if (mode_ == kSelectJukebox) g_select.pickingJukebox = 1;

  for (;;) {
    // A quit message is checked before keys are handled, and the select music stops on the way
    // out.
    if (!MenuPump()) quit_ = true;
    if (!quit_) HandleKeys();
    if (quit_) {
      StopSample(kSelectMusicSlot);
      return kSelectQuit;
    }
    KeepCursorInView();
    // Confirming when there are no charts is cancelled, and the screen stays open.
    if (result_ == kChosen && !g_select.pickingJukebox && g_visibleCount == 0) result_ = kNone;  // NO MUSIC
    if (result_ != kNone) break;
    if (redraw_) {
      Draw();
      redraw_ = false;
    }
    // Every pass shows a frame: the frame's pace is what keeps the loop from spinning.
    PresentFrame();
    // The select music is restarted whenever it ends, so it loops while the screen is open.
    if (!IsSamplePlaying(kSelectMusicSlot)) PlaySample(kSelectMusicSlot);
  }
  StopSample(kSelectMusicSlot);
  switch (result_) {
    case kEsc: return kSelectBack;
    case kF1: return kSelectOptions;
    case kF2: return kSelectSystem;
    default: break;
  }
  // The extra row picks a random visible song and decodes its block, just as a highlighted chart
  // would have been decoded.
  if (mode_ != kSelectJukebox) {
    if (OnChart()) {
      g_run.selectedSong = g_visible[g_select.songCursor];
    } else {
      g_run.selectedSong = RandomVisibleSong(Random());
      DecodeSongBlock(g_songTable[g_run.selectedSong].ranking, g_songTable[g_run.selectedSong].checksum);
    }
  }
  // The chart's own loading screen in free play; the wipe for the others.
  const bool loading = mode_ == kSelectFree && !g_run.puzzleFlag;
  // Free play outside puzzle mode shows the song's loading screen; other modes show the wipe.
  // Either one returning 0 means quit.
  const int shown = loading ? RunSongLoading(g_run.selectedSong) : RunWipe();
  return shown ? kSelectChosen : kSelectQuit;
}

// ------------------------------------------------------------------ drawing

uint32_t Colour(int which) { return g_skin.colours[which]; }

void Screen::Draw() {
  DrawFullSlot(kBackgroundSlot);
  DrawLargeText(46, 15, caption_, 0);
  if (mode_ == kSelectFree) {
    DrawSmallText(280, 15, "F1  : OPTION");
    DrawSmallText(280, 25, "F2  : SYSTEM");
    DrawSmallText(280, 35, "DEL : DEFAULT");
  }
  // The cursor bar is drawn at the cursor's row within the view, which KeepCursorInView keeps
  // between 0 and kSelectListRows-1.
  DrawSlotKeyed(kListX, kListY + kRowHeight * (Cursor() - top_), g_font2SheetRects[kCursorBar], kSheetSlot);
  if (g_select.pickingJukebox) {
    DrawJukeboxes();
  } else {
    DrawSongs();
  }
  if (OptionKeysOn()) DrawOptions();
}

void Screen::DrawJukeboxes() {
  const uint32_t colour = Colour(kSkinComColour);
  DrawShadowText(48, 80, 369, "Jukebox", 24, colour, 0, 2);
  // The highlighted jukebox's name is drawn large and centred, but only when there are jukebox
  // entries.
  if (g_jukeboxCount > 0) DrawShadowText(48, 112, 369, g_jukeboxes[g_select.jukeboxCursor].name.c_str(), 64, colour, 1, 4);
  DrawSmallText(kListX, 10, "SELECT JUKEBOX");
  for (int row = 0; row < kSelectListRows && top_ + row < g_jukeboxCount; ++row) {
    DrawFittedText(kListX, kListY + kRowHeight * row, kListWidth, g_jukeboxes[top_ + row].name.c_str(),
                   kListFontHeight, colour, g_settings.SFONT, 0, -1);
  }
}

void Screen::DrawSongs() {
  const SongEntry& e = Highlighted();
  const uint32_t text = Colour(kSkinFontColour);
  // A BPM of 0 is not shown. A negative BPM is shown by its size with "(?)": -150 shows as "BPM
  // 150(?)".
  if (e.bpm != 0.0f) {
    char bpm[32];
    const int tempo = static_cast<int>(e.bpm < 0 ? -e.bpm : e.bpm);
    std::snprintf(bpm, sizeof bpm, e.bpm < 0 ? "BPM %d(?)" : "BPM %d", tempo);
    DrawShadowText(324, 80, 93, bpm, 24, text, 2, 2);
  }
  DrawShadowText(48, 80, 276, e.genre.c_str(), 24, text, 0, 2);
  DrawShadowText(48, 112, 369, ShownTitle(e), 64, text, 1, 4);
  DrawShadowText(48, 184, 369, e.artist.c_str(), 24, text, 2, 2);
  const std::string jukebox =
      g_loadedJukebox >= 0 && g_loadedJukebox < g_jukeboxCount ? g_jukeboxes[g_loadedJukebox].name : "";
  DrawSmallText(kListX, 10, ("JUKEBOX : " + jukebox).c_str());
  char place[48];
  if (OnChart()) {
    std::snprintf(place, sizeof place, "tab:JUKE  %d/%d", g_select.songCursor + 1, g_visibleCount);
  } else {
    std::snprintf(place, sizeof place, "tab:JUKE");
  }
  DrawSmallText(460, 464, place);
  // The loop runs to position g_visibleCount, so the extra row is drawn too, in the COM colour.
  // Charts with a ranked score are drawn in the clear colour.
  for (int row = 0; row < kSelectListRows && top_ + row <= g_visibleCount; ++row) {
    const int position = top_ + row;
    const SongEntry& s = g_songTable[g_visible[position]];
    const uint32_t colour = position == g_visibleCount ? Colour(kSkinComColour)
                            : HasRankedScore(s)        ? Colour(kSkinClearColour)
                                                       : text;
    DrawFittedText(kListX, kListY + kRowHeight * row, kListWidth, ShownTitle(s), kListFontHeight, colour,
                   g_settings.SFONT, 0, -1);
  }
  // Chart details are not drawn when the player is negative.
  if (e.player < 0) return;
  DrawChartInfo(e);
  // The ranking is shown only in free play, and only when its first entry has a score.
  if (mode_ == kSelectFree && g_ranking[0].score != 0) DrawRanking();
}

void Screen::DrawChartInfo(const SongEntry& e) {
  auto picture = [](int x, int y, int n) {
    if (n >= 0 && n < kFont2SheetEntries) DrawSlotKeyed(x, y, g_font2SheetRects[n], kSheetSlot);
  };
  picture(32, 224, kLevelLabel);
  if (e.playLevel == 0) {
    picture(158, 224, kLevelZero);
  } else {
    // Levels 1 to 2 use the first star picture, 3 to 4 the second, 5 to 6 the third, and 7 and up
    // the fourth.
    const int star = e.playLevel < 3 ? 0 : e.playLevel < 5 ? 1 : e.playLevel < 7 ? 2 : 3;
    // Up to level 10, stars are 25 pixels apart; above that, 13. Level 12 draws fourth-picture
    // stars at x 158 to 301, and stars stop at the screen's edge.
    const int gap = e.playLevel <= 10 ? 25 : 13;
    for (int k = 0; k < e.playLevel && 158 + gap * k < kScreenW; ++k) picture(158 + gap * k, 224, kLevelStarFirst + star);
  }
  picture(32, 254, kJudgeLabel);
  if (e.judgeRank >= 0 && e.judgeRank <= 3) picture(184, 254, kJudgeHardest - e.judgeRank);
  if (e.player >= 1 && e.player <= 4) picture(32, 285, kPlayerBase + e.player);
  // Each of these fields picks one of two pictures (the BGA kind one of three) that sit side by
  // side on the sheet; other values draw nothing.
  if (e.hasMidi <= 1) picture(99, 285, kMidiBase + e.hasMidi);
  if (e.bgmSounds <= 1) picture(166, 285, kBgmBase + e.bgmSounds);
  if (e.keySounds <= 1) picture(233, 285, kKeySoundBase + e.keySounds);
  if (e.bgaKind <= 2) picture(300, 285, kBgaBase + e.bgaKind);
  if (e.sevenKey <= 1) picture(367, 285, kKeysBase + e.sevenKey);
}

void Screen::DrawRanking() {
  DrawSmallText(204, 340, "  NAME  SCORE  EXP R MODE");
  for (int k = 0; k < kRankEntries; ++k) {
    const RankEntry& r = g_ranking[k];
    if (r.score == 0) continue;
    char line[64];
    // Each line holds the rank, a four-letter name, the score, the EX score, the grade, then the
    // style, a dash, and the speed, object and view letters.
    std::snprintf(line, sizeof line, "%1d %c%c%c%c %6d %4d %c %c-%c%c%c", k + 1, r.name[0], r.name[1], r.name[2],
                  r.name[3], r.score, r.exScore, LetterOf(kGradeLetters, 7, r.grade), LetterOf(kStyleLetters, 7, r.style),
                  SpeedLetter(r.speed), LetterOf(kObjectLetters, 13, r.object), LetterOf(kViewLetters, 5, r.view));
    DrawSmallText(204, 358 + 12 * k, line);
  }
}

void Screen::DrawOptions() {
  const Settings& s = g_settings;
  // The lowercase first letter of each row label marks the key that changes that option.
  static const char* const kNoteForms[2] = {"HALF", "SEPRATE"};
  static const char* const kGauges[3] = {"GROOVE", "SURVIVAL", "HISCORE"};
  static const char* const kViews[5] = {"normal", "HIDDEN", "INVISIBL", "SUDDEN", "MIDDLE"};
  static const char* const kAutoplay[3] = {"off", "ALL", "EFFECT"};
  static const char* const kOffOn[2] = {"off", "ON"};
  static const char* const kTwoPlay[5] = {"normal", "DOUBLE", "2PLAY", "1PONLY", "2PONLY"};
  auto name = [](const char* const* names, int count, int value) { return value >= 0 && value < count ? names[value] : "?"; };
  const char* rows[9][2] = {
      {"lINEFORM", name(kNoteForms, 2, s.NOTEFORM)},
      {"gAUGE", name(kGauges, 3, s.GAUGE)},
      {"sPEED", SpeedName(s.SPEED)},
      {s.OBJECT > 6 ? "o-EFFECT" : "oBJECT", ObjectName(s.OBJECT)},
      {"vIEW", name(kViews, 5, s.VIEW)},
      {"aUTOPLAY", name(kAutoplay, 3, s.AUTOPLAY)},
      {"rEPLAY", name(kOffOn, 2, s.REPLAY)},
      {"tWOPLAY", name(kTwoPlay, 5, s.PLAY2)},
      {"bATTLE", name(kOffOn, 2, s.BATTLE)},
  };
  DrawSmallText(32, 340, "PLAY OPTION");
  for (int k = 0; k < 9; ++k) {
    DrawSmallText(32, 358 + 12 * k, rows[k][0]);
    DrawSmallText(113, 358 + 12 * k, rows[k][1]);
  }
  const PlayFlags& f = g_playFlags;
  // A play flag's name is shown only while the flag is on.
  const struct {
    uint8_t on;
    const char* name;
    int x, y;
  } flags[6] = {{f.perfect, "perfect", 199, 458}, {f.jet, "jet", 199, 469},     {f.switchLanes, "switch", 271, 458},
                {f.shake, "shake", 271, 469},     {f.focus, "focus", 343, 458}, {f.misspitch, "misspitch", 343, 469}};
  for (const auto& flag : flags) {
    if (flag.on) DrawSmallText(flag.x, flag.y, flag.name);
  }
}

}  // namespace

// Puts the next run back on the jukebox list with both cursors at 0.
void ResetMusicSelect() {
  g_select = MusicSelectState{};
  g_select.pickingJukebox = 1;
}

// Shows the song list, with the jukebox cursor on the loaded jukebox, or on 0 when none is loaded.
void OpenLoadedJukebox() {
  g_select.pickingJukebox = 0;
  g_select.jukeboxCursor = g_loadedJukebox == kNoJukebox ? 0 : g_loadedJukebox;
}

MusicSelectResult RunMusicSelect(int mode, const char* caption) { return Screen(mode, caption).Run(); }

const char* SpeedName(int speed) { return speed >= 0 && speed < 17 ? kSpeedNames[speed] : "?"; }
const char* ObjectName(int object) { return object >= 0 && object < 13 ? kObjectNames[object] : "?"; }

// Returns true for each key it handles, after changing the option; any other key returns false and
// changes nothing.
bool ApplyOptionKey(int vk, bool shift) {
  Settings& s = g_settings;
  PlayFlags& f = g_playFlags;
  // cycle wraps to 0 after count-1 and also resets a negative value to 0: GAUGE 2 goes to 0.
  auto cycle = [](int8_t& v, int count) { v = static_cast<int8_t>(v + 1 >= count || v < 0 ? 0 : v + 1); };
  auto toggle = [](uint8_t& v) { v = v ? 0 : 1; };
  switch (vk) {
    case 'L': s.NOTEFORM = s.NOTEFORM ? 0 : 1; return true;
    case 'G': cycle(s.GAUGE, 3); return true;
    // Forward steps: 7 goes to 10, and 16 goes to 0.
    case 'S':
    case VK_OEM_PERIOD:
      // Speeds 8 and 9 have no name: they are stepped over.
      s.SPEED = static_cast<int8_t>(s.SPEED + 1 == 8 ? 10 : s.SPEED + 1 > 16 ? 0 : s.SPEED + 1);
      return true;
    // Backward steps: 10 goes to 7, and 0 goes to 16.
    case VK_OEM_COMMA:
      s.SPEED = static_cast<int8_t>(s.SPEED - 1 == 9 ? 7 : s.SPEED - 1 < 0 ? 16 : s.SPEED - 1);
      return true;
    case 'O':
      if (shift) {
        // Shift+O steps backwards, from 0 to 12.
        s.OBJECT = static_cast<int8_t>(s.OBJECT - 1 < 0 ? 12 : s.OBJECT - 1);
      } else {
        cycle(s.OBJECT, 13);
      }
      return true;
    case 'V': cycle(s.VIEW, 5); return true;
    case 'A': cycle(s.AUTOPLAY, 3); return true;
    case 'P': toggle(f.perfect); return true;
    case 'J': toggle(f.jet); return true;
    case 'K': toggle(f.shake); return true;
    case 'W': toggle(f.switchLanes); return true;
    case 'F': toggle(f.focus); return true;
    case 'M': toggle(f.misspitch); return true;
    case 'T': cycle(s.PLAY2, 5); return true;
    case 'B': s.BATTLE = s.BATTLE ? 0 : 1; return true;
    case 'R': s.REPLAY = s.REPLAY ? 0 : 1; return true;
    // Delete returns speed, object, view, replay, twoplay, battle, autoplay and the play flags to
    // 0; NOTEFORM and GAUGE keep their values.
    case VK_DELETE:
      s.SPEED = s.OBJECT = s.VIEW = s.REPLAY = s.PLAY2 = s.BATTLE = s.AUTOPLAY = 0;
      f.perfect = f.jet = f.shake = f.switchLanes = f.focus = f.misspitch = 0;
      return true;
    default:
      return false;
  }
}
