#include "screens/menu_draw.h"

#include "base/surface_slots.h"
#include "config/settings.h"
#include "config/skin.h"
#include "gfx/display.h"
#include "gfx/image_loader.h"
#include "gfx/text.h"

namespace {

bool ClearSlot(int slot) {
  if (SlotSurface(slot) == nullptr && !CreateSlotSurface(slot, kScreenW, kScreenH, 0)) return false;
  return FillRect(SlotSurface(slot), nullptr, 0);
}

}  // namespace

bool LoadSkinPicture(int slot, int element) {
  if (element < 0 || element >= kSkinPictures || !ClearSlot(slot)) return false;
  return LoadImageToSlot(slot, g_skin.pictures[element].c_str(), 0) == kLoaded;
}

bool LoadBuiltInPicture(int slot, const char* name) {
  return ClearSlot(slot) && LoadResourceBitmap(slot, name, 0, 0) == kLoaded;
}

void DrawFullSlot(int slot) { DrawSlot(0, 0, Rect{0, 0, kScreenW, kScreenH}, slot); }

void DrawShadowText(int x, int y, int width, const char* text, int height, uint32_t colour, int align, int shadow) {
  DrawFittedText(x - shadow, y + shadow, width, text, height, kBlackText, g_settings.LFONT, align, -1);
  DrawFittedText(x, y, width, text, height, colour, g_settings.LFONT, align, -1);
}
