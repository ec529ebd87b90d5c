// Everything the skin generator draws.
#pragma once

#include <string>
#include <vector>

#include "skin/canvas.h"

namespace skin {

constexpr int kSheetW = 640;
constexpr int kSheetH = 480;

// The font sheets, drawn to the layout tables (BuildFontLayouts must have run).
Canvas DrawFontSheet();
Canvas DrawFont2Sheet();

// The play sheets. `jet` draws the notes in their jet colours (the built-in
// JET pictures are cut from these).
Canvas DrawPlaySheetB(bool jet);  // play styles 0 and 1
Canvas DrawPlaySheet7(bool jet);  // play styles 2 and 3
Canvas DrawPlaySheetM(bool jet);  // play styles 4 and 5 (scan)

// The full-screen backgrounds.
Canvas DrawTitleBackground();
Canvas DrawSelectBackground();
Canvas DrawResultBackground();
Canvas DrawLoadingBackground();
Canvas DrawListenBackground();
Canvas DrawPlayBackground();

// The built-in pictures.
Canvas DrawLogo();    // 340 x 150
Canvas DrawNotice();  // 640 x 480
Canvas DrawIcon();    // kIconSide square
constexpr int kIconSide = 64;

// Where a JET picture goes on its play sheet: the rectangle from the picture's
// position that holds every note picture of both styles of the sheet.
Rect JetRect(int which);  // 1, 2 or 3

// A rectangle of a stored play skin table.
Rect PlayEntry(int style, int entry);

// A finished picture: 0x00RRGGBB, rows top to bottom.
struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Everything the skin is made of: the files of the game folder and the
// pictures built into the program.
struct SkinPictures {
  std::vector<Picture> files;
  std::vector<Picture> builtIns;
  const Picture* File(const std::string& name) const;
  const Picture* BuiltIn(const std::string& name) const;
};

// The bytes of a skin file: a BMP for names ending in ".bmp", the picture
// format otherwise; both with a colour table (see EncodeIndexed).
bool EncodeFile(const Picture& p, std::vector<uint8_t>* out);
// A picture with a colour table of at most 256 entries, the commonest colour
// first (richer pictures are reduced by median cut; black stays black and
// nothing else becomes black): in the picture format, or as a BMP file.
bool EncodeIndexed(const Picture& p, std::vector<uint8_t>* out, bool bmpFile);
// The pixels of such a picture, and its colour table.
std::vector<uint32_t> ReduceColours(const std::vector<uint32_t>& pixels, std::vector<uint32_t>* table);

// Draws the whole skin (the layout tables must be built). False when a face
// is missing.
bool DrawSkin(SkinPictures* out);

}  // namespace skin
