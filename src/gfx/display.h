// The display: the back buffer every screen draws into, the table of surface
// slots that hold skin sheets, fonts, backgrounds and BGA images, the copy
// primitives between them, and the presentation of a finished frame.
//
// Surfaces are RGB565 pixel arrays in memory. Black (0) is the colour key of
// every slot, so black pixels are transparent in keyed copies. The copies do not
// clip: a copy whose rectangles do not lie inside both surfaces draws nothing
// and reports false, which is how layout positions off the screen
// (the "JUDGE MSG OFF" row) vanish without touching memory outside a surface.
#pragma once

#include <cstdint>
#include <vector>

#include "base/surface_slots.h"

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
// The largest surface a slot may hold (a BGA picture grows its surface to the
// picture's size); larger requests fail like an out-of-memory surface would.
constexpr int32_t kMaxSurfaceSide = 8192;
constexpr int64_t kMaxSurfacePixels = int64_t{4096} * 4096;


// A rectangle with left/top inclusive and right/bottom exclusive.
struct Rect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// A pixel array: `pitch` pixels from one row to the next.
struct Surface {
  uint16_t* pixels;
  int32_t width;
  int32_t height;
  int32_t pitch;
  uint16_t colourKey;     // source colour key of keyed copies
  std::vector<uint16_t> store;  // owns `pixels` for slot surfaces
};

struct SurfaceSlot {
  Surface surface;
  int32_t loaded;  // 1 while the slot holds a live surface
  int32_t width;   // as requested from CreateSlotSurface (the BGA loader leaves these)
  int32_t height;
};

extern SurfaceSlot g_surfaceSlots[kSurfaceSlots];

// One entry of the fixed 256-colour palette.
struct PaletteEntry {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  uint8_t flags;
};
constexpr uint8_t kPaletteReservedNoCollapse = 5;

// The display options, set once by start-up before InitDisplay from the
// settings: WAIT, 3BUFFERS, USESYSMEM, FLIP and KOREAN (the font character set
// of the outline text).
struct DisplayOptions {
  int8_t wait;        // copies wait for the blitter (ours never is busy)
  int8_t buffers3;    // two back buffers in full screen where the platform allows
  int8_t useSysMem;   // slot surfaces in system memory (ours always are)
  int8_t flip;        // full screen presents with the display's refresh
  int32_t fontCharset;  // 1 (default) when KOREAN is on, 128 (Shift-JIS) otherwise
};
extern DisplayOptions g_displayOptions;

void SetDisplayOptions(int8_t wait, int8_t buffers3, int8_t useSysMem, int8_t flip, int8_t korean);

// Opens the 640 x 480 screen, windowed or full screen, and clears the slot
// table. With `use256Colours` in full screen the fixed palette is built and
// every picture is mapped to it when it is loaded. False on failure.
bool InitDisplay(int16_t use256Colours, int16_t windowed);
// Releases every loaded slot, then the screen.
void ReleaseDisplay();
bool DisplayOpen();
bool DisplayWindowed();
bool DisplayUses256Colours();

// Makes the slot a width x height surface with the given colour key; its old
// surface goes first. False (and the slot empty) when the surface cannot be made.
bool CreateSlotSurface(int slot, int width, int height, uint16_t colourKey);
// As CreateSlotSurface, but the slot's recorded width and height stay as
// they were (the BGA loader sizes its surfaces itself).
bool MakeSlotSurface(int slot, int width, int height, uint16_t colourKey);
// Frees the slot's surface and marks it empty.
void ReleaseSlotSurface(int slot);
// The slot's surface, or null when the slot is not loaded or out of range.
Surface* SlotSurface(int slot);
// The actual size of a loaded slot's surface (which the BGA loader may have
// grown past the recorded size). False when the slot holds none.
bool SlotSurfaceSize(int slot, int32_t* width, int32_t* height);
Surface* BackBuffer();

// Fills the rectangle (or the whole surface when `rect` is null) with a raw
// pixel value. False when there is no surface or the rectangle does not lie
// inside it.
bool FillRect(Surface* surface, const Rect* rect, uint16_t colour);

// The copy primitives. `source` is a rectangle of the source slot. Each is
// true when it drew, false when it drew nothing: the source slot is not
// loaded, or a rectangle does not lie inside its surface.
bool DrawSlot(int x, int y, const Rect& source, int sourceSlot);
bool DrawSlotKeyed(int x, int y, const Rect& source, int sourceSlot);
bool CopySlot(int x, int y, const Rect& source, int sourceSlot, int destSlot);
bool CopySlotKeyed(int x, int y, const Rect& source, int sourceSlot, int destSlot);
// Scales the source rectangle to (left, top)-(right, bottom) of the back buffer.
bool StretchSlot(int left, int top, int right, int bottom, const Rect& source, int sourceSlot);

// The same copies between any two surfaces (the slot versions check the
// source slot's loaded flag first).
bool BlitSurface(Surface* dest, int x, int y, const Surface* source, const Rect& rect, bool keyed);
bool StretchSurface(Surface* dest, const Rect& destRect, const Surface* source, const Rect& rect);

// Shows the back buffer: windowed never faster than one frame per 6 ms; full
// screen with the display's refresh when FLIP is on, at once otherwise.
void PresentFrame();
// Shows the back buffer at once, for a loop that paces its own frames.
void PresentFrameNow();
// After the game becomes active again. Our surfaces live in memory and are
// never lost, so every slot keeps its pixels; the next frame redraws the screen.
void RestoreSurfaces();
// Frames per second over the last completed second; 0 during the first.
int FrameRate();

// The fixed palette of the 256-colour mode.
void BuildFixedPalette(PaletteEntry out[256]);
// A colour as the 256-colour screen would show it (the nearest palette entry);
// the colour itself when the display is not in that mode.
uint16_t MapDisplayColour(uint16_t rgb565);

constexpr uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// The same for a colour packed as 0xRRGGBB.
constexpr uint16_t PackedToRgb565(uint32_t rgb) {
  return static_cast<uint16_t>(((rgb >> 8) & 0xF800) | ((rgb >> 5) & 0x07E0) | ((rgb >> 3) & 0x001F));
}

// Back to the start state: no slot loaded, display closed, counters cleared.
void ResetDisplay();
