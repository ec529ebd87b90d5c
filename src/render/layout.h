// Where every picture lies on the play skin sheets.
//
// The play skin of the current play style (slot 1 during play): up to 72
// rectangles copied from one of six stored tables at the start of a play
// (play_skin_layout.txt beside this file describes each sheet). The font
// sheets' tables are gfx/font_layout.h.
#pragma once

#include <cstdint>

#include "gfx/display.h"
#include "gfx/font_layout.h"

constexpr int kPlaySkinEntries = 72;
constexpr int kStoredPlaySkinTables = 6;  // play styles 0 to 5 (6, listen, draws no skin)

extern Rect g_playSkinRects[kPlaySkinEntries];

// One stored rectangle: left, top, right, bottom.
struct SkinQuad {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};

// The stored table of a play style (0 to 5) and its entry count; null and 0
// for any other style.
const SkinQuad* StoredPlaySkinTable(int playStyle);
int StoredPlaySkinCount(int playStyle);

// Copies the stored table of the play style into g_playSkinRects; entries
// past the stored count keep their values. A style without a table copies
// nothing.
void LoadPlaySkinLayout(int playStyle);

// Back to the start state: every entry zero.
void ResetPlaySkinLayout();
