/*
 * Holds the play skin rectangles. LoadPlaySkinLayout copies a style's stored table into them,
 * capped at 72 entries; ResetPlaySkinLayout zeroes them all.
 */
#include "render/layout.h"

#include <cstring>

Rect g_playSkinRects[kPlaySkinEntries];

void LoadPlaySkinLayout(int playStyle) {
  const SkinQuad* table = StoredPlaySkinTable(playStyle);
  int count = StoredPlaySkinCount(playStyle);
  for (int i = 0; i < count && i < kPlaySkinEntries; ++i) {
    g_playSkinRects[i] = Rect{table[i].left, table[i].top, table[i].right, table[i].bottom};
  }
}

void ResetPlaySkinLayout() { std::memset(g_playSkinRects, 0, sizeof g_playSkinRects); }
