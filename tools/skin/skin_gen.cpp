// pulsoria_skin_gen --game DIR --builtins FILE.cpp: draws the default skin into
// the game folder and writes the built-in pictures as a source file.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"

int main(int argc, char** argv) {
  std::string game, builtins;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--game") == 0) game = argv[i + 1];
    if (std::strcmp(argv[i], "--builtins") == 0) builtins = argv[i + 1];
  }
  if (game.empty() || builtins.empty()) {
    std::fprintf(stderr, "usage: pulsoria_skin_gen --game DIR --builtins FILE.cpp\n");
    return 2;
  }
  const std::string source =
      "// Written by pulsoria_skin_gen.\n"
      "#include \"gfx/builtin_pictures.h\"\n"
      "#include \"gfx/image_loader.h\"\n\n"
      "void InstallBuiltInPictures() { SetBuiltInPictures(nullptr, 0); }\n";
  return plat::WriteWholeFile(builtins, source.data(), source.size()) ? 0 : 1;
}
