// The chart loader's seam wired to the real sound device, picture loader and
// screen; and the release of a chart's samples and pictures after its play.
#pragma once

#include "chart/media.h"

class GameMedia : public ChartMedia {
 public:
  // `interactive` false: nobody is there to press a key after the load.
  // `sounds` false: samples and MIDI are taken as loaded without touching
  // the sound device (a play that is only drawn, as the benchmarks do).
  explicit GameMedia(bool interactive = true, bool sounds = true) : interactive_(interactive), sounds_(sounds) {}
  bool Interactive() override { return interactive_; }
  void LoadSamples(const ChartSample* samples, int count, int* results) override;
  void ScaleSampleRate(int number, float factor) override;
  int OpenMidi(const char* fileName) override;
  int LoadBgaImage(int slot, const char* fileName, int option) override;
  bool ImageSize(int slot, int* width, int* height) override;
  void LoadStagePicture(const char* fileName) override;
  void DrawText(int y, const char* text) override;
  void Present() override;

 private:
  bool interactive_;
  bool sounds_;
};

// Releases the chart's pictures (surface slots 4 to 265) and samples (every
// chart sample slot).
void ReleaseChartResources();
