// Every module back to the state the program starts in.
#pragma once

// Composes the reset of each module, lowest layer first: clocks, the line
// buffer and the generator; settings, the timing offset and skins, display,
// pictures, font tables, sound and MIDI, joypads; the chart and its options;
// rankings, song tables and the song list; the run state, play flags and the last load's
// texts; the play skin table and the play screen's frame and BGA memory; the
// cursors of the title and the music select.
// Tests and tools call it to start from nothing, whatever ran before.
void ResetProgramState();
