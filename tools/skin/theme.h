// The look of the default skin: one dark theme, its colours, and the pieces
// every sheet shares (panels, notes, key caps, lettering styles).
#pragma once

#include <string_view>

#include "skin/canvas.h"
#include "skin/lettering.h"

namespace skin {

// Ground and panels: deep blue-black, never pure black where a picture is meant.
constexpr Colour kGround = Hex(0x0A0E1A);
constexpr Colour kGroundLow = Hex(0x05070E);
constexpr Colour kPanel = Hex(0x141B2E);
constexpr Colour kPanelHigh = Hex(0x1E2842);
constexpr Colour kPanelEdge = Hex(0x3A4E78);
constexpr Colour kPanelRim = Hex(0x6A8CC8);
constexpr Colour kInset = Hex(0x0C1120);

// Text.
constexpr Colour kText = Hex(0xF0F4FF);
constexpr Colour kTextCool = Hex(0xB8CCF0);
constexpr Colour kTextDim = Hex(0x7A88A8);
constexpr Colour kOutline = Hex(0x0A0D1C);

// Accents.
constexpr Colour kCyan = Hex(0x40D0FF);
constexpr Colour kAmber = Hex(0xFFB830);
constexpr Colour kMagenta = Hex(0xFF4A8A);

// The three kinds of lane: white keys, black keys, the scratch.
constexpr Colour kWhiteNote = Hex(0xF2F5FA);
constexpr Colour kBlackNote = Hex(0x3C8CFF);
constexpr Colour kScratchNote = Hex(0xFF3C64);

// Judgements, 1 COOL to 5 MISS (index 0 unused).
constexpr Colour kJudgement[6] = {Hex(0xFFFFFF), Hex(0x5CF2FF), Hex(0xFFE040),
                                  Hex(0x52E070), Hex(0xFF9030), Hex(0xFF3850)};
constexpr const char* kJudgementWord[6] = {"", "COOL", "GREAT", "GOOD", "BAD", "MISS"};

// A bevelled panel filling the rectangle (rounded by `radius`).
void DrawPanel(Canvas& c, const Rect& r, int radius = 4, Colour fill = kPanel, Colour edge = kPanelEdge);
// A panel of any shape (a union of rounded rectangles, say), the mask placed
// at (x, y).
void DrawPanelShape(Canvas& c, const Mask& shape, int x, int y, Colour fill = kPanel, Colour edge = kPanelEdge);
// A sunken trough (gauges, readouts).
void DrawInset(Canvas& c, const Rect& r);

// A note: a rounded bar in the lane colour; `frame` 0 to 3 moves a sheen
// across it.
void DrawNote(Canvas& c, const Rect& r, Colour colour, int frame);
// A recorded press: a hollow note in the judgement colour.
void DrawPressMark(Canvas& c, const Rect& r, Colour colour);

// Lettering styles.
Style PlainText(Colour c = kText);
Style OutlinedText(Colour top, Colour bottom, int outline = 1);
Style GlowText(Colour top, Colour bottom, Colour glow, int radius);

// A small label in the panels' lettering.
void Label(Canvas& c, const Rect& box, std::string_view text, Colour colour = kTextCool, Align align = Align::kLeft,
           int px = 10);

}  // namespace skin
