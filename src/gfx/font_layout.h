// Where every picture lies on the two font sheets.
//
// The skins supply only the sheets; the rectangles are fixed here, so a sheet
// must follow this layout (render/play_skin_layout.txt describes each sheet):
// - the first font sheet ("font.pic", slot 3): 266 rectangles built by rules;
// - the second font sheet ("font2.pic", slot 1 on the menu screens): 101
//   rectangles, plus the three tiles of the tiled BGA.
#pragma once

#include "gfx/display.h"

constexpr int kFontSheetEntries = 266;
constexpr int kFont2SheetEntries = 101;
constexpr int kTileRects = 3;

extern Rect g_fontSheetRects[kFontSheetEntries];
extern Rect g_font2SheetRects[kFont2SheetEntries];
extern Rect g_tileRects[kTileRects];  // tiles 1, 2 and 3 of the composition picture

// Fills both font sheet tables and the tile rectangles.
void BuildFontLayouts();
// Back to the start state: every table zero.
void ResetFontLayouts();
