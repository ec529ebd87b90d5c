// Where every picture lies on the skin sheets.
//
// The skins supply only the sheets; the rectangles are fixed here, so a sheet
// must follow this layout (play_skin_layout.txt beside this file describes
// each sheet):
// - the first font sheet ("font.pic", slot 3): 266 rectangles built by rules;
// - the second font sheet ("font2.pic", slot 1 on the menu screens): 101
//   rectangles, plus the three tiles of the tiled BGA;
// - the play skin of the current play style (slot 1 during play): up to 72
//   rectangles copied from one of six stored tables at the start of a play.
#pragma once

#include <cstdint>

#include "gfx/display.h"

constexpr int kFontSheetEntries = 266;
constexpr int kFont2SheetEntries = 101;
constexpr int kTileRects = 3;
constexpr int kPlaySkinEntries = 72;
constexpr int kStoredPlaySkinTables = 6;  // play styles 0 to 5 (6, listen, draws no skin)

extern Rect g_fontSheetRects[kFontSheetEntries];
extern Rect g_font2SheetRects[kFont2SheetEntries];
extern Rect g_tileRects[kTileRects];  // tiles 1, 2 and 3 of the composition picture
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

// Fills both font sheet tables and the tile rectangles.
void BuildFontLayouts();
// Copies the stored table of the play style into g_playSkinRects; entries
// past the stored count keep their values. A style without a table copies
// nothing.
void LoadPlaySkinLayout(int playStyle);

// Back to the start state: every table zero.
void ResetLayoutTables();
