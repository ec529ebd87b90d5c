/*
 * Keeps a 640 x 480 RGB565 back buffer and a global table of slot surfaces whose pixels live in
 * each slot's own vector, and copies rectangles between them. The slot-level draw and copy calls
 * first look the source up through its loaded flag, then go through BlitSurface or StretchSurface,
 * which refuse any rectangle not lying wholly inside both surfaces rather than clipping it.
 * InitDisplay opens the platform video mode, builds the colour map for full-screen 256-colour mode
 * if asked, and empties the slot table; PresentFrame hands the back buffer to the platform
 * backend. ResetDisplay returns the bookkeeping to its start state.
 */
#include "gfx/display.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/platform.h"
#include "platform/clock.h"

SurfaceSlot g_surfaceSlots[kSurfaceSlots];
// The trailing 128 is the same font character set SetDisplayOptions chooses when KOREAN is off.
DisplayOptions g_displayOptions{0, 0, 0, 0, 128};

namespace {

// PresentFrame in a window waits until this many microseconds after the present began, so
// presenting there takes at least 6 ms.
constexpr uint64_t kWindowedFrameUs = 6000;

struct DisplayState {
  bool open;
  bool windowed;
  bool palette;  // full screen in 256 colours: pictures are mapped when loaded
  // Frames counted since the last one-second rollover of the fps millisecond counter; frameRate
  // keeps the count of the last completed second, 0 before the first.
  int32_t frameCount;
  int32_t frameRate;
};
DisplayState g_display;

uint16_t g_backPixels[kScreenW * kScreenH];
// Pitch equals width and `store` stays empty: the pixels are the static array above and nothing
// here frees them.
Surface g_backBuffer{g_backPixels, kScreenW, kScreenH, kScreenW, 0, {}};

// RGB565 -> RGB565 of the nearest palette colour, built when the 256-colour
// mode opens.
uint16_t g_paletteMap[65536];

// The static colours of the system palette: the first ten and the last ten.
constexpr uint8_t kStaticLow[10][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                       {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                       {192, 220, 192}, {166, 202, 240}};
constexpr uint8_t kStaticHigh[10][3] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                        {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                        {0, 255, 255},   {255, 255, 255}};

// One row of a keyed copy: source pixels equal to the key leave the
// destination as it is. Eight pixels at a time where SSE2 is there (every
// x86-64): a play frame is hundreds of these rows.
void KeyedRow(uint16_t* d, const uint16_t* s, int32_t w, uint16_t key) {
  // The vector loop builds a mask that is all ones in lanes where the source equals the key, then
  // takes destination bits under the mask and source bits elsewhere. For w = 13, eight pixels go
  // through the vector loop and the last five through the scalar loop below.
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  for (; i + 8 <= w; i += 8) {
    __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i transparent = _mm_cmpeq_epi16(src, k);
    __m128i out = _mm_or_si128(_mm_and_si128(transparent, dst), _mm_andnot_si128(transparent, src));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
  }
#endif
  for (; i < w; ++i) d[i] = s[i] != key ? s[i] : d[i];
}

bool SlotInRange(int slot) { return slot >= 0 && slot < kSurfaceSlots; }

bool RectInside(const Rect& r, const Surface& s) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= s.width &&
         r.bottom <= s.height;
}

const Surface* LoadedSource(int slot) {
  // Only a loaded value of exactly 1 counts as a live source.
  if (!SlotInRange(slot) || g_surfaceSlots[slot].loaded != 1) return nullptr;
  return &g_surfaceSlots[slot].surface;
}

void BuildPaletteMap() {
  PaletteEntry palette[256];
  BuildFixedPalette(palette);
  // Runs 65536 colours against 256 entries once, when the 256-colour mode opens, so
  // MapDisplayColour is a single table lookup afterwards.
  for (uint32_t p = 0; p < 65536; ++p) {
    // Each channel widens to 8 bits by repeating its top bits in the low ones: red 31 gives 248 |
    // 7 = 255, green 63 gives 252 | 3 = 255, so white maps from full white.
    int r = static_cast<int>(((p >> 11) << 3) | (p >> 13));
    int g = static_cast<int>((((p >> 5) & 63) << 2) | ((p >> 9) & 3));
    int b = static_cast<int>(((p & 31) << 3) | ((p & 31) >> 2));
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
      int dr = r - palette[i].red, dg = g - palette[i].green, db = b - palette[i].blue;
      int d = dr * dr + dg * dg + db * db;
      // Squared RGB distance with a strict less-than, so on a tie the lower palette index wins.
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    g_paletteMap[p] = Rgb565(palette[best].red, palette[best].green, palette[best].blue);
  }
}

void ClearSlotTable() {
  for (SurfaceSlot& s : g_surfaceSlots) {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint16_t>().swap(s.surface.store);
    s.surface = Surface{nullptr, 0, 0, 0, 0, {}};
    s.loaded = 0;
    s.width = 0;
    s.height = 0;
  }
}

}  // namespace

void SetDisplayOptions(int8_t wait, int8_t buffers3, int8_t useSysMem, int8_t flip, int8_t korean) {
  g_displayOptions.wait = wait;
  g_displayOptions.buffers3 = buffers3;
  g_displayOptions.useSysMem = useSysMem;
  g_displayOptions.flip = flip;
  // Any nonzero `korean` selects character set 1; zero selects 128.
  g_displayOptions.fontCharset = korean != 0 ? 1 : 128;
}

void BuildFixedPalette(PaletteEntry out[256]) {
  for (int i = 0; i < 256; ++i) out[i] = PaletteEntry{0, 0, 0, 0};
  for (int i = 0; i < 10; ++i) {
    out[i] = PaletteEntry{kStaticLow[i][0], kStaticLow[i][1], kStaticLow[i][2], 0};
    out[246 + i] = PaletteEntry{kStaticHigh[i][0], kStaticHigh[i][1], kStaticHigh[i][2], 0};
  }
  // Entries 10 to 245 all carry the no-collapse flag. The first 128 of them form a 3-bit red,
  // 2-bit green, 2-bit blue cube: i = 37 gives red 2 * 255 / 7 = 72, green 85, blue 85. Index 128
  // wraps to black, and entries past it stay black.
  for (int e = 10; e <= 245; ++e) {
    int i = e - 10;
    PaletteEntry p{0, 0, 0, kPaletteReservedNoCollapse};
    if (i <= 128) {
      p.red = static_cast<uint8_t>(((i >> 4) & 7) * 255 / 7);
      p.green = static_cast<uint8_t>(((i >> 2) & 3) * 255 / 3);
      p.blue = static_cast<uint8_t>((i & 3) * 255 / 3);
    }
    out[e] = p;
  }
}

uint16_t MapDisplayColour(uint16_t rgb565) { return g_display.palette ? g_paletteMap[rgb565] : rgb565; }

bool InitDisplay(int16_t use256Colours, int16_t windowed) {
  // Windowed is sticky: once a call asks for it, later calls open windowed too until ResetDisplay
  // clears the state.
  if (windowed != 0) g_display.windowed = true;
  plat::VideoMode mode{};
  mode.fullscreen = !g_display.windowed;
  // Refresh waiting is asked for only in full screen with FLIP exactly 1.
  mode.vsync = mode.fullscreen && g_displayOptions.flip == 1;
  mode.tripleBuffer = g_displayOptions.buffers3 == 1;
  // On failure nothing changes: the display stays closed and the slot table keeps its surfaces.
  if (!plat::HasBackend() || !plat::Current().OpenVideo(mode)) return false;
  g_display.open = true;
  // A window shows the desktop's colours; only the full screen has a palette.
  g_display.palette = mode.fullscreen && use256Colours != 0;
  if (g_display.palette) BuildPaletteMap();
  // Drops every slot surface, including any made before the display opened.
  ClearSlotTable();
  return true;
}

void ReleaseDisplay() {
  for (int slot = 0; slot < kSurfaceSlots; ++slot) {
    if (g_surfaceSlots[slot].loaded != 0) ReleaseSlotSurface(slot);
  }
  // Slots are emptied before the video mode closes; `open` and `palette` are cleared even without
  // a backend.
  if (g_display.open && plat::HasBackend()) plat::Current().CloseVideo();
  g_display.open = false;
  g_display.palette = false;
}

bool DisplayOpen() { return g_display.open; }
bool DisplayWindowed() { return g_display.windowed; }
bool DisplayUses256Colours() { return g_display.palette; }

bool CreateSlotSurface(int slot, int width, int height, uint16_t colourKey) {
  // The requested size is recorded only on success; after a failure the slot is empty but keeps
  // its old recorded width and height.
  if (MakeSlotSurface(slot, width, height, colourKey) == 0) return false;
  g_surfaceSlots[slot].width = width;
  g_surfaceSlots[slot].height = height;
  return true;
}

bool MakeSlotSurface(int slot, int width, int height, uint16_t colourKey) {
  if (!SlotInRange(slot)) return false;
  SurfaceSlot& s = g_surfaceSlots[slot];
  // The old surface goes first; until the new one exists the slot is empty.
  s.loaded = 0;
  s.surface.pixels = nullptr;
  s.surface.width = s.surface.height = s.surface.pitch = 0;
  // Each side is at most 8192 and the area at most 4096 * 4096: 8192 x 2048 is exactly the limit
  // and passes, while 8192 x 4096 fails.
  if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide ||
      int64_t{width} * height > kMaxSurfacePixels) {
    std::vector<uint16_t>().swap(s.surface.store);
    return false;
  }
  // A new surface holds black until something is drawn into it.
  s.surface.store.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  s.surface.pixels = s.surface.store.data();
  s.surface.width = width;
  s.surface.height = height;
  s.surface.pitch = width;
  s.surface.colourKey = colourKey;
  s.loaded = 1;
  return true;
}

void ReleaseSlotSurface(int slot) {
  if (!SlotInRange(slot)) return;
  SurfaceSlot& s = g_surfaceSlots[slot];
  std::vector<uint16_t>().swap(s.surface.store);
  s.surface.pixels = nullptr;
  s.surface.width = s.surface.height = s.surface.pitch = 0;
  s.loaded = 0;
}

Surface* SlotSurface(int slot) {
  if (!SlotInRange(slot) || g_surfaceSlots[slot].loaded != 1) return nullptr;
  return &g_surfaceSlots[slot].surface;
}

bool SlotSurfaceSize(int slot, int32_t* width, int32_t* height) {
  const Surface* s = SlotSurface(slot);
  if (s == nullptr) return false;
  if (width != nullptr) *width = s->width;
  if (height != nullptr) *height = s->height;
  return true;
}

Surface* BackBuffer() { return &g_backBuffer; }

bool FillRect(Surface* surface, const Rect* rect, uint16_t colour) {
  if (surface == nullptr || surface->pixels == nullptr) return false;
  // A null rect means the whole surface; a surface of width or height 0 then fails RectInside
  // because left < right or top < bottom does not hold.
  Rect r = rect != nullptr ? *rect : Rect{0, 0, surface->width, surface->height};
  if (!RectInside(r, *surface)) return false;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    uint16_t* row = surface->pixels + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int32_t x = r.left; x < r.right; ++x) row[x] = colour;
  }
  return true;
}

bool BlitSurface(Surface* dest, int x, int y, const Surface* source, const Rect& rect, bool keyed) {
  if (dest == nullptr || source == nullptr || dest->pixels == nullptr || source->pixels == nullptr) {
    return false;
  }
  if (!RectInside(rect, *source)) return false;
  // RectInside has already made w and h positive and kept the rectangle inside the source.
  const int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
  // 64-bit: positions near the int limits must fail, not wrap into the surface.
  if (x < 0 || y < 0 || int64_t{x} + w > dest->width || int64_t{y} + h > dest->height) {
    return false;
  }
  const uint16_t* src = source->pixels + static_cast<ptrdiff_t>(rect.top) * source->pitch + rect.left;
  uint16_t* dst = dest->pixels + static_cast<ptrdiff_t>(y) * dest->pitch + x;
  if (!keyed) {
    for (int32_t row = 0; row < h; ++row) {
      // memmove: a slot may copy within itself.
      std::memmove(dst + static_cast<ptrdiff_t>(row) * dest->pitch, src + static_cast<ptrdiff_t>(row) * source->pitch,
                   static_cast<size_t>(w) * sizeof(uint16_t));
    }
    return true;
  }
  // A keyed copy within one surface whose rectangles overlap reads what it
  // has just written; copy the source rows aside first (rare: never in play).
  if (dest == source && !(x + w <= rect.left || rect.right <= x || y + h <= rect.top || rect.bottom <= y)) {
    std::vector<uint16_t> copy(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t row = 0; row < h; ++row) {
      std::memcpy(copy.data() + static_cast<size_t>(row) * static_cast<size_t>(w), src + static_cast<ptrdiff_t>(row) * source->pitch,
                  static_cast<size_t>(w) * sizeof(uint16_t));
    }
    for (int32_t row = 0; row < h; ++row) {
      KeyedRow(dst + static_cast<ptrdiff_t>(row) * dest->pitch, copy.data() + static_cast<size_t>(row) * static_cast<size_t>(w), w,
               source->colourKey);
    }
    return true;
  }
  for (int32_t row = 0; row < h; ++row) {
    KeyedRow(dst + static_cast<ptrdiff_t>(row) * dest->pitch, src + static_cast<ptrdiff_t>(row) * source->pitch, w,
             source->colourKey);
  }
  return true;
}

bool StretchSurface(Surface* dest, const Rect& destRect, const Surface* source, const Rect& rect) {
  if (dest == nullptr || source == nullptr || dest->pixels == nullptr || source->pixels == nullptr) {
    return false;
  }
  if (!RectInside(rect, *source) || !RectInside(destRect, *dest)) return false;
  const int32_t dw = destRect.right - destRect.left, dh = destRect.bottom - destRect.top;
  const int32_t sw = rect.right - rect.left, sh = rect.bottom - rect.top;
  if (dw == sw && dh == sh) return BlitSurface(dest, destRect.left, destRect.top, source, rect, false);
  // Nearest pixel, sampled at the centre of each destination pixel. The column
  // map lives on the stack: a destination is at most kMaxSurfaceSide wide.
  int32_t columns[kMaxSurfaceSide];
  for (int32_t i = 0; i < dw; ++i) {
    // Source column of the centre of destination pixel i, as floor((2i + 1) * sw / (2 * dw)),
    // always in [0, sw). With sw = 4 and dw = 8: i = 0 and 1 give 0, i = 2 gives 1, i = 7 gives 60
    // / 16 = 3.
    columns[i] = rect.left + static_cast<int32_t>((int64_t{2 * i + 1} * sw) / (int64_t{2} * dw));
  }
  int32_t lastSourceRow = -1;
  uint16_t* lastRow = nullptr;
  for (int32_t j = 0; j < dh; ++j) {
    int32_t sy = rect.top + static_cast<int32_t>((int64_t{2 * j + 1} * sh) / (int64_t{2} * dh));
    uint16_t* d = dest->pixels + static_cast<ptrdiff_t>(destRect.top + j) * dest->pitch + destRect.left;
    // When enlarging vertically, consecutive destination rows often sample the same source row;
    // the row just written is copied instead of resampled.
    if (sy == lastSourceRow) {
      std::memcpy(d, lastRow, static_cast<size_t>(dw) * sizeof(uint16_t));
      continue;
    }
    const uint16_t* s = source->pixels + static_cast<ptrdiff_t>(sy) * source->pitch;
    for (int32_t i = 0; i < dw; ++i) d[i] = s[columns[i]];
    lastSourceRow = sy;
    lastRow = d;
  }
  return true;
}

bool DrawSlot(int x, int y, const Rect& source, int sourceSlot) {
  const Surface* s = LoadedSource(sourceSlot);
  if (s == nullptr) return false;
  return BlitSurface(&g_backBuffer, x, y, s, source, false);
}

bool DrawSlotKeyed(int x, int y, const Rect& source, int sourceSlot) {
  const Surface* s = LoadedSource(sourceSlot);
  if (s == nullptr) return false;
  return BlitSurface(&g_backBuffer, x, y, s, source, true);
}

bool CopySlot(int x, int y, const Rect& source, int sourceSlot, int destSlot) {
  const Surface* s = LoadedSource(sourceSlot);
  if (s == nullptr) return false;
  // The destination is not checked for its loaded flag; a slot without a
  // surface has no pixels and the copy fails on its size.
  Surface* d = SlotInRange(destSlot) ? &g_surfaceSlots[destSlot].surface : nullptr;
  return BlitSurface(d, x, y, s, source, false);
}

bool CopySlotKeyed(int x, int y, const Rect& source, int sourceSlot, int destSlot) {
  const Surface* s = LoadedSource(sourceSlot);
  if (s == nullptr) return false;
  Surface* d = SlotInRange(destSlot) ? &g_surfaceSlots[destSlot].surface : nullptr;
  return BlitSurface(d, x, y, s, source, true);
}

bool StretchSlot(int left, int top, int right, int bottom, const Rect& source, int sourceSlot) {
  const Surface* s = LoadedSource(sourceSlot);
  if (s == nullptr) return false;
  // Right and bottom are exclusive, as in every Rect, so the destination is right - left pixels
  // wide.
  return StretchSurface(&g_backBuffer, Rect{left, top, right, bottom}, s, source);
}

void PresentFrame() {
  if (!g_display.open || !plat::HasBackend()) return;
  plat::Backend& backend = plat::Current();
  if (g_display.windowed) {
    // The deadline counts from before Present, so the present's own time is part of the 6 ms.
    uint64_t start = backend.MicroTime();
    backend.Present(g_backPixels, kScreenW);
    backend.WaitUntil(start + kWindowedFrameUs);
    return;
  }
  // Full screen: the video mode already waits for the refresh when FLIP is on.
  backend.Present(g_backPixels, kScreenW);
}

void PresentFrameNow() {
  if (!g_display.open || !plat::HasBackend()) return;
  plat::Current().PresentNow(g_backPixels, kScreenW);
}

void RestoreSurfaces() {
  // Memory surfaces survive a switch away from the game: nothing to restore.
  // The caller's redraw request repaints the screen.
}

int FrameRate() {
  // Each call counts one frame; callers call it once per frame. When the fps millisecond counter
  // reaches 1000 the count becomes the published rate and both counters restart from 0.
  ++g_display.frameCount;
  if (FpsMilliCount() >= 1000) {
    g_display.frameRate = g_display.frameCount;
    g_display.frameCount = 0;
    SetFpsMilliCount(0);
  }
  return g_display.frameRate;
}

void ResetDisplay() {
  ClearSlotTable();
  // Only the bookkeeping is reset: the backend is not called, so a screen opened through
  // InitDisplay is not closed here.
  g_display = DisplayState{};
  g_displayOptions = DisplayOptions{0, 0, 0, 0, 128};
  std::memset(g_backPixels, 0, sizeof g_backPixels);
}
