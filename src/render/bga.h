// The background animation (BGA) of the play screen and the pictures behind
// the lanes.
//
// The timeline keeps the base and layer picture numbers; here they (or the
// poor picture for a while after a BAD or MISS) are composed into the 256 x
// 256 composition surface (slot 265: the base, then the layer with black
// transparent) whenever the pair changes, and the composition is put on the
// screen as the BGA option asks: in a frame of 256, 300 or 192 pixels beside
// the lanes, tiled, stretched to the whole screen (FULL, or FULL2's middle
// band), or between the listen picture's side strips; BGA STAGE shows the
// stage picture instead. Without chart pictures the play background
// (BACKGROUND) is drawn.
#pragma once

#include <cstdint>

// A picture of the BGA channels: a #BMP image number, or with `cut` a #BGA
// cut of one; kNoPicture or kEmptyPicture (black).
struct BgaPicture {
  int32_t number;
  uint8_t cut;
};
constexpr int32_t kNoPicture = -1;
constexpr int32_t kEmptyPicture = -2;

// The poor picture stays this many display steps (60 a second).
constexpr int16_t kPoorPictureSteps = 190;

struct BgaScreen {
  BgaPicture base, layer;  // this frame's pair
  BgaPicture oneAgo[2];    // the pairs of the last two frames
  BgaPicture twoAgo[2];
  uint8_t changed;         // the pair differs from two frames ago
  uint8_t poorShown;       // the poor picture was composed since the base last changed
  uint8_t backgroundLoaded;  // the play background is in slot 0
};
extern BgaScreen g_bgaScreen;

// Back to the start of a play: no picture drawn yet, no background.
void ResetBgaScreen();

// The timeline's picture of a channel (its number and defined flag).
BgaPicture TimelinePicture(uint16_t image, uint8_t defined);

// Chooses this frame's pair (the poor picture while its trigger runs; its
// trigger moves on by `steps`) and composes it when it changed.
void ChooseBgaPictures(int32_t steps, bool withPoor);

// The BGA step of a key or scan frame: the presentation of the BGA option,
// or the play background and the in-panel BGA at (frameX, frameY). The
// in-panel picture is redrawn only when it changed, the background was
// drawn over it, or `fullRedraw`.
void DrawBga(bool fullRedraw, int32_t steps, int frameX, int frameY);

// The listen renderer's BGA: from measure 0 on, the stage picture, or the
// composition (no poor picture) stretched, tiled or between the listen
// picture's strips.
void DrawListenBga();

// The composition surface in six pieces covering the screen ("BGA TILE").
void DrawTiles(int slot);

// The in-panel BGA frame of frame size index `size` (256, 300, 192 pixels)
// for a play style (0..5), on one side, two sides or double.
struct BgaFrame {
  int16_t x, y, side;
};
BgaFrame InPanelBgaFrame(int size, int playStyle, bool doublePlay, bool twoPlayers);
