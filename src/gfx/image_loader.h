// Loading pictures into surface slots.
//
// Four roads, as the skin, the screens and the chart parser use them:
// - LoadImageToSlot: skin sheets, backgrounds, fonts, the stage image. Names
//   ending in "c" are tried in the program's own picture format first; then
//   the picture plug-ins; then the pictures built into the program; then the
//   name as a BMP file.
// - LoadBgaImage: a chart's #BMP image into a surface it sizes itself.
// - LoadResourceBitmap: a picture built into the program.
// - the plug-in registry: decoders with the GetPicture call shape; the
//   built-in ones registered by RegisterImagePlugins read what SDL_image
//   reads (PNG, JPEG, GIF, TGA...).
// Every file name goes through the resolver of platform/files.h (any case,
// backslashes, and .bmp .png .jpg .jpeg for a missing extension).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/dib.h"
#include "gfx/display.h"

constexpr int kMaxImagePlugins = 50;
// Every loader but the BGA one copies this much of a picture: a picture of
// 640 x 480 or more fills a 640 x 480 slot from its top-left corner.
constexpr int kLoaderSourceWidth = 640;
constexpr int kLoaderSourceHeight = 480;

// A picture decoder: reads the file `fileName` (from `offset`; `flags` 0 reads
// a file) and hands back a bitmap information block and its pixel bits.
// 0 on success.
using GetPictureFn = int (*)(const char* fileName, int32_t offset, uint32_t flags, std::vector<uint8_t>* info,
                             std::vector<uint8_t>* bits);

// Adds a decoder at the end of the registry: 1, or 0 when 50 are registered.
int AddImagePlugin(GetPictureFn getPicture);
int ImagePluginCount();
// Registers the built-in decoders (the registry starts empty).
void RegisterImagePlugins();
// The SDL_image decoder of the registry. It leaves BMP files to our own
// decoder, so every BMP is read the same way.
int GetPictureSdlImage(const char* fileName, int32_t offset, uint32_t flags, std::vector<uint8_t>* info,
                       std::vector<uint8_t>* bits);

// A picture built into the program: a BMP file or a picture-format file.
struct BuiltInPicture {
  const char* name;  // "LOGOBITMAP", "NOTICE", "JET_1" ...; matched without regard to case
  const uint8_t* data;
  size_t size;
};
// The table of built-in pictures (the program's assets install theirs at
// start-up); empty until then.
void SetBuiltInPictures(const BuiltInPicture* table, int count);
const BuiltInPicture* FindBuiltInPicture(const char* name);

// Results of the loaders.
constexpr int kLoadFailed = 0;
constexpr int kLoaded = 1;
constexpr int kLoadNoBitmap = 2;  // a plug-in decoded it, but no bitmap could be made

// Loads a picture into an existing slot (its size does not change). `option`
// is carried for the callers and changes nothing. 0 when the slot has no
// surface or nothing could read the picture. A relative name is found in
// `folder` (empty: the current folder), here and in LoadBgaImage.
int LoadImageToSlot(int slot, const char* fileName, int option, const std::string& folder = {});
// Loads a chart image into a surface of width x height made for it, black
// where the picture does not reach and black transparent: a picture narrower
// than a 256-wide surface is centred, a larger one grows the surface to its
// size. The slot's recorded width and height stay. A picture that cannot be
// read leaves the slot empty.
int LoadBgaImage(int slot, const char* fileName, int width, int height, int option,
                 const std::string& folder = {});
// Why the last LoadImageToSlot or LoadBgaImage of this thread did not load
// its picture, in words (empty after a picture loaded).
const std::string& LastImageLoadError();

// Draws a built-in picture into the slot at (x, y). 0 when the name is not
// built in or the slot has no surface.
int LoadResourceBitmap(int slot, const char* resourceName, int x, int y);

// Scales the bitmap's (0, 0, sourceWidth, sourceHeight) (0 for the bitmap's
// own size) onto the rectangle at (x, y) of the surface's width and height;
// what lies outside the bitmap or the surface is left as it was. 1, or 0 when
// the surface or the bitmap is missing.
int CopyBitmapToSurface(Surface* surface, const Bitmap* bitmap, int sourceWidth, int sourceHeight, int x, int y);

// Back to the start state: no plug-ins, no built-in pictures.
void ResetImageLoader();
