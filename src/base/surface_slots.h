// The surface slots of the display and what each one holds. Every screen and
// loader names its slot here; no other file spells a slot number.
#pragma once

constexpr int kSurfaceSlots = 266;

// 640 x 480: the full-screen background of the current screen.
constexpr int kBackgroundSlot = 0;
// 640 x 480: the element sheet of the current screen: the play skin during
// play, the second bitmap font ("font2.pic") or another sheet on the menus.
constexpr int kSheetSlot = 1;
constexpr int kFont2Slot = kSheetSlot;
// 384 x 384: the play screen's black work surface (the source of black when
// the BGA picture is cleared).
constexpr int kBlackWorkSlot = 2;
// 640 x 480: the first bitmap font ("font.pic").
constexpr int kFontSheetSlot = 3;
// Chart image n (#BMP 00..FF) lives in slot n + kFirstBgaSlot.
constexpr int kFirstBgaSlot = 4;
constexpr int kBgaImages = 256;
constexpr int kLastBgaSlot = kFirstBgaSlot + kBgaImages - 1;  // 259
// A chart image's surface is made this size (larger pictures grow it).
constexpr int kBgaImageSide = 256;
// BGA STAGE: the chart's stage picture, 640 x 480, in the first image slot.
constexpr int kStageSlot = kFirstBgaSlot;
// The play screen's title caption: the chart's title as the first frame
// shows it, kept over the lanes until the chart's first measure.
constexpr int kTitleCaptionSlot = 260;
// 256 x 256: the BGA composition surface.
constexpr int kBgaCompositionSlot = 265;
// The slots a chart's play owns, released after it: images and the
// play-screen surfaces after them.
constexpr int kFirstChartSurface = kFirstBgaSlot;
constexpr int kLastChartSurface = kBgaCompositionSlot;

// The slot of chart image number n (0..255).
constexpr int BgaImageSlot(int image) { return kFirstBgaSlot + image; }

// The slots the start-up makes once, 640 x 480, colour key 0.
constexpr int kStartupSurfaceSlots[] = {kBackgroundSlot, kSheetSlot, kFontSheetSlot};
