// The whole skin, drawn in memory: the files of the game folder and the
// built-in pictures.
#include <string>

#include "gfx/builtin_pictures.h"
#include "skin/lettering.h"
#include "skin/sheets.h"

namespace skin {
namespace {

// The picture as it is written: at most 256 colours.
Picture Finish(const std::string& name, const Canvas& c) {
  std::vector<uint32_t> table;
  return Picture{name, c.width(), c.height(), ReduceColours(c.Pixels(), &table)};
}

// A play logo: the jet notes cut from the jet version of the sheet, at the
// place the game draws the picture.
Picture Jet(int which, const Canvas& jetSheet) {
  const Rect r = JetRect(which);
  Canvas cut(Width(r), Height(r));
  cut.CopyFrom(jetSheet, r, 0, 0);
  return Finish("JET_" + std::to_string(which), cut);
}

}  // namespace

bool EncodeFile(const Picture& p, std::vector<uint8_t>* out) {
  const bool bmp = p.name.size() > 4 && p.name.compare(p.name.size() - 4, 4, ".bmp") == 0;
  return EncodeIndexed(p, out, bmp);
}

const Picture* SkinPictures::File(const std::string& name) const {
  for (const Picture& p : files) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const Picture* SkinPictures::BuiltIn(const std::string& name) const {
  for (const Picture& p : builtIns) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

bool DrawSkin(SkinPictures* out) {
  out->files.clear();
  out->builtIns.clear();
  out->files.push_back(Finish("font.pic", DrawFontSheet()));
  out->files.push_back(Finish("font2.pic", DrawFont2Sheet()));
  out->files.push_back(Finish("screen-b.pic", DrawPlaySheetB(false)));
  out->files.push_back(Finish("screen-7.pic", DrawPlaySheet7(false)));
  out->files.push_back(Finish("screen-m.pic", DrawPlaySheetM(false)));
  out->files.push_back(Finish("title.pic", DrawTitleBackground()));
  out->files.push_back(Finish("select.pic", DrawSelectBackground()));
  out->files.push_back(Finish("result.pic", DrawResultBackground()));
  out->files.push_back(Finish("loading.pic", DrawLoadingBackground()));
  out->files.push_back(Finish("listen.pic", DrawListenBackground()));
  out->files.push_back(Finish("backgr.bmp", DrawPlayBackground()));
  out->builtIns.push_back(Finish("LOGOBITMAP", DrawLogo()));
  out->builtIns.push_back(Finish("NOTICE", DrawNotice()));
  out->builtIns.push_back(Jet(1, DrawPlaySheetB(true)));
  out->builtIns.push_back(Jet(2, DrawPlaySheet7(true)));
  out->builtIns.push_back(Jet(3, DrawPlaySheetM(true)));
  out->builtIns.push_back(Finish(kProgramIconName, DrawIcon()));
  return !LetteringFailed();
}

}  // namespace skin
