// The state of the chart being played: cursors and tempo of the timeline,
// the on-screen object tables, the lanes' input and judgement state, and each
// player's counts, combo, score and gauge. Owned by the play engine, read by
// the renderers and the result screens.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/chart.h"

constexpr int kNoteObjects = 600;
constexpr int kSecondaryObjects = 600;
constexpr int kBarLines = 20;
constexpr int kScanEffects = 100;
constexpr int kReplayPresses = 2000;
constexpr int kPlayers = 2;
// Tick times kept for the judgement offset: enough for 99 ms at any tempo
// below about 12000 beats a minute (beyond, the offset is cut to this many
// ticks).
constexpr int kTickHistory = 4096;

// Object positions: a note enters at -384 and stands on the judgement line at
// 384 exactly when the play cursor reaches its time.
constexpr int32_t kSpawnPosition = -384;
constexpr int32_t kLinePosition = 384;
constexpr int32_t kMissPosition = 401;    // 16 past the line: an unplayed note is missed
constexpr int32_t kObjectEndPosition = 768;
constexpr int32_t kCandidateWindow = 16;  // a press looks this far for its note

// Note object states: the phase in the low two bits, the kind above it.
constexpr int32_t kPhaseApproaching = 1;
constexpr int32_t kPhasePassed = 2;
constexpr int32_t kStateJudged = 4;
constexpr int32_t kStateHit = 8;
constexpr int32_t kStateAutoScratch = 0x10;
constexpr int32_t kStateSoundOnly = 0x20;
constexpr int32_t kStateInvisible = 0x40;

// Judgements as the counts, the replay record and the result report them.
enum Judgement : int8_t {
  kJudgeNone = 0,
  kJudgeCool = 1,
  kJudgeGreat = 2,
  kJudgeGood = 3,
  kJudgeBad = 4,
  kJudgeMiss = 5,
};

// The first frames of the judgement pictures on the font sheet.
constexpr int16_t kJudgementPicture[6] = {0, 0, 4, 8, 12, 16};
constexpr int16_t kAutoPlayLabel = 122;
constexpr int16_t kReplayLabel = 123;
constexpr uint16_t kNoImage = 0xFFFF;
constexpr uint16_t kNoImageAfterSwitch = 0xFFFE;

struct NoteObject {
  int32_t state;  // 0 free
  int32_t lane;
  int32_t position;
  int32_t sample;  // sound slot
  int32_t sprite;  // 0 white key, 1 black key, 2 scratch
  int32_t absTick;  // the note's time, ticks from measure 0
};

struct SecondaryObject {
  int32_t value;  // a judgement 1..5 (+6 once it has sounded); 0 or less free
  int32_t lane;
  int32_t position;
  int32_t sprite;
};

struct BarLine {
  int32_t active;
  int32_t position;
};

struct ScanEffect {
  int32_t active;
  int32_t lane;
  int32_t position;
  int32_t type;
};

struct PlayCursor {
  int32_t measure;
  int32_t tick;
  int32_t lengthIndex;  // into the chart's measure-length list
};

struct LaneState {
  int32_t nextNote;     // the next chart note to enter the screen
  int32_t judgeCursor;  // the next note to reach the line
  int32_t replayNext;   // the next recorded press to show
  uint8_t pending;      // the press sound is the next note's (past the boundary)
  int32_t boundary;     // absolute tick of the midpoint to the next note
  int16_t keyState;     // 0 up, 1 held, 2 held on the second scratch key
  // The key beam: 10 on every tick the key is held, then down by one every
  // 10 ms of the animation ticker once it is released.
  int16_t lightTimer;
  int16_t hitFlash;
  int16_t hitTimer;
  uint8_t greatMark;
  int16_t holdCounter;
};

struct PlayerState {
  int32_t notes;  // notes to play
  int32_t cool, great, good, bad, miss;
  int32_t combo;
  int32_t maxCombo;
  int32_t score;
  float gauge;
  int8_t missShield;
  // The judgement picture: phase 0 hidden, 1..4 its frames, 10 a fixed label;
  // the timer is its age in 10-ms steps of the animation ticker.
  int16_t messagePhase;
  int16_t messageImage;
  int16_t messageTimer;
  int32_t shownScore;   // counts up towards the score
  int8_t shownGauge;    // segments shown, moving one a ticker pass towards the target
  int8_t gaugeTarget;   // the segments the gauge fills, set by the play screen
};

// One recorded press of the replay record.
struct ReplayPress {
  int16_t measure;
  int16_t tick;
  int8_t judgement;
};

// Every new press of the play, for the result report.
struct PressReport {
  uint64_t timeUs;      // the press's own time
  int32_t lane;
  int32_t absTick;      // the tick it was judged at
  int8_t judgement;     // 0 nothing counted
  int32_t noteAbsTick;  // the note it found, -1 none
  int32_t distance;     // |position - 384| of that note, -1 none
};

struct PlayState {
  PlayCursor play;
  PlayCursor spawn;
  int32_t absTick;  // ticks from measure 0 to the play cursor, 0 before it

  double tempo;
  double ticksPerSecond;
  double msPerTick;
  double divisor;  // sub-ticks per tick, from the scroll speed
  int32_t scrollPhase;
  int32_t animCounter;
  int32_t animPhase;
  int32_t randomSpeed;          // SPEED 11: the speed index of the measure (0..5)
  int32_t previousRandomSpeed;  // the one before the last change
  int32_t speedFlash;           // 128 at a change, counted down by the play screen

  int32_t bgmCursor;
  int32_t baseCursor;
  int32_t layerCursor;
  int32_t poorCursor;
  int32_t tempoCursor;
  uint16_t baseImage, layerImage, poorImage;
  uint8_t baseDefined, layerDefined, poorDefined;
  int16_t poorTrigger;

  NoteObject notes[kNoteObjects];
  SecondaryObject secondary[kSecondaryObjects];
  BarLine bars[kBarLines];
  ScanEffect scanEffects[kScanEffects];
  LaneState lanes[kLaneCount];
  PlayerState players[kPlayers];
  ReplayPress replay[kLaneCount][kReplayPresses];

  uint8_t scratchOnLeft[kPlayers];  // EFFECTPOS: "L" for the player
  uint8_t firstFrameDrawn;
  uint8_t countStep;  // the animation ticker's every-second-step toggle
  uint8_t hacked;         // an anti-tamper check tripped
  int32_t courseTotalScore;

  // Exact time: the clock time (microseconds) of the last tick run and of
  // the next one, ticks run since the pre-roll, and when the play cursor
  // reached measure 0 tick 0.
  double lastTickUs;
  double nextTickUs;
  int64_t ticksRun;
  double measure0Us;
  uint64_t startUs;  // the clock when the loop began

  // The judgement offset (microseconds, from the setting at set-up): a press
  // at time t is judged where the play stood at t - offset. The clock times
  // of the ticks run since the clock started (a ring, the oldest overwritten)
  // tell where that was.
  double judgeOffsetUs;
  double tickTimes[kTickHistory];
  int64_t tickTimesCount;

  // Anti-tamper shadows.
  uint32_t scoreShadow[kPlayers];
};

extern PlayState g_play;
extern std::vector<PressReport> g_pressReports;

// The player a lane scores for: the second on lanes 9.. unless one player
// plays both sides.
inline int PlayerOfLane(int lane, bool doublePlay) { return lane >= 9 && !doublePlay ? 1 : 0; }

// The beat clock of VIEW 2 ("INVISIBL") and of the scan notes' blink: the
// play cursor's tick within its beat (0..47).
inline int32_t InvisibleNoteTimer(const PlayState& s) { return s.play.tick % 48; }

// The sprite of a lane's notes: 0 white key, 1 black key, 2 scratch, -1 none
// (lanes 6 and 15).
int LaneSprite(int lane);

// Everything zero: the start of the program.
void ResetPlayState();
