// The on-screen objects of a play: notes, recorded presses, bar lines and the
// scan style's effects, each carrying its own position, spawned ahead of the
// line and moved one unit per tick; and the 10-millisecond animation ticker.
#pragma once

#include <cstdint>

// Clears every table and spawn cursor, places the first bar line, and lets
// the notes of the chart's very first tick enter (they stand where the notes
// of later ticks stand when they enter, so they reach the line on time).
void ResetPlayObjects();
// Once per tick, after the judgement: notes (and recorded presses) the spawn
// cursor has reached enter at -384; a bar line at each measure start.
// `tickUs` is the tick's time (sounds of this tick start there).
void SpawnObjects();
// Once per tick, after SpawnObjects: every object moves on; notes at the line
// play themselves as their kind says; unplayed notes past it are missed.
void AdvanceObjects(double tickUs);
// The scan styles' effect at a lane (only play styles 4 and 5, lanes 0..5 of
// each side).
void SpawnScanEffect(int lane, int32_t position, int32_t judgement);
// Once per drawn frame: the animation steps due by the effect clock.
void TickAnimations();

// The sample slot a lane's press sounds right now (the note that passed the
// line last, or the next one once the cursor is past the boundary between
// them); -1 when the lane has no notes.
int PressSampleSlot(int lane);
// The absolute tick of a lane's note.
int32_t NoteAbsTick(int lane, int index);
