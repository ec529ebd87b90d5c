// pulsoria_skin_gen: draws the default skin and the pictures built into the
// game.
//
//   pulsoria_skin_gen [--game DIR] [--builtins FILE.cpp] [--contact DIR]
//
// --game DIR        writes the skin sheets and backgrounds into the game folder
// --builtins FILE   writes the built-in pictures (logo, notice, play logos,
//                   icon) as a C++ source defining InstallBuiltInPictures()
// --contact DIR     writes the review pictures: one contact sheet per layout
//                   table (every rectangle outlined and numbered) and
//                   whole-screen mock-ups, as PNG
//
// Everything is drawn by this program (lettering through SDL_ttf with the
// Liberation faces) and comes out byte for byte the same on every run.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/builtin_pictures.h"
#include "gfx/pic_format.h"
#include "platform/files.h"
#include "render/layout.h"
#include "skin/lettering.h"
#include "skin/review.h"
#include "skin/sheets.h"

namespace {

bool MakeDirectories(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir, ec);
}

bool WriteSkinFiles(const skin::SkinPictures& skin, const std::string& dir) {
  if (!MakeDirectories(dir)) {
    std::fprintf(stderr, "pulsoria_skin_gen: cannot make %s\n", dir.c_str());
    return false;
  }
  for (const skin::Picture& p : skin.files) {
    const std::string path = dir + "/" + p.name;
    std::vector<uint8_t> bytes;
    if (!skin::EncodeFile(p, &bytes) || !plat::WriteWholeFile(path, bytes.data(), bytes.size())) {
      std::fprintf(stderr, "pulsoria_skin_gen: cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

// The built-in pictures as a source file: each one in the picture format.
bool WriteBuiltIns(const skin::SkinPictures& skin, const std::string& path) {
  std::string src =
      "// Written by pulsoria_skin_gen: the pictures built into the game, in the\n"
      "// game's own picture format.\n"
      "#include <cstdint>\n\n"
      "#include \"gfx/builtin_pictures.h\"\n"
      "#include \"gfx/image_loader.h\"\n\n"
      "namespace {\n\n";
  std::string table;
  int n = 0;
  for (const skin::Picture& p : skin.builtIns) {
    std::vector<uint8_t> bytes;
    if (!skin::EncodeIndexed(p, &bytes, false)) return false;
    const std::string id = "kPicture" + std::to_string(n++);
    src += "// " + p.name + ", " + std::to_string(p.width) + " x " + std::to_string(p.height) + "\n";
    src += "const uint8_t " + id + "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (i % 24 == 0) src += "\n   ";
      char hex[8];
      std::snprintf(hex, sizeof hex, " %u,", bytes[i]);
      src += hex;
    }
    src += "\n};\n\n";
    table += "    {\"" + p.name + "\", " + id + ", sizeof " + id + "},\n";
  }
  src += "const BuiltInPicture kPictures[] = {\n" + table + "};\n\n}  // namespace\n\n";
  src += "void InstallBuiltInPictures() { SetBuiltInPictures(kPictures, sizeof kPictures / sizeof kPictures[0]); }\n";
  if (!plat::WriteWholeFile(path, src.data(), src.size())) {
    std::fprintf(stderr, "pulsoria_skin_gen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: pulsoria_skin_gen [--game DIR] [--builtins FILE.cpp] [--contact DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string game, builtins, contact;
  for (int i = 1; i < argc; ++i) {
    std::string* target = nullptr;
    if (std::strcmp(argv[i], "--game") == 0) target = &game;
    if (std::strcmp(argv[i], "--builtins") == 0) target = &builtins;
    if (std::strcmp(argv[i], "--contact") == 0) target = &contact;
    if (target == nullptr || i + 1 >= argc) return Usage();
    *target = argv[++i];
  }
  if (game.empty() && builtins.empty() && contact.empty()) return Usage();

  BuildFontLayouts();
  skin::SkinPictures pictures;
  bool ok = skin::DrawSkin(&pictures);
  if (ok && !game.empty()) ok = WriteSkinFiles(pictures, game);
  if (ok && !builtins.empty()) ok = WriteBuiltIns(pictures, builtins);
  if (ok && !contact.empty()) ok = MakeDirectories(contact) && skin::WriteReview(pictures, contact);
  skin::CloseFaces();
  return ok ? 0 : 1;
}
