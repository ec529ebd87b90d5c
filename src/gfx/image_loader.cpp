/*
 * Loads pictures into surface slots by trying several decoders in turn: the program's own picture
 * format for names ending in "c", then the registered plug-in decoders, then a built-in picture of
 * that name, then the file read as a BMP. Each road yields a Bitmap, which CopyBitmapToSurface
 * scales onto the slot's surface, converting colours for the display mode. The plug-in registry
 * and the built-in table are shared global state, so SetBuiltInPictures and RegisterImagePlugins
 * must run before loads that rely on them; ResetImageLoader empties both. Failure reasons are kept
 * per thread in t_lastError and read back through LastImageLoadError.
 */
#include "gfx/image_loader.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include <string>

#include "gfx/pic_format.h"
#include "platform/files.h"
#include "platform/image_file.h"

namespace {

// Plug-ins sit in entries[0..count) in the order AddImagePlugin added them, which is the order
// DecodeWithPlugins tries them; count never exceeds kMaxImagePlugins (50), so int8_t holds it.
struct PluginRegistry {
  GetPictureFn entries[kMaxImagePlugins];
  int8_t count;
};
// As a global it starts zeroed (no plug-ins); RegisterImagePlugins and ResetImageLoader reassign
// it to an empty registry.
PluginRegistry g_plugins;

// g_builtInCount stays 0 whenever g_builtIn is null, so FindBuiltInPicture never indexes a null
// table.
const BuiltInPicture* g_builtIn = nullptr;
int g_builtInCount = 0;

// Why the last load on this thread failed (pictures may load on workers).
thread_local std::string t_lastError;

// A picture's colour as the screen shows it (the 256-colour mode maps it to
// the palette).
uint16_t ToScreen(uint32_t c) { return MapDisplayColour(PackedToRgb565(c)); }

// The bits drawn straight onto the surface, full size from the top-left
// corner (what the picture-format and plug-in roads do before the copy).
void DrawBitsDirect(Surface* s, const Bitmap& b) {
  // Clipped to the smaller of bitmap and surface in each direction, with no scaling: a 800 x 600
  // bitmap on a 640 x 480 surface draws only its top-left 640 x 480.
  const int32_t w = b.width < s->width ? b.width : s->width;
  const int32_t h = b.height < s->height ? b.height : s->height;
  for (int32_t y = 0; y < h; ++y) {
    // Source rows step by the bitmap's width; destination rows step by the surface pitch, counted
    // in 16-bit pixels.
    const uint32_t* src = b.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(b.width);
    uint16_t* dst = s->pixels + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int32_t x = 0; x < w; ++x) dst[x] = ToScreen(src[x]);
  }
}

// A BMP signature picks the BMP decoder; anything else is tried as the picture format.
bool DecodeBuiltIn(const BuiltInPicture& p, Bitmap* out) {
  if (LooksLikeBmpFile(p.data, p.size)) return DecodeBmpFile(p.data, p.size, out);
  return DecodePicture(p.data, p.size, out);
}

// What the plug-ins make of the file: 1 a bitmap, 2 a plug-in read it but its
// bitmap could not be made, 0 none read it.
int DecodeWithPlugins(const std::string& path, Bitmap* out) {
  // The buffers are reused across plug-ins and cleared before each call, so a declining plug-in's
  // leftovers never reach the next one.
  std::vector<uint8_t> info, bits;
  for (int i = 0; i < g_plugins.count; ++i) {
    info.clear();
    bits.clear();
    // A non-zero result means the plug-in declined and the next is tried; the first one to return
    // 0 decides the outcome, and no later plug-in is consulted even when its bitmap cannot be
    // decoded.
    if (g_plugins.entries[i](path.c_str(), 0, 0, &info, &bits) != 0) continue;
    if (DecodeDib(info.data(), info.size(), bits.data(), bits.size(), out)) return kLoaded;
    t_lastError = "it was read, but holds no bitmap we can show";
    return kLoadNoBitmap;
  }
  return kLoadFailed;
}

// The last road of both loaders: a built-in picture of that name, else the
// file as a BMP.
bool DecodeResourceOrBmp(const char* name, bool found, const std::string& path, Bitmap* out) {
  // A built-in picture wins over a file of the same name, even when the file was found on disk.
  if (const BuiltInPicture* p = FindBuiltInPicture(name); p != nullptr && DecodeBuiltIn(*p, out)) return true;
  if (!found) {
    t_lastError = plat::NoFileReason(name, "no such file (nor one of that name ending in .bmp .png .jpg .jpeg)");
    return false;
  }
  std::vector<uint8_t> file;
  std::string why;
  // A read failure replaces any reason the plug-ins left with the reader's own.
  if (!plat::ReadWholeFile(path, &file, plat::kMaxPictureFileBytes, &why)) {
    t_lastError = why;
    return false;
  }
  // Reached after every plug-in declined, so BMP files (which GetPictureSdlImage declines) are
  // decoded here.
  if (DecodeBmpFile(file.data(), file.size(), out)) return true;
  // Any other file keeps the reason the plug-ins gave.
  if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') {
    // A file starting with "BM" gets a BMP-specific reason: a header shorter than LooksLikeBmpFile
    // needs counts as cut short, otherwise as damaged or outside the size limits.
    t_lastError = !LooksLikeBmpFile(file.data(), file.size())
                      ? "the BMP file ends inside its header"
                      : "the BMP header is damaged, or names a size or a kind of bitmap we do not read (at most " +
                            std::to_string(kMaxBitmapSide) + " pixels a side and " +
                            std::to_string(kMaxBitmapPixels) + " in all)";
  } else if (t_lastError.empty()) {
    // Otherwise a reason already set by a plug-in is kept; only when none was given is the generic
    // one used.
    t_lastError = "not a picture in a format we read";
  }
  return false;
}

}  // namespace

// Returns 0 for a null decoder or a full registry, leaving the registry unchanged.
int AddImagePlugin(GetPictureFn getPicture) {
  if (getPicture == nullptr || g_plugins.count >= kMaxImagePlugins) return 0;
  g_plugins.entries[g_plugins.count++] = getPicture;
  return 1;
}

int ImagePluginCount() { return g_plugins.count; }

// The registry is emptied first, so calling this again does not register the SDL_image decoder
// twice.
void RegisterImagePlugins() {
  g_plugins = PluginRegistry{};
  AddImagePlugin(&GetPictureSdlImage);
}

// Any non-zero offset or flags is declined with 1. Read and decode errors are written straight
// into t_lastError, so the reason survives into DecodeResourceOrBmp when every road fails.
int GetPictureSdlImage(const char* fileName, int32_t offset, uint32_t flags, std::vector<uint8_t>* info,
                       std::vector<uint8_t>* bits) {
  if (fileName == nullptr || offset != 0 || flags != 0) return 1;
  std::vector<uint8_t> file;
  if (!plat::ReadWholeFile(fileName, &file, plat::kMaxPictureFileBytes, &t_lastError)) return 1;
  // BMP files are read by our own decoder, whatever the plug-ins know.
  if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') return 1;
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  const plat::PictureLimits limits{kMaxBitmapSide, kMaxBitmapPixels};
  if (!plat::DecodeImageBytes(file.data(), file.size(), plat::HasTgaExtension(fileName), limits, &w, &h, &pixels,
                              &t_lastError)) {
    return 1;
  }
  // Swapping with an empty vector frees the file bytes before the output bits are allocated,
  // lowering peak memory for large pictures.
  std::vector<uint8_t>().swap(file);
  // A top-down 32-bit bitmap.
  info->clear();
  // A negative height marks the rows top-down, matching the order of `pixels`; a 100 x 50 picture
  // gives height -50 and an image size of 100 * 50 * 4 = 20000 bytes.
  AppendInfoHeader(info, w, -h, 32, kBiRgb, static_cast<uint32_t>(pixels.size() * 4), 0);
  bits->resize(pixels.size() * 4);
  // Each pixel is stored as bits 0-7, 8-15 and 16-23 in that byte order, followed by a zero fourth
  // byte.
  for (size_t i = 0; i < pixels.size(); ++i) {
    (*bits)[4 * i] = static_cast<uint8_t>(pixels[i]);
    (*bits)[4 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    (*bits)[4 * i + 2] = static_cast<uint8_t>(pixels[i] >> 16);
    (*bits)[4 * i + 3] = 0;
  }
  return 0;
}

// A non-positive count clears the table, and a null table with a positive count leaves the count
// at 0.
void SetBuiltInPictures(const BuiltInPicture* table, int count) {
  g_builtIn = count > 0 ? table : nullptr;
  g_builtInCount = table != nullptr && count > 0 ? count : 0;
}

// Linear search, case-insensitive; the first matching entry wins, and entries with a null name are
// skipped.
const BuiltInPicture* FindBuiltInPicture(const char* name) {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < g_builtInCount; ++i) {
    if (g_builtIn[i].name != nullptr && strcasecmp(g_builtIn[i].name, name) == 0) return &g_builtIn[i];
  }
  return nullptr;
}

// The destination rectangle is always the surface's full width and height, placed at (x, y).
// Source column sx = (dx - x) * sw / dw: with sw 640 on a 640-wide surface each column maps 1:1,
// so a 320-wide bitmap fills columns 0-319 and leaves 320-639 untouched; with sw 320, destination
// column 5 takes source column 2.
int CopyBitmapToSurface(Surface* surface, const Bitmap* bitmap, int sourceWidth, int sourceHeight, int x, int y) {
  if (surface == nullptr || surface->pixels == nullptr || bitmap == nullptr || bitmap->width <= 0 ||
      bitmap->height <= 0) {
    return 0;
  }
  const int64_t sw = sourceWidth > 0 ? sourceWidth : bitmap->width;
  const int64_t sh = sourceHeight > 0 ? sourceHeight : bitmap->height;
  const int64_t dw = surface->width, dh = surface->height;
  // Destination columns and rows of the rectangle at (x, y) that lie on the
  // surface, each taking the source pixel that scales onto it; -1 where that
  // lies outside the bitmap.
  const int64_t x0 = x < 0 ? 0 : x, x1 = std::min<int64_t>(dw, int64_t{x} + dw);
  // A rectangle lying wholly off the surface's sides draws nothing but still counts as success.
  if (x0 >= x1) return 1;
  // The display mode is checked once, so the per-pixel loop either maps colours to the palette or
  // only packs them to RGB565.
  const bool mapped = DisplayUses256Colours();
  std::vector<int32_t> columns(static_cast<size_t>(x1 - x0));
  for (int64_t dx = x0; dx < x1; ++dx) {
    const int64_t sx = (dx - x) * sw / dw;
    columns[static_cast<size_t>(dx - x0)] = sx < bitmap->width ? static_cast<int32_t>(sx) : -1;
  }
  for (int64_t dy = y < 0 ? 0 : y; dy < dh && dy < int64_t{y} + dh; ++dy) {
    const int64_t sy = (dy - y) * sh / dh;
    // Rows whose source lies below the bitmap keep their old contents, as do columns marked -1.
    if (sy >= bitmap->height) continue;
    const uint32_t* src = bitmap->pixels.data() + sy * bitmap->width;
    uint16_t* dst = surface->pixels + dy * surface->pitch + x0;
    if (mapped) {
      for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] >= 0) dst[i] = ToScreen(src[columns[i]]);
      }
    } else {
      for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] >= 0) dst[i] = PackedToRgb565(src[columns[i]]);
      }
    }
  }
  return 1;
}

// A reference to this thread's string; it changes on the next load on the same thread.
const std::string& LastImageLoadError() { return t_lastError; }

int LoadImageToSlot(int slot, const char* fileName, int option, const std::string& folder) {
  (void)option;
  // Cleared first so an earlier failure's reason is not reported after this load.
  t_lastError.clear();
  Surface* surface = SlotSurface(slot);
  if (surface == nullptr || fileName == nullptr) {
    t_lastError = "no surface to load into";
    return kLoadFailed;
  }
  std::string path;
  const bool found = plat::ResolvePathIn(folder, fileName, plat::FileKind::kImage, &path);
  Bitmap bitmap;
  // The picture format is tried only for a found file whose name ends in "c"; if it does not
  // decode, the same file goes on to the plug-ins.
  if (found && IsPictureFormatName(fileName)) {
    std::vector<uint8_t> file;
    if (plat::ReadWholeFile(path, &file, plat::kMaxPictureFileBytes) &&
        DecodePicture(file.data(), file.size(), &bitmap)) {
      // The direct draw comes first; pixels the scaled copy then finds no source for keep the
      // directly drawn bits. On a 320-wide surface, column 250 maps to source column 500, so a
      // 400-wide bitmap keeps the direct pixel there.
      DrawBitsDirect(surface, bitmap);
      CopyBitmapToSurface(surface, &bitmap, kLoaderSourceWidth, kLoaderSourceHeight, 0, 0);
      return kLoaded;
    }
    // Not in the format: the plug-ins may know it.
  }
  if (found) {
    int r = DecodeWithPlugins(path, &bitmap);
    // A plug-in that read the file but produced no usable bitmap ends the load; the built-in and
    // BMP roads are not tried.
    if (r == kLoadNoBitmap) return kLoadNoBitmap;
    if (r == kLoaded) {
      DrawBitsDirect(surface, bitmap);
      CopyBitmapToSurface(surface, &bitmap, kLoaderSourceWidth, kLoaderSourceHeight, 0, 0);
      return kLoaded;
    }
  }
  // Also reached when the file was not found, so a built-in picture of that name can still load.
  if (!DecodeResourceOrBmp(fileName, found, path, &bitmap)) return kLoadFailed;
  // Clears any reason a declining plug-in left, since the last road succeeded. This road copies
  // without the direct draw.
  t_lastError.clear();
  CopyBitmapToSurface(surface, &bitmap, kLoaderSourceWidth, kLoaderSourceHeight, 0, 0);
  return kLoaded;
}

int LoadBgaImage(int slot, const char* fileName, int width, int height, int option, const std::string& folder) {
  (void)option;
  t_lastError.clear();
  // The surface is first made at the requested size; failing to make it fails the load before any
  // file is read.
  if (slot < 0 || slot >= kSurfaceSlots || fileName == nullptr || MakeSlotSurface(slot, width, height, 0) == 0) {
    t_lastError = "no surface to load into";
    return kLoadFailed;
  }
  std::string path;
  const bool found = plat::ResolvePathIn(folder, fileName, plat::FileKind::kImage, &path);
  Bitmap bitmap;
  // The picture-format road is not used for chart images.
  int r = found ? DecodeWithPlugins(path, &bitmap) : kLoadFailed;
  // Only kLoadFailed falls through to the built-in and BMP roads; kLoadNoBitmap is returned as it
  // is.
  if (r == kLoadFailed && DecodeResourceOrBmp(fileName, found, path, &bitmap)) {
    t_lastError.clear();
    r = kLoaded;
  }
  if (r != kLoaded) {
    // On failure the slot's surface is released, leaving the slot empty.
    ReleaseSlotSurface(slot);
    return r;
  }
  // A larger picture grows the surface to its own size.
  if (bitmap.height > height || bitmap.width > width) {
    if (bitmap.height > height) height = bitmap.height;
    if (bitmap.width > width) width = bitmap.width;
    if (MakeSlotSurface(slot, width, height, 0) == 0) {
      t_lastError = "no surface of " + std::to_string(width) + " x " + std::to_string(height) + " can be made";
      return kLoadFailed;
    }
  }
  // Centring happens only when the width is still exactly 256: a 200-wide picture gets x = 128 -
  // 100 = 28, filling columns 28-227, and the copy leaves the columns beyond it untouched.
  const int x = width == 256 && bitmap.width < 256 ? 128 - bitmap.width / 2 : 0;
  // The source size equals the surface size, so the copy is 1:1 from (x, 0).
  CopyBitmapToSurface(SlotSurface(slot), &bitmap, width, height, x, 0);
  return kLoaded;
}

// Reads no file and leaves t_lastError as it is.
int LoadResourceBitmap(int slot, const char* resourceName, int x, int y) {
  Surface* surface = SlotSurface(slot);
  const BuiltInPicture* p = FindBuiltInPicture(resourceName);
  Bitmap bitmap;
  if (surface == nullptr || p == nullptr || !DecodeBuiltIn(*p, &bitmap)) return kLoadFailed;
  CopyBitmapToSurface(surface, &bitmap, kLoaderSourceWidth, kLoaderSourceHeight, x, y);
  return kLoaded;
}

// Leaves the thread's last error untouched.
void ResetImageLoader() {
  g_plugins = PluginRegistry{};
  g_builtIn = nullptr;
  g_builtInCount = 0;
}
