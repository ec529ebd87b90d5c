// What the option, key definition and calibration screens share: the menu
// clock's fixed steps, keys that act once per press, the title picture and
// menu text.
#pragma once

#include <cstdint>
#include <initializer_list>

// The skin's TITLE picture (the background of the title and option screens).
constexpr const char* kTitlePictureFile = "title.pic";
// The menus' animation step: every 12 ms of the menu clock.
constexpr double kMenuStepMs = 12.0;
// The cursor mark beside menu entries, on the first font sheet.
constexpr int kCursorMarkPicture = 120;

// Goes into the program folder (when the run knows it) and loads the TITLE
// picture into the background slot. False when the picture cannot be read
// (the slot then keeps what it held).
bool EnterMenuBackground();

// Draws the background slot (the TITLE picture) over the whole screen.
void DrawMenuBackground();

// Makes `ms` the timing offset and writes its file (a failure is told on
// stderr; the offset holds for this run all the same).
void StoreTimingOffset(int32_t ms);

// The number of 12 ms steps the menu clock holds now; takes them from it.
int TakeMenuSteps();

// Keys that act once per press, one latch for all of them: a key acts when
// it is down and the latch is free, which sets the latch; a pass with every
// key of the screen up frees it. The latch starts set, so a key still held
// from the screen before (the Enter that opened this one) does nothing.
class MenuKeys {
 public:
  explicit MenuKeys(std::initializer_list<int> keys);
  // The first of the keys (in the order given) that acts now, or -1.
  int Take();
  // Sets the latch again (after another screen ran in between).
  void Latch() { latched_ = true; }

 private:
  int keys_[12];
  int count_ = 0;
  bool latched_ = true;
};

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
