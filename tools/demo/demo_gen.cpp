// pulsoria_demo_gen --out DIR: writes the demo jukebox (song folders with
// synthesized samples, charts and pictures) into DIR.
// pulsoria_demo_gen --render CHART DUMP.json OUT.wav [--keys|--background]
// [--only=PREFIX]: mixes what a play of the chart sounds like, every note and
// background sound at the time --dump-chart gives it (or only the notes, the
// background, the samples whose names begin with PREFIX), for listening and
// measuring.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "demo/render.h"
#include "demo/songs.h"
#include "platform/files.h"
#include "platform/wav_file.h"

namespace {

bool WriteSong(const std::string& out, const demo::DemoSong& d) {
  const std::string folder = out + "/" + d.song.folder;
  std::error_code error;
  std::filesystem::remove_all(folder, error);  // nothing left over from an older generator
  if (!plat::MakeDirectory(folder)) return false;
  const plat::WavFileFormat mono16{plat::kWavePcm, 1, demo::kRate, 16};
  for (const demo::SampleFile& f : d.song.samples) {
    if (!plat::WriteWavFile(folder + "/" + f.name, mono16, f.pcm.data(), f.pcm.size() * sizeof(int16_t))) return false;
  }
  for (const demo::PictureFile& p : d.song.pictures) {
    if (!plat::WriteWholeFile(folder + "/" + p.name, p.bytes.data(), p.bytes.size())) return false;
  }
  for (const demo::ChartSpec& spec : d.charts) {
    int notes = 0;
    const std::string text = demo::ChartText(d.song, spec, &notes);
    if (!plat::WriteWholeFile(folder + "/" + spec.file, text.data(), text.size())) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--render") == 0) {
    demo::RenderWhat what = demo::RenderWhat::kAll;
    std::string only;
    for (int i = 5; i < argc; ++i) {
      if (std::strcmp(argv[i], "--keys") == 0) what = demo::RenderWhat::kKeys;
      if (std::strcmp(argv[i], "--background") == 0) what = demo::RenderWhat::kBackground;
      if (std::strncmp(argv[i], "--only=", 7) == 0) only = argv[i] + 7;
    }
    return demo::RenderChart(argv[2], argv[3], argv[4], what, only) ? 0 : 1;
  }
  std::string out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
  }
  if (out.empty()) {
    std::fprintf(stderr,
                 "usage: pulsoria_demo_gen --out DIR\n"
                 "       pulsoria_demo_gen --render CHART DUMP.json OUT.wav [--keys|--background] [--only=PREFIX]\n");
    return 2;
  }
  if (!plat::IsDirectory(out) && !plat::MakeDirectory(out)) {
    std::fprintf(stderr, "pulsoria_demo_gen: cannot make %s\n", out.c_str());
    return 1;
  }
  for (demo::DemoSong (*make)() : {demo::FirstLight, demo::Gearshift, demo::Yoake}) {
    const demo::DemoSong d = make();
    if (!WriteSong(out, d)) {
      std::fprintf(stderr, "pulsoria_demo_gen: cannot write %s/%s\n", out.c_str(), d.song.folder.c_str());
      return 1;
    }
  }
  return 0;
}
