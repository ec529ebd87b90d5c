/*
 * Implements the chart loader's ChartMedia interface by forwarding to the global sound, image,
 * surface and text functions. File names are resolved against ChartFolder(). When sounds_ is
 * false, the sound calls never reach the device: LoadSamples gives 0 for each sample, OpenMidi
 * returns 1, and ScaleSampleRate does nothing. ReleaseChartResources frees what a load put into
 * surface slots and chart sample slots.
 */
#include "play/game_media.h"

#include <vector>

#include "base/surface_slots.h"
#include "config/settings.h"
#include "play/chart_load.h"
#include "gfx/display.h"
#include "gfx/image_loader.h"
#include "gfx/text.h"
#include "sound/midi.h"
#include "sound/sample_load.h"
#include "sound/sound.h"

namespace {

constexpr uint32_t kErrorTextColour = 0xFFFFFF;
constexpr int kErrorTextHeight = 12;

}  // namespace

void GameMedia::LoadSamples(const ChartSample* samples, int count, int* results) {
  if (!sounds_) {
    for (int i = 0; i < count; ++i) results[i] = 0;
    return;
  }
  // One SampleLoad per chart sample, each mapping the chart's sample number to its slot through
  // ChartSampleSlot. The name pointers stay valid only while `samples` is alive.
  std::vector<SampleLoad> loads(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    loads[static_cast<size_t>(i)] = SampleLoad{ChartSampleSlot(samples[i].number), samples[i].fileName.c_str()};
  }
  ::LoadSamples(loads.data(), count, results, SampleRoadOfSettings(), ChartFolder());
}

void GameMedia::ScaleSampleRate(int number, float factor) {
  if (sounds_) ::ScaleSampleRate(ChartSampleSlot(number), factor);
}

int GameMedia::OpenMidi(const char* fileName) { return sounds_ ? ::OpenMidi(fileName, ChartFolder()) : 1; }

int GameMedia::LoadBgaImage(int slot, const char* fileName, int option) {
  return ::LoadBgaImage(slot, fileName, kBgaImageSide, kBgaImageSide, option, ChartFolder());
}

bool GameMedia::ImageSize(int slot, int* width, int* height) {
  int32_t w = 0, h = 0;
  // On failure, width and height are left untouched.
  if (!SlotSurfaceSize(slot, &w, &h)) return false;
  *width = w;
  *height = h;
  return true;
}

void GameMedia::LoadStagePicture(const char* fileName) {
  if (!CreateSlotSurface(kStageSlot, kScreenW, kScreenH, 0)) return;
  // A failed picture load clears the stage surface to 0, so no earlier picture shows through. A
  // failed surface creation skips the load entirely.
  if (LoadImageToSlot(kStageSlot, fileName, 0, ChartFolder()) != kLoaded) FillRect(SlotSurface(kStageSlot), nullptr, 0);
}

void GameMedia::DrawText(int y, const char* text) {
  // Each line starts at x 0 and is clipped to the 640-pixel screen width.
  DrawClippedText(0, y, 640, text, kErrorTextHeight, kErrorTextColour, g_settings.SFONT);
}

void GameMedia::Present() { PresentFrame(); }

void ReleaseChartResources() {
  // The range includes both kFirstChartSurface and kLastChartSurface.
  for (int slot = kFirstChartSurface; slot <= kLastChartSurface; ++slot) ReleaseSlotSurface(slot);
  ReleaseChartSamples();
}
