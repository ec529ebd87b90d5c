// The song result: after a play, each player's counts, maximum combo, EX
// score, score and grade fly in; a free-play result that makes the chart's
// top five takes a four-character name and is written to the chart's record;
// Tab held as the screen ends plays the chart again.
//
// The record is safe whatever happens during the name entry: the ranking
// decision only checks that the record could be written, and the file is
// replaced (whole, through a temporary file) once the name has been entered.
// A result that does not rank, fails, or is left by the quit message writes
// nothing at all.
#pragma once

#include <cstdint>
#include <string>

#include "chart/song_entry.h"
#include "play/play_state.h"

// ResultKind: what the result screen follows.
enum ResultKind : int8_t {
  kResultCourseStage = 0,  // no ranking and no "play again"
  kResultFreePlay = 1,
  kResultPuzzle = 2,
};

// What the song result returns.
enum ResultEnd : int32_t {
  kResultQuit = 0,       // the quit message came
  kResultDone = 1,
  kResultPlayAgain = 2,  // Tab was down as the screen ended
};

// Grades 0 (S) to 5 (E); 6 (F) a failed play.
constexpr int kGradeS = 0;
constexpr int kGradeFailed = 6;
constexpr int kNameLength = 4;
constexpr int kResultRows = 8;
constexpr int kNotRanked = 5;

// The grade of a song result: F when failed; S when every note was COOL or
// GREAT; else by the score (doubled with IGNORECOOL): above 170000 A, 150000
// B, 130000 C, 110000 D, else E.
int SongGrade(const PlayerState& player, bool failed, bool ignoreCool);
// The grade of a player of the play just ended, by the GAUGE and IGNORECOOL
// settings.
int PlayerGrade(int player);

// Whether the settings and the play let a free-play result rank at all:
// IGNOREMISS and IGNORECOOL off, no automatic scratch, RANKING on, OBJECT
// neither 5 nor 11, TEMPO 0, 2PLAY below 3, GAUGELEVEL 0 and BATTLE off.
bool RankingSettingsAllow();

// The name being entered: four characters (a space is empty) and the cursor.
struct NameEntry {
  char name[kNameLength];
  int8_t cursor;  // 0..4
};

// The name the entry starts with: the leading digits and capitals of
// DEFNAME, up to the first other character or "*", the cursor after them.
NameEntry InitialName(const char defaultName[kNameLength]);
// One key of the name entry: Enter ends it when the name is not empty (true
// is returned); Space or Right moves the cursor on over a space, Backspace or
// Left back, blanking that character; 0-9 and A-Z write at the cursor and
// move it on (nothing at the end). Other keys do nothing.
bool NameEntryKey(NameEntry& entry, int vk);

// One player's part of the screen.
struct ResultBoard {
  uint8_t shown;
  int8_t grade;
  int32_t values[kResultRows];  // total notes, COOL, GREAT, GOOD, BAD, MISS, max combo, EX score
  int32_t score;
  int32_t labelY[kResultRows];   // where the row labels are now
  int32_t numberX[kResultRows];  // where the numbers are now
  int32_t slide;                 // the score and grade: x distance from their places
};

// The state of the song result screen.
struct SongResult {
  int8_t kind;       // ResultKind
  int8_t state;      // 0 showing, 1 entering a name, 2 done
  int8_t position;   // the ranking place 0..4, 5 not ranked
  NameEntry entry;
  int8_t blink;      // 0..50, the name cursor shows above 25
  uint8_t settled;   // the score and grade have come to rest
  uint8_t playAgain;
  ResultBoard boards[kPlayers];
  std::string recordName;  // the record the name entry will write
  std::string recordProblem;  // why a ranking result cannot be recorded, if so
};

extern SongResult g_songResult;
// Once a play is found tampered with, no record is written for the rest of
// the run.
extern uint8_t g_recordsLocked;

// The screen, for `entry` (the chart just played, its record decoded into
// the working table): returns kResultQuit, kResultDone or kResultPlayAgain.
// A written record also replaces the entry's `ranking` block, so a list that
// shows the entry shows the new ranking.
int RunSongResult(ResultKind kind, SongEntry& entry);

// The steps RunSongResult is made of, for tests.
// Fills the boards from the play state (both players on a two-player chart)
// and the name from DEFNAME; state 0 with the fly-in at its start.
void BeginSongResult(ResultKind kind);
// One 12 ms step: the presses taken so far act, in order, then the
// animation advances.
void SongResultStep(SongEntry& entry);
// One key press.
void SongResultKey(SongEntry& entry, int vk);
// Draws the screen into the back buffer.
void DrawSongResult();
// The end of the display: everything at its place, the ranking decided.
void DecideRanking(const SongEntry& entry);
// State 2: a ranked result goes into the working table and the record.
void RecordSongResult(SongEntry& entry);

// Back to the start state.
void ResetResultScreen();
