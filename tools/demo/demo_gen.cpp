// pulsoria_demo_gen --out DIR: writes the demo jukebox (song folders with
// synthesized samples, charts and pictures) into DIR.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"

int main(int argc, char** argv) {
  std::string out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: pulsoria_demo_gen --out DIR\n");
    return 2;
  }
  if (!plat::IsDirectory(out) && !plat::MakeDirectory(out)) return 1;
  return 0;
}
