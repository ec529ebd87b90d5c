#include "render/bga.h"

#include <algorithm>

#include "base/surface_slots.h"
#include "chart/chart.h"
#include "chart/options.h"
#include "config/settings.h"
#include "gfx/display.h"
#include "gfx/font_layout.h"
#include "play/play_state.h"
#include "render/draw.h"

BgaScreen g_bgaScreen;

namespace {

constexpr Rect kWholePicture{0, 0, kBgaImageSide, kBgaImageSide};
constexpr Rect kWholeScreen{0, 0, kScreenW, kScreenH};
// BGA LISTEN: the picture between the listen picture's side strips.
constexpr Rect kListenLeftStrip{0, 0, 80, 480};
constexpr Rect kListenRightStrip{560, 0, 640, 480};
constexpr int kListenLeft = 80, kListenRight = 560;

enum Presentation : int8_t { kInPanel = 0, kTile = 1, kFull = 2, kFull2 = 3, kListen = 4, kStage = 5 };

bool Same(const BgaPicture& a, const BgaPicture& b) { return a.number == b.number && a.cut == b.cut; }

Rect SourceRect() {
  const int32_t* s = g_laneOptions.bgaSource;
  const Rect r{s[0], s[1], s[2], s[3]};
  return r.left < r.right && r.top < r.bottom ? r : kWholePicture;
}

// The slot of a #BMP picture number, or -1 (numbers past FF name none).
int ImageSlot(int32_t number) { return number >= 0 && number < kBgaImages ? BgaImageSlot(number) : -1; }

const BgaDefinition* Cut(const BgaPicture& p) {
  if (!p.cut || p.number < 0 || p.number >= kBgaDefinitions) return nullptr;
  const BgaDefinition& d = g_chart.bga[p.number];
  return d.defined ? &d : nullptr;
}

// Whether the picture has something to draw: a cut, or a loaded image.
bool Drawable(const BgaPicture& p) {
  if (p.cut) return Cut(p) != nullptr;
  return SlotSurface(ImageSlot(p.number)) != nullptr;
}

void ClearComposition() { CopySlot(0, 0, kWholePicture, kBlackWorkSlot, kBgaCompositionSlot); }

// One picture at (x, y) of `dest`, inside a 256 x 256 frame there: a cut at
// its place in the frame, or the picture from its top-left corner (a grown
// picture gives its first 256 x 256).
void DrawPicture(Surface* dest, int x, int y, const BgaPicture& p, bool keyed) {
  const Rect frame{x, y, x + kBgaImageSide, y + kBgaImageSide};
  if (const BgaDefinition* d = Cut(p)) {
    const Rect source{d->x1, d->y1, d->x2, d->y2};
    BlitSlotClipped(dest, x + d->dx, y + d->dy, source, ImageSlot(d->source), keyed, frame);
  } else if (!p.cut) {
    BlitSlotClipped(dest, x, y, kWholePicture, ImageSlot(p.number), keyed, frame);
  }
}

void ComposePicture(const BgaPicture& p, bool keyed) { DrawPicture(SlotSurface(kBgaCompositionSlot), 0, 0, p, keyed); }

void Compose(const BgaPicture& base, const BgaPicture& layer) {
  BgaScreen& b = g_bgaScreen;
  if (base.number == kNoPicture) {
    // No base: the last one stays, unless the poor picture took its place.
    if (b.poorShown) ClearComposition();
  } else if (base.cut) {
    ClearComposition();
    ComposePicture(base, false);
  } else if (base.number == kEmptyPicture || !Drawable(base)) {
    ClearComposition();
  } else {
    ComposePicture(base, false);
  }
  if (layer.number != kNoPicture) ComposePicture(layer, true);
}

// This frame's pair into the history; composed when it differs from the
// last frame's.
void TakePair(const BgaPicture& base, const BgaPicture& layer) {
  BgaScreen& b = g_bgaScreen;
  b.base = base;
  b.layer = layer;
  b.changed = !Same(base, b.twoAgo[0]) || !Same(layer, b.twoAgo[1]);
  if (!Same(base, b.oneAgo[0]) || !Same(layer, b.oneAgo[1])) Compose(base, layer);
  b.twoAgo[0] = b.oneAgo[0];
  b.twoAgo[1] = b.oneAgo[1];
  b.oneAgo[0] = base;
  b.oneAgo[1] = layer;
}

Presentation FullScreen() { return static_cast<Presentation>(std::clamp<int>(g_laneOptions.bgaFull, 0, kStage)); }

void StretchComposition(int left, int top, int right, int bottom) {
  StretchSlot(left, top, right, bottom, SourceRect(), kBgaCompositionSlot);
}

}  // namespace

void ResetBgaScreen() {
  const BgaPicture none{kNoPicture, 0};
  g_bgaScreen = BgaScreen{none, none, {none, none}, {none, none}, 0, 0, 0};
}

BgaPicture TimelinePicture(uint16_t image, uint8_t defined) {
  if (image == kNoImage) return BgaPicture{kNoPicture, 0};
  if (image == kNoImageAfterSwitch) return BgaPicture{kEmptyPicture, 0};
  return BgaPicture{image, static_cast<uint8_t>(defined ? 1 : 0)};
}

void ChooseBgaPictures(int32_t steps, bool withPoor) {
  BgaScreen& b = g_bgaScreen;
  PlayState& s = g_play;
  BgaPicture base = TimelinePicture(s.baseImage, s.baseDefined);
  BgaPicture layer = TimelinePicture(s.layerImage, s.layerDefined);
  if (withPoor && s.poorTrigger != 0) {
    const int32_t trigger = s.poorTrigger + steps;
    s.poorTrigger = static_cast<int16_t>(trigger > kPoorPictureSteps ? 0 : trigger);
    const BgaPicture poor = TimelinePicture(s.poorImage, s.poorDefined);
    if (poor.number >= 0 && Drawable(poor)) {
      base = poor;
      layer = BgaPicture{kNoPicture, 0};
      b.poorShown = 1;
    }
  } else if (base.number != kNoPicture && !Same(base, b.oneAgo[0])) {
    b.poorShown = 0;  // a new base of the chart's own
  }
  TakePair(base, layer);
}

void DrawTiles(int slot) {
  const Rect source = SourceRect();
  DrawSlot(0, 0, g_tileRects[0], slot);
  DrawSlot(128, 0, source, slot);
  DrawSlot(384, 0, source, slot);
  DrawSlot(0, 254, g_tileRects[2], slot);
  DrawSlot(128, 254, g_tileRects[1], slot);
  DrawSlot(384, 254, g_tileRects[1], slot);
}

void DrawBga(bool fullRedraw, int32_t steps, int frameX, int frameY) {
  const int8_t mode = g_settings.BGA;
  if (mode != 0) ChooseBgaPictures(steps, true);
  switch (FullScreen()) {
    case kListen:
      DrawSlot(kListenLeftStrip.left, 0, kListenLeftStrip, kBackgroundSlot);
      DrawSlot(kListenRightStrip.left, 0, kListenRightStrip, kBackgroundSlot);
      StretchComposition(kListenLeft, 0, kListenRight, kScreenH);
      return;
    case kStage: DrawSlot(0, 0, kWholeScreen, kStageSlot); return;
    case kFull:
    case kFull2: StretchComposition(0, 0, kScreenW, kScreenH); return;
    case kTile: DrawTiles(kBgaCompositionSlot); return;
    case kInPanel: break;
  }
  bool redraw = fullRedraw || g_bgaScreen.changed;
  if (g_bgaScreen.backgroundLoaded) {
    DrawSlot(0, 0, kWholeScreen, kBackgroundSlot);
    redraw = true;  // the background covered the last frame's picture
  }
  if (mode < 1 || mode > 3 || !redraw) return;
  const int size = g_laneOptions.bgaFrame;
  const BgaScreen& b = g_bgaScreen;
  if (size == 0) {
    // 1:1 the composition is the picture; with no base yet only the layer
    // is drawn, over what is there.
    if (b.base.number != kNoPicture || b.poorShown) {
      DrawSlot(frameX, frameY, kWholePicture, kBgaCompositionSlot);
    } else if (b.layer.number != kNoPicture) {
      DrawPicture(BackBuffer(), frameX, frameY, b.layer, true);
    }
  } else {
    const int side = size == 1 ? 300 : 192;
    StretchComposition(frameX, frameY, frameX + side, frameY + side);
  }
}

void DrawListenBga() {
  if (g_settings.BGA == 0 || g_play.play.measure < 0) return;
  const Presentation f = FullScreen();
  if (f == kStage) {
    DrawSlot(0, 0, kWholeScreen, kStageSlot);
    return;
  }
  ChooseBgaPictures(0, false);
  if (g_bgaScreen.base.number == kNoPicture) return;
  if (f == kFull || f == kFull2) {
    StretchComposition(0, 0, kScreenW, kScreenH);
  } else if (f == kTile) {
    DrawTiles(kBgaCompositionSlot);
  } else {
    StretchComposition(kListenLeft, 0, kListenRight, kScreenH);
  }
}

BgaFrame InPanelBgaFrame(int size, int playStyle, bool doublePlay, bool twoPlayers) {
  // By layout: play styles 0 to 3, 4 to 7 the same with double; the scan
  // styles take the double columns of their number.
  static const int16_t kX[3][8] = {{277, 284, 272, 293, 352, 352, 352, 384},
                                   {257, 268, 252, 274, 332, 332, 332, 364},
                                   {309, 316, 304, 326, 384, 384, 384, 416}};
  static const int16_t kY[3] = {81, 59, 113};
  static const int16_t kSide[3] = {256, 300, 192};
  static const int16_t kTwoPlayerSmallX[4] = {224, 224, 225, 223};
  size = std::clamp(size, 0, 2);
  playStyle = std::clamp(playStyle, 0, 5);
  if (twoPlayers) {
    // Between the two sides: the full picture and the small one fit there;
    // the 300-pixel frame is centred on the screen.
    if (size == 0) return BgaFrame{193, 59, kSide[0]};
    if (size == 1) return BgaFrame{170, 59, kSide[1]};
    return BgaFrame{kTwoPlayerSmallX[std::min(playStyle, 3)], 91, kSide[2]};
  }
  const int layout = playStyle >= 4 ? playStyle : playStyle + (doublePlay ? 4 : 0);
  return BgaFrame{kX[size][layout], kY[size], kSide[size]};
}
