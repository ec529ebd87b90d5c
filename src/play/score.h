// The numbers a play produces: judgement counts, combo, score and gauge.
//
// Every change goes through here, so the rules hold after each one: the
// maximum combo follows the combo at every judgement, the gauge stays within
// 0..100 after every change, and a SURVIVAL play fails at the change that
// empties it.
#pragma once

#include <cstdint>

#include "play/play_state.h"

// The start values of a play (counts, combo, gauge) for both players.
// `continuation`: a course stage after the first.
void StartPlayerValues(bool continuation, bool autoplay);

// A press that found its note: COOL to BAD, or a MISS by the window.
void CountPress(int player, Judgement judgement);
// A press that found no note while the lane had some.
void CountEmptyMiss(int player);
// A note to play that passed the line unplayed (the miss shield may take it).
void CountMissedNote(int player);

// COOL x 200000 / N + GREAT x 100000 / N + GOOD x 50000 / N + BAD x 25000 / N,
// each term truncated on its own.
int32_t ComputeScore(const PlayerState& p);

// Whether a player passed by the gauge rule of the GAUGE setting.
bool PlayerCleared(int player);

// The anti-tamper check of the scores: false when a score was changed
// other than by the rules above (the hacked mark is set then).
bool ScoreCheckPasses();
