// Drawing pieces the menu screens share.
#pragma once

#include <cstdint>

// Windows colour references (0x00BBGGRR) the screens use besides the skin's.
constexpr uint32_t kWhiteText = 0xFFFFFF;
constexpr uint32_t kBlackText = 0x000000;

// The cursor mark beside menu entries, on the first font sheet.
constexpr int kCursorMarkPicture = 120;

// Makes the 640 x 480 slot black, then loads the skin's picture `element`
// (SkinPicture) into it. False when the picture cannot be loaded (the slot
// stays black).
bool LoadSkinPicture(int slot, int element);
// The same with a picture built into the program ("LOGOBITMAP", "NOTICE").
bool LoadBuiltInPicture(int slot, const char* name);

// The whole 640 x 480 slot onto the back buffer.
void DrawFullSlot(int slot);

// Outline text with the LFONT face, drawn twice: in black `shadow` pixels
// left and down, then in `colour` at (x, y); fitted to `width`, `align` 0
// left, 1 centred, 2 right.
void DrawShadowText(int x, int y, int width, const char* text, int height, uint32_t colour, int align, int shadow);

// Large menu text that also shows the characters the large font has no
// picture for: '+' and '-' drawn in its look (bars shaded as its "I"), the
// rest ('.', ':' and the like) from the small font, in the middle of their
// cells.
void DrawMenuText(int x, int y, const char* text, bool highlighted);
// The width of a text drawn by DrawMenuText (13 pixels a character).
int MenuTextWidth(const char* text);
// Draws it centred on x 320.
void DrawMenuTextCentred(int y, const char* text, bool highlighted);

// A number of milliseconds with its sign, as the screens show it: "+12", "+0", "-7".
const char* SignedMs(int32_t ms, char* buffer, int size);
