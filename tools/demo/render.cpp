/*
 * Reads a chart's #WAV names and a JSON listing of note and background-sound times, then mixes the
 * named 16-bit mono samples into one WAV. RenderChart drives it: WavNames maps sample numbers to
 * file names, a small recursive JsonReader parses the listing, ReadPcm16 loads each needed sample
 * once, and the mix walks the sorted starts from last to first so each start knows where the next
 * start of its number cuts it off.
 */
#include "demo/render.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "demo/synth.h"
#include "platform/files.h"
#include "platform/wav_file.h"

namespace demo {
namespace {

// Just enough JSON for the chart tool's listing.
struct Json {
  // Objects keep keys and values in parallel vectors; true, false and null stay kNull, with number
  // 1 for true and 0 otherwise.
  enum class Type { kNull, kNumber, kString, kArray, kObject } type = Type::kNull;
  double number = 0.0;
  std::string text;
  std::vector<Json> items;
  std::vector<std::string> keys;  // an object's keys, its values in `items`

  // Linear search; with a repeated key the first wins.
  const Json* Get(const char* key) const {
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == key) return &items[i];
    }
    return nullptr;
  }
  // Gives 0.0 for a missing key and for values that are not numbers.
  double Number(const char* key) const {
    const Json* v = Get(key);
    return v ? v->number : 0.0;
  }
};

// Holds a reference to the text, which must outlive the reader.
class JsonReader {
 public:
  explicit JsonReader(const std::string& s) : s_(s) {}
  bool Read(Json* out) {
    Blank();
    if (pos_ >= s_.size()) return false;
    const char c = s_[pos_];
    if (c == '{') {
      out->type = Json::Type::kObject;
      ++pos_;
      Blank();
      if (Peek('}')) return true;
      for (;;) {
        Json key;
        Blank();
        if (!ReadString(&key.text) || !Expect(':')) return false;
        out->keys.push_back(key.text);
        out->items.emplace_back();
        if (!Read(&out->items.back())) return false;
        if (Peek('}')) return true;
        if (!Expect(',')) return false;
      }
    }
    if (c == '[') {
      out->type = Json::Type::kArray;
      ++pos_;
      Blank();
      if (Peek(']')) return true;
      for (;;) {
        out->items.emplace_back();
        if (!Read(&out->items.back())) return false;
        if (Peek(']')) return true;
        if (!Expect(',')) return false;
      }
    }
    if (c == '"') {
      out->type = Json::Type::kString;
      return ReadString(&out->text);
    }
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
      char* end = nullptr;
      out->type = Json::Type::kNumber;
      // strtod decides how much text is the number, and pos_ moves to where it stopped.
      out->number = std::strtod(s_.c_str() + pos_, &end);
      pos_ = static_cast<size_t>(end - s_.c_str());
      return true;
    }
    for (const char* word : {"true", "false", "null"}) {
      if (s_.compare(pos_, std::strlen(word), word) == 0) {
        pos_ += std::strlen(word);
        out->number = word[0] == 't' ? 1.0 : 0.0;
        return true;
      }
    }
    return false;
  }

 private:
  void Blank() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  bool Peek(char c) {
    Blank();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool Expect(char c) { return Peek(c); }
  bool ReadString(std::string* out) {
    if (pos_ >= s_.size() || s_[pos_] != '"') return false;
    for (++pos_; pos_ < s_.size(); ++pos_) {
      const char c = s_[pos_];
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c == '\\' && pos_ + 1 < s_.size()) {
        ++pos_;
        if (s_[pos_] == 'u') {
          pos_ += 4;
          out->push_back('?');
          continue;
        }
      }
      out->push_back(s_[pos_]);
    }
    return false;
  }

  const std::string& s_;
  size_t pos_ = 0;
};

int Base36Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

// The #WAV names of a chart, by sample number.
std::map<int, std::string> WavNames(const std::string& text) {
  std::map<int, std::string> names;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Needs #WAV or #wav, two base-36 digits, one separator and a non-empty name: "#WAV0A
    // kick.wav" gives 0 * 36 + 10 = 10 mapped to kick.wav. A later line with the same number
    // replaces the earlier.
    if (line.size() > 7 && (line.compare(0, 4, "#WAV") == 0 || line.compare(0, 4, "#wav") == 0)) {
      const int hi = Base36Digit(line[4]), lo = Base36Digit(line[5]);
      if (hi >= 0 && lo >= 0) names[hi * 36 + lo] = line.substr(7);
    }
  }
  return names;
}

// The samples of our own 16-bit mono files.
bool ReadPcm16(const std::string& path, std::vector<int16_t>* pcm) {
  std::vector<uint8_t> data;
  if (!plat::ReadWholeFile(path, &data) || data.size() < 12) return false;
  // Skips the 12-byte RIFF header and walks chunks (four-byte id, little-endian size, body padded
  // to even length) to the data chunk; the format chunk is not read.
  size_t pos = 12;
  while (pos + 8 <= data.size()) {
    const uint32_t size = static_cast<uint32_t>(data[pos + 4] | (data[pos + 5] << 8) | (data[pos + 6] << 16) |
                                                (static_cast<uint32_t>(data[pos + 7]) << 24));
    if (std::memcmp(&data[pos], "data", 4) == 0) {
      // A data size running past the end of the file is cut to what is there.
      const size_t n = std::min<size_t>(size, data.size() - pos - 8) / 2;
      pcm->resize(n);
      std::memcpy(pcm->data(), &data[pos + 8], n * 2);
      return true;
    }
    pos += 8 + size + (size & 1);
  }
  return false;
}

struct Start {
  double ms;
  int sample;
};

}  // namespace

bool RenderChart(const std::string& chart, const std::string& dump, const std::string& out, RenderWhat what,
                 const std::string& only) {
  std::vector<uint8_t> chartBytes, dumpBytes;
  if (!plat::ReadWholeFile(chart, &chartBytes) || !plat::ReadWholeFile(dump, &dumpBytes)) {
    std::fprintf(stderr, "render: cannot read %s or %s\n", chart.c_str(), dump.c_str());
    return false;
  }
  const std::map<int, std::string> names = WavNames(std::string(chartBytes.begin(), chartBytes.end()));
  const std::string dumpText(dumpBytes.begin(), dumpBytes.end());
  Json root;
  if (!JsonReader(dumpText).Read(&root) || !root.Get("lanes") || !root.Get("bgm")) {
    std::fprintf(stderr, "render: %s is not a chart listing\n", dump.c_str());
    return false;
  }

  std::vector<Start> starts;
  int keyNotes = 0;
  // The lane notes are counted before any --only filter removes starts.
  if (what != RenderWhat::kBackground) {
    for (const Json& lane : root.Get("lanes")->items) {
      for (const Json& n : lane.items) {
        // Invisible notes (kind 3) never sound.
        if (n.Number("kind") == 3) continue;
        starts.push_back({n.Number("ms"), static_cast<int>(n.Number("sample"))});
        ++keyNotes;
      }
    }
  }
  if (what != RenderWhat::kKeys) {
    for (const Json& e : root.Get("bgm")->items) starts.push_back({e.Number("ms"), static_cast<int>(e.Number("value"))});
  }
  if (!only.empty()) {
    // Starts whose number has no #WAV name are dropped as well.
    std::erase_if(starts, [&](const Start& s) {
      auto name = names.find(s.sample);
      return name == names.end() || name->second.compare(0, only.size(), only) != 0;
    });
  }
  // Stable, so starts at one time keep lanes before background sounds.
  std::stable_sort(starts.begin(), starts.end(), [](const Start& a, const Start& b) { return a.ms < b.ms; });

  // Only '/' counts as a separator; a bare file name means the current directory.
  const std::string folder = chart.find('/') == std::string::npos ? "." : chart.substr(0, chart.rfind('/'));
  std::map<int, std::vector<int16_t>> pcm;
  for (const Start& s : starts) {
    if (pcm.count(s.sample)) continue;
    auto name = names.find(s.sample);
    if (name == names.end() || !ReadPcm16(folder + "/" + name->second, &pcm[s.sample])) {
      std::fprintf(stderr, "render: sample %d (%s) cannot be read\n", s.sample,
                   name == names.end() ? "no #WAV" : name->second.c_str());
      return false;
    }
  }

  // One voice per sample number: each start plays until the next start of the same number.
  double lastMs = 0.0;
  for (const Start& s : starts) lastMs = std::max(lastMs, s.ms);
  // Three seconds of tail follow the last start; sound past that end is cut off.
  std::vector<float> mix(static_cast<size_t>((lastMs / 1000.0 + 3.0) * kRate), 0.0f);
  std::map<int, size_t> cut;
  // cut holds the start frame of the next later start of each number. Sample 5 at 1000 ms and 1500
  // ms plays whole at 1500 ms and only 0.5 * kRate frames at 1000 ms; of two starts on the same
  // frame, the earlier in sorted order plays nothing.
  for (size_t i = starts.size(); i-- > 0;) {
    const Start& s = starts[i];
    const size_t from = static_cast<size_t>(std::lround(s.ms * kRate / 1000.0));
    const std::vector<int16_t>& p = pcm[s.sample];
    size_t length = p.size();
    if (auto it = cut.find(s.sample); it != cut.end()) length = std::min(length, it->second - from);
    cut[s.sample] = from;
    for (size_t k = 0; k < length && from + k < mix.size(); ++k) mix[from + k] += p[k] / 32768.0f;
  }
  std::vector<int16_t> pcmOut(mix.size());
  size_t clipped = 0;
  float peak = 0.0f;
  // Peak and the count of samples beyond full scale are taken before clamping to ±1 and scaling to
  // 16 bits.
  for (size_t k = 0; k < mix.size(); ++k) {
    peak = std::max(peak, std::fabs(mix[k]));
    if (std::fabs(mix[k]) > 1.0f) ++clipped;
    pcmOut[k] = static_cast<int16_t>(std::lround(std::clamp(mix[k], -1.0f, 1.0f) * 32767.0f));
  }
  const plat::WavFileFormat mono16{plat::kWavePcm, 1, kRate, 16};
  if (!plat::WriteWavFile(out, mono16, pcmOut.data(), pcmOut.size() * 2)) return false;
  std::printf("%s: %d key notes, %zu sounds, %.1f s, peak %.2f, %zu samples clipped\n", out.c_str(), keyNotes,
              starts.size(), mix.size() / static_cast<double>(kRate), peak, clipped);
  return true;
}

}  // namespace demo
