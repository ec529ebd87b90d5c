// Drawing and picture decoding: a play frame into the back buffer, presenting
// a frame headless, decoding a BGA-sized BMP and a skin-sized picture file.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gfx/dib.h"
#include "gfx/display.h"
#include "gfx/image_loader.h"
#include "gfx/pic_format.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "platform/clock.h"

namespace {

// A skin-like picture: bands of flat colour with some detail, as sheets are.
std::vector<uint32_t> SheetPixels(int w, int h, int colours) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t band = static_cast<uint32_t>((x / 19 + y / 14) % colours);
      bool edge = x % 19 == 0 || y % 14 == 0;
      // Past 256 colours, fine noise as in a photograph.
      uint32_t noise = colours > 256 ? static_cast<uint32_t>((x * 7 + y * 13) % 31) : 0;
      p[static_cast<size_t>(y * w + x)] = edge ? 0 : band * 0x0A1B2C % 0xFFFFFF + 0x010101 + noise;
    }
  }
  return p;
}

void FillSlot(int slot, int w, int h) {
  CreateSlotSurface(slot, w, h, 0);
  Surface* s = SlotSurface(slot);
  for (int i = 0; i < w * h; ++i) s->pixels[i] = static_cast<uint16_t>((i * 2654435761u) >> 16) | 1;
  // Black borders, as note pictures have, so keyed copies skip some pixels.
  for (int i = 0; i < w * h; i += 7) s->pixels[i] = 0;
}

// About 400 keyed note copies, six lane backgrounds and the BGA stretched to
// the full screen: a busy frame of a two-player play.
void BM_PlayFrame(benchmark::State& state) {
  ResetDisplay();
  FillSlot(kSheetSlot, 640, 480);
  FillSlot(kBgaCompositionSlot, 256, 256);
  const Rect note{65, 213, 84, 227}, scratch{122, 213, 162, 227}, lane{283, 1, 383, 387}, bga{0, 0, 256, 256};
  for (auto _ : state) {
    StretchSlot(0, 0, 640, 480, bga, kBgaCompositionSlot);
    for (int i = 0; i < 6; ++i) DrawSlotKeyed(5 + 105 * i, 0, lane, kSheetSlot);
    for (int i = 0; i < 400; ++i) {
      const Rect& r = i % 8 == 0 ? scratch : note;
      DrawSlotKeyed(10 + (i * 37) % 580, (i * 53) % 370, r, kSheetSlot);
    }
    benchmark::ClobberMemory();
  }
  ResetDisplay();
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

void BM_PresentHeadless(benchmark::State& state) {
  plat::Install(std::make_unique<plat::HeadlessBackend>());
  ResetClocks();
  ResetDisplay();
  InitDisplay(0, 0);
  for (auto _ : state) PresentFrame();
  ReleaseDisplay();
  ResetDisplay();
  plat::Uninstall();
}
BENCHMARK(BM_PresentHeadless)->Unit(benchmark::kMicrosecond);

std::vector<uint8_t> Bmp8(int w, int h) {
  std::vector<uint8_t> info;
  AppendInfoHeader(&info, w, h, 8, kBiRgb, 0, 256);
  for (int i = 0; i < 256; ++i) {
    info.push_back(static_cast<uint8_t>(i));
    info.push_back(static_cast<uint8_t>(255 - i));
    info.push_back(static_cast<uint8_t>(i * 7));
    info.push_back(0);
  }
  std::vector<uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
  uint32_t off = static_cast<uint32_t>(14 + info.size());
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(off >> (8 * i)));
  file.insert(file.end(), info.begin(), info.end());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) file.push_back(static_cast<uint8_t>((x * 3 + y * 5) & 255));
  }
  return file;
}

void BM_DecodeBmp8_256(benchmark::State& state) {
  std::vector<uint8_t> file = Bmp8(256, 256);
  Bitmap b;
  for (auto _ : state) {
    DecodeBmpFile(file.data(), file.size(), &b);
    benchmark::DoNotOptimize(b.pixels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_DecodeBmp8_256)->Unit(benchmark::kMicrosecond);

// The same into a BGA surface, as the chart parser loads it (with the copy).
void BM_BmpIntoBgaSurface(benchmark::State& state) {
  ResetDisplay();
  std::vector<uint8_t> file = Bmp8(256, 256);
  Bitmap b;
  DecodeBmpFile(file.data(), file.size(), &b);
  const int slot = BgaImageSlot(6);
  MakeSlotSurface(slot, 256, 256, 0);
  for (auto _ : state) {
    CopyBitmapToSurface(SlotSurface(slot), &b, 256, 256, 0, 0);
    benchmark::ClobberMemory();
  }
  ResetDisplay();
}
BENCHMARK(BM_BmpIntoBgaSurface)->Unit(benchmark::kMicrosecond);

void BM_DecodePic640x480(benchmark::State& state) {
  const int colours = static_cast<int>(state.range(0));
  std::vector<uint32_t> px = SheetPixels(640, 480, colours);
  std::vector<uint8_t> file;
  EncodePicture(px.data(), 640, 480, &file);
  Bitmap b;
  for (auto _ : state) {
    DecodePicture(file.data(), file.size(), &b);
    benchmark::DoNotOptimize(b.pixels.data());
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
// 8 bits with a colour table (skin sheets) and 24 bits (many colours).
BENCHMARK(BM_DecodePic640x480)->Arg(200)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
