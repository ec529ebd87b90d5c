// Pictures with a colour table: the picture format codes runs of equal bytes,
// so a picture of at most 256 colours (one byte a pixel) codes far smaller
// than 24 bits. Richer pictures are reduced by median cut; black keeps its
// own entry and no other colour becomes black (it is the transparent colour).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "gfx/dib.h"
#include "gfx/pic_format.h"
#include "skin/canvas.h"
#include "skin/sheets.h"

namespace skin {
namespace {

struct Entry {
  std::array<int, 3> rgb;  // 8-bit channels
  uint64_t count;
};

struct Cut {
  std::vector<Entry> entries;
  uint64_t count = 0;
  int axis = 0;
  int range = 0;
};

void Measure(Cut* cut) {
  cut->count = 0;
  std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
  for (const Entry& e : cut->entries) {
    cut->count += e.count;
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], e.rgb[k]);
      hi[k] = std::max(hi[k], e.rgb[k]);
    }
  }
  cut->axis = 0;
  cut->range = -1;
  // Green counts a little more: the eye sees it best (and RGB565 keeps more of it).
  const int weight[3] = {3, 4, 2};
  for (int k = 0; k < 3; ++k) {
    if ((hi[k] - lo[k]) * weight[k] > cut->range) {
      cut->range = (hi[k] - lo[k]) * weight[k];
      cut->axis = k;
    }
  }
}

uint32_t Snap565(double r, double g, double b) {
  const uint32_t rgb = (static_cast<uint32_t>(std::clamp(r, 0.0, 255.0) + 0.5) << 16) |
                       (static_cast<uint32_t>(std::clamp(g, 0.0, 255.0) + 0.5) << 8) |
                       static_cast<uint32_t>(std::clamp(b, 0.0, 255.0) + 0.5);
  uint16_t p = ToRgb565(rgb);
  if (p == 0) p = 1;  // never the transparent colour
  const uint32_t r5 = p >> 11, g6 = (p >> 5) & 63, b5 = p & 31;
  return (((r5 << 3) | (r5 >> 2)) << 16) | (((g6 << 2) | (g6 >> 4)) << 8) | ((b5 << 3) | (b5 >> 2));
}

// Up to `limit` colours for the picture's non-black colours.
std::vector<uint32_t> MedianCut(const std::map<uint32_t, uint64_t>& histogram, size_t limit) {
  std::vector<Cut> cuts(1);
  for (const auto& [colour, count] : histogram) {
    cuts[0].entries.push_back(
        Entry{{static_cast<int>(colour >> 16), static_cast<int>((colour >> 8) & 255), static_cast<int>(colour & 255)},
              count});
  }
  Measure(&cuts[0]);
  while (cuts.size() < limit) {
    // Split the cut that holds the most error: many pixels over a wide range.
    size_t best = cuts.size();
    double bestScore = 0;
    for (size_t i = 0; i < cuts.size(); ++i) {
      if (cuts[i].entries.size() < 2 || cuts[i].range <= 0) continue;
      const double score = static_cast<double>(cuts[i].range) * static_cast<double>(cuts[i].range) *
                           std::sqrt(static_cast<double>(cuts[i].count));
      if (score > bestScore) {
        bestScore = score;
        best = i;
      }
    }
    if (best == cuts.size()) break;
    Cut& c = cuts[best];
    const int axis = c.axis;
    std::stable_sort(c.entries.begin(), c.entries.end(), [axis](const Entry& a, const Entry& b) {
      if (a.rgb[axis] != b.rgb[axis]) return a.rgb[axis] < b.rgb[axis];
      return a.rgb < b.rgb;
    });
    // The weighted median, keeping at least one entry on each side.
    uint64_t half = c.count / 2, run = 0;
    size_t at = 1;
    for (size_t i = 0; i + 1 < c.entries.size(); ++i) {
      run += c.entries[i].count;
      at = i + 1;
      if (run >= half) break;
    }
    Cut upper;
    upper.entries.assign(c.entries.begin() + static_cast<std::ptrdiff_t>(at), c.entries.end());
    c.entries.resize(at);
    Measure(&c);
    Measure(&upper);
    cuts.push_back(std::move(upper));
  }
  std::vector<uint32_t> palette;
  for (const Cut& c : cuts) {
    double r = 0, g = 0, b = 0;
    for (const Entry& e : c.entries) {
      r += e.rgb[0] * static_cast<double>(e.count);
      g += e.rgb[1] * static_cast<double>(e.count);
      b += e.rgb[2] * static_cast<double>(e.count);
    }
    const double n = static_cast<double>(c.count);
    palette.push_back(Snap565(r / n, g / n, b / n));
  }
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  return palette;
}

uint32_t Nearest(uint32_t colour, const std::vector<uint32_t>& palette) {
  const int r = static_cast<int>(colour >> 16), g = static_cast<int>((colour >> 8) & 255),
            b = static_cast<int>(colour & 255);
  uint32_t best = palette[0];
  int bestDistance = 1 << 30;
  for (uint32_t p : palette) {
    const int dr = r - static_cast<int>(p >> 16), dg = g - static_cast<int>((p >> 8) & 255),
              db = b - static_cast<int>(p & 255);
    const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

}  // namespace

std::vector<uint32_t> ReduceColours(const std::vector<uint32_t>& pixels, std::vector<uint32_t>* table) {
  // Colours are counted by their RGB565 value: the screen tells no more apart.
  std::vector<uint64_t> counts(65536, 0);
  std::vector<uint32_t> colourOf(65536, 0);
  bool hasBlack = false;
  for (uint32_t p : pixels) {
    const uint16_t key = ToRgb565(p);
    if (key == 0) {
      hasBlack = true;
      continue;
    }
    ++counts[key];
    colourOf[key] = p & 0xFFFFFF;
  }
  std::map<uint32_t, uint64_t> histogram;
  for (uint32_t key = 1; key < 65536; ++key) {
    if (counts[key] != 0) histogram[colourOf[key]] += counts[key];
  }
  const size_t room = hasBlack ? 255 : 256;
  std::vector<uint32_t> mapping(65536, 0);
  std::vector<uint32_t> palette;
  if (histogram.size() > room) palette = MedianCut(histogram, room);
  for (uint32_t key = 1; key < 65536; ++key) {
    if (counts[key] != 0) mapping[key] = palette.empty() ? colourOf[key] : Nearest(colourOf[key], palette);
  }
  std::vector<uint32_t> out(pixels.size());
  std::map<uint32_t, uint64_t> uses;
  for (size_t i = 0; i < pixels.size(); ++i) out[i] = mapping[ToRgb565(pixels[i])];
  for (uint32_t key = 1; key < 65536; ++key) {
    if (counts[key] != 0) uses[mapping[key]] += counts[key];
  }
  // The table in order of use, the commonest first: the picture format
  // codes indices from 192 up in two bytes.
  if (hasBlack) {
    uint64_t black = 0;
    for (uint32_t p : pixels) black += ToRgb565(p) == 0 ? 1 : 0;
    uses[0] = black;
  }
  std::vector<std::pair<uint64_t, uint32_t>> order;
  for (const auto& u : uses) order.push_back({u.second, u.first});
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  table->clear();
  for (const auto& o : order) table->push_back(o.second);
  return out;
}

bool EncodeIndexed(const Picture& p, std::vector<uint8_t>* out, bool bmpFile) {
  std::vector<uint32_t> table;
  const std::vector<uint32_t> pixels = ReduceColours(p.pixels, &table);
  std::vector<uint8_t> index(65536, 0);
  for (size_t i = 0; i < table.size(); ++i) index[ToRgb565(table[i])] = static_cast<uint8_t>(i);
  const size_t w = static_cast<size_t>(p.width), h = static_cast<size_t>(p.height), stride = (w + 3) & ~size_t{3};
  std::vector<uint8_t> info, bits(stride * h, 0);
  AppendInfoHeader(&info, p.width, p.height, 8, kBiRgb, static_cast<uint32_t>(bits.size()),
                   static_cast<uint32_t>(table.size()));
  AppendColourTable(&info, table.data(), table.size());
  for (size_t y = 0; y < h; ++y) {
    uint8_t* row = bits.data() + (h - 1 - y) * stride;  // bottom-up
    for (size_t x = 0; x < w; ++x) row[x] = index[ToRgb565(pixels[y * w + x])];
  }
  if (!bmpFile) return EncodePictureDib(info.data(), info.size(), bits.data(), bits.size(), out);
  *out = BmpFileImage(info, bits);
  return true;
}

}  // namespace skin
