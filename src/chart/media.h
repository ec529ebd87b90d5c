// What loading a chart asks of the sound and picture modules and of the
// screen: one seam, so that a parse can also run without loading anything
// (the chart tool, the fuzzers) or against a recording stand-in (tests). The
// parser only loads through it; showing the load's texts and waiting for a
// key is its caller's business, through the same seam.
#pragma once

#include <string>

// One #WAV definition: the chart's sample number (0..1295) and its file name.
struct ChartSample {
  int number;
  std::string fileName;
};

class ChartMedia {
 public:
  virtual ~ChartMedia() = default;
  // The folder the names of the chart being loaded are found in (empty: the
  // current folder); the parser sets it for the time of a load.
  void SetChartFolder(const std::string& folder) { chartFolder_ = folder; }
  const std::string& ChartFolder() const { return chartFolder_; }

  // Loads the samples in file order, decoding in parallel where the machine
  // allows; the later of two definitions of one number wins. results[i] is 0
  // for a loaded sample, else the loader's failure code.
  virtual void LoadSamples(const ChartSample* samples, int count, int* results) = 0;
  // The TEMPO factor on a loaded sample's playback rate.
  virtual void ScaleSampleRate(int number, float factor) = 0;
  virtual int OpenMidi(const char* fileName) = 0;
  // #BMP: the picture into surface slot `slot` (256 x 256 or the picture's
  // size). Returns 1 when loaded, else the loader's result (0 or 2).
  virtual int LoadBgaImage(int slot, const char* fileName, int option) = 0;
  // The size the loader gave a slot's surface; false when it holds none.
  virtual bool ImageSize(int slot, int* width, int* height) = 0;
  // BGA STAGE: the stage picture as a 640 x 480 image in slot 4, black when
  // it cannot be loaded.
  virtual void LoadStagePicture(const char* fileName) = 0;
  // A line of text at (0, y) on the back buffer, and showing the back buffer.
  virtual void DrawText(int y, const char* text) = 0;
  virtual void Present() = 0;
  // Whether a player is there to press a key after the chart has loaded.
  virtual bool Interactive() { return true; }

 private:
  std::string chartFolder_;
};

// Loads nothing and succeeds at everything; every image is 256 x 256.
class NoMedia : public ChartMedia {
 public:
  void LoadSamples(const ChartSample*, int count, int* results) override {
    for (int i = 0; i < count; ++i) results[i] = 0;
  }
  void ScaleSampleRate(int, float) override {}
  int OpenMidi(const char*) override { return 1; }
  int LoadBgaImage(int, const char*, int) override { return 1; }
  bool ImageSize(int, int* width, int* height) override {
    *width = 256;
    *height = 256;
    return true;
  }
  void LoadStagePicture(const char*) override {}
  void DrawText(int, const char*) override {}
  void Present() override {}
  bool Interactive() override { return false; }
};
